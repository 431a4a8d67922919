#include "game/battle/units/perk_codes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using namespace std::string_view_literals;

// In the order of Perk, after kUnknown: attacking perks first, then defensive ones, then the one
// that runs when a projectile is fired.
constexpr std::array kPerkCodes = {
    "Critical Hit"sv, "Deep Cut"sv,       "Sharp Projectile"sv, "Poison Hit"sv,   "Stun"sv,
    "Virus"sv,        "Sticky Web"sv,     "Freezing"sv,         "Execution"sv,    "Evasion"sv,
    "Shell Reduce"sv, "Parry Stun"sv,     "Damage Reduce"sv,    "Fighting Spirit"sv,
    "TP Out"sv,       "Paladin Heal"sv,   "Shell Block"sv,      "Piercing Shell"sv,
};
static_assert(kPerkCodes.size() == static_cast<size_t>(Perk::kPiercingShell), "one code per perk");

}  // namespace

Perk PerkOf(std::string_view code) {
    const auto it = std::find(kPerkCodes.begin(), kPerkCodes.end(), code);
    return it == kPerkCodes.end() ? Perk::kUnknown : static_cast<Perk>(1 + (it - kPerkCodes.begin()));
}

std::string_view CodeOf(Perk perk) {
    return perk == Perk::kUnknown ? ""sv : kPerkCodes[static_cast<size_t>(perk) - 1];
}

std::span<const std::string_view> KnownPerkCodes() { return kPerkCodes; }

bool IsKnownPerkCode(std::string_view name) { return PerkOf(name) != Perk::kUnknown; }

}  // namespace game
