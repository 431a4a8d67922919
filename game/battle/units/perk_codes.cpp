#include "game/battle/units/perk_codes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using namespace std::string_view_literals;

// Attacking perks first, then defensive ones, then the one that runs when a projectile is fired.
constexpr std::array kPerkCodes = {
    "Critical Hit"sv, "Deep Cut"sv,       "Sharp Projectile"sv, "Poison Hit"sv,   "Stun"sv,
    "Virus"sv,        "Sticky Web"sv,     "Freezing"sv,         "Execution"sv,    "Evasion"sv,
    "Shell Reduce"sv, "Parry Stun"sv,     "Damage Reduce"sv,    "Fighting Spirit"sv,
    "TP Out"sv,       "Paladin Heal"sv,   "Shell Block"sv,      "Piercing Shell"sv,
};

}  // namespace

std::span<const std::string_view> KnownPerkCodes() { return kPerkCodes; }

bool IsKnownPerkCode(std::string_view name) {
    return std::find(kPerkCodes.begin(), kPerkCodes.end(), name) != kPerkCodes.end();
}

}  // namespace game
