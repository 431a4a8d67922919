#pragma once
// The bonus enemies of each map, by map type: the unit classes the battle scene puts into the
// unit selector's five bonus lists (SF_, WF_, D_, DF_ and A_BonusUnits). Every kind of a list is
// equally likely; a kind listed twice comes twice as often.
//
// Each Classic map gets the zombie of its own scenery and two specialists that suit it; the
// Arena draws from every bonus kind.
#include <array>
#include <span>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 3> kSF_BonusUnits{"Zombie", "Witch", "Gunman"};  // map 0, forest
inline constexpr std::array<std::string_view, 3> kWF_BonusUnits{"Frozen Zombie", "Frozen Zombie",
                                                                "Witch"};  // map 1, snow
inline constexpr std::array<std::string_view, 3> kD_BonusUnits{"Desert Zombie", "Mutant", "Gunman"};  // map 2, desert
inline constexpr std::array<std::string_view, 3> kDF_BonusUnits{"Dark Zombie", "Dark Slime",
                                                                "Witch"};  // map 3, dark forest
inline constexpr std::array<std::string_view, 8> kA_BonusUnits{
    "Witch", "Mutant", "Gunman", "Dark Slime", "Zombie", "Frozen Zombie", "Desert Zombie", "Dark Zombie",
};  // map 4, Arena

// Indexed by map type 0 to 4.
inline constexpr std::array<std::span<const std::string_view>, 5> kBonusUnitsByMapType{
    kSF_BonusUnits, kWF_BonusUnits, kD_BonusUnits, kDF_BonusUnits, kA_BonusUnits,
};

}  // namespace game
