#pragma once
// The status effects a unit can take and the speed changes that come with them. The design names
// them by code ("Stunned", "Slow MS"); the game passes the typed values, and the codes stay for
// reading, debugging and the tests' tables.
#include <string_view>

namespace game {

enum class Effect {
    kNone,  // what an unknown code resolves to: taking it does nothing
    kEvasion,
    kPoisoned,
    kBleeding,
    kVirus,
    kStunned,
    kStickyWeb,
    kFreezing,
    kPaladinHeal,  // only a timer's step: the heal of "Paladin Heal", never taken by AddEffect
};

enum class SpeedChange { kNone, kSlowMS, kBoostMS, kSlowAS, kBoostAS };

Effect EffectOf(std::string_view code);
std::string_view CodeOf(Effect effect);  // "" for kNone
SpeedChange SpeedChangeOf(std::string_view code);
std::string_view CodeOf(SpeedChange change);  // "" for kNone

}  // namespace game
