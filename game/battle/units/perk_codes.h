#pragma once
// The perk codes that have an effect in battle. Definitions name perks by their codes ("Critical
// Hit", "Evasion"); the loader turns each into a Perk once, so a blow compares values, never
// texts. A code nothing answers to loads as kUnknown, which the start-up content check reports
// with the file and field, before a player meets a unit that silently lacks it.
#include <span>
#include <string_view>

namespace game {

enum class Perk {
    kUnknown,
    // Attacking perks
    kCriticalHit,
    kDeepCut,
    kSharpProjectile,
    kPoisonHit,
    kStun,
    kVirus,
    kStickyWeb,
    kFreezing,
    kExecution,
    // Defensive perks
    kEvasion,
    kShellReduce,
    kParryStun,
    kDamageReduce,
    kFightingSpirit,
    kTpOut,
    kPaladinHeal,
    kShellBlock,
    // Run when a projectile is fired
    kPiercingShell,
};

// The perk a definition's code names; kUnknown for a code nothing answers to.
Perk PerkOf(std::string_view code);
// The code of `perk` as definitions write it; "" for kUnknown.
std::string_view CodeOf(Perk perk);

std::span<const std::string_view> KnownPerkCodes();
bool IsKnownPerkCode(std::string_view name);

}  // namespace game
