#pragma once
// The unit kinds the battle scene gives templates to, besides the enemy generator's (whose
// tables are game/battle/enemies/enemy_rosters.h and bonus_lists.h).
#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/battle/units/additional_units_spawner.h"

namespace content {

// The kinds a battle slot can summon, in the order of the cards' avatar table: the controller's
// avatar list is indexed by it. Summoned helpers (the undead, turrets, parasites) have no card,
// so a slot naming one of them is an empty card, never a free summon.
inline constexpr std::array<std::string_view, 14> kPlayerKinds{
    "Warrior",    "Archer",     "Thief",       "Knight",    "Ninja",  "Paladin",   "Necromancer",
    "Elf Maiden", "Gunslinger", "Dark Knight", "Steel Bat", "Tinker", "Shieldman", "Megumi",
};

// Kinds that enter a battle on their own: a necromancer's undead, a tinker's turret, and the
// parasites an infected ally turns into (infection kinds 1 to 5).
struct SpawnedKind {
    std::string_view unit_class;
    engine::Ref<engine::GameObject> game::AdditionalUnitsSpawner::*slot;
    std::string_view role;  // for messages
};

inline constexpr std::array<SpawnedKind, 7> kSpawnedKinds{{
    {"Undead", &game::AdditionalUnitsSpawner::undead, "the Necromancer's summons"},
    {"Turret", &game::AdditionalUnitsSpawner::turret, "the Tinker's turret"},
    {"Zombie", &game::AdditionalUnitsSpawner::zombie, "infection kind 1"},
    {"Frozen Zombie", &game::AdditionalUnitsSpawner::frozen_zombie, "infection kind 2"},
    {"Desert Zombie", &game::AdditionalUnitsSpawner::desert_zombie, "infection kind 3"},
    {"Dark Zombie", &game::AdditionalUnitsSpawner::dark_zombie, "infection kind 4"},
    {"Spiderling", &game::AdditionalUnitsSpawner::spiderling, "infection kind 5"},
}};

}  // namespace content
