#pragma once
// Who fights for the enemy side: the armies with their two regular kinds and the strong kinds.
// The generator draws from these tables, and the battle scene must hold a template of every
// unit class named here (RegularUnits and StrongUnits of the unit selector).
#include <array>
#include <string_view>

namespace game {

struct ArmyRoster {
    std::string_view army;
    std::string_view ranged;  // 25 chances in 99
    std::string_view melee;   // 74 chances in 99
};

inline constexpr std::array<ArmyRoster, 5> kArmyRosters{{
    {"Goblins", "Goblin Range", "Goblin Melee"},
    {"Skeletons", "Skeleton Range", "Skeleton Melee"},
    {"Spiders", "Spider Range", "Spider Melee"},
    {"Snowpeople", "Snowguy Range", "Snowguy Melee"},
    {"Snakes", "Snake Range", "Snake Melee"},
}};

// In draw order: the Arena draws from all five, a Classic map from the first three plus the
// fourth strong kind of its map ("Viper", or "Yeti" on the snow map).
inline constexpr std::array<std::string_view, 5> kStrongUnitClasses{"Ogre", "Minotaur", "Giant Spider", "Viper",
                                                                    "Yeti"};

}  // namespace game
