#pragma once
// The unit content checked as a whole at start-up, after every definition has loaded on its own:
// every unit class the game can create (battle cards, the guild, summons, infections, the enemy
// generator's armies, strong and bonus lists) has a definition, and every projectile, sound and
// perk a definition names exists. A gap would otherwise pass in silence: a battle without
// warriors, archers whose arrows never fly, a parasite that never comes.
#include <optional>
#include <string_view>

#include "game/battle/units/shipped_unit_files.h"
#include "game/battle/units/unit_data_loader.h"

namespace content {

// The first gap, as one line naming what is missing and where it was named; none when whole.
// `folder` is where the registry's definitions came from, for the file names in the line.
std::optional<game::UnitDataLoadError> CheckUnitContent(const game::UnitDataRegistry& registry,
                                                        std::string_view folder = game::kShippedUnitsFolder);

// What every program does at start-up, before any scene: loads the shipped definitions into
// UnitDataRegistry::Shipped() and checks them whole. An error means the program must stop.
std::optional<game::UnitDataLoadError> LoadShippedUnits();

}  // namespace content
