#include "game/battle/units/additional_units_spawner.h"

namespace game {

// Summons and parasites are not made yet: both calls are accepted and create nothing, which is
// also what an unknown code does.
void AdditionalUnitsSpawner::SpawnUnit(std::string_view /*code*/, float /*posX*/, float /*posY*/) {}

void AdditionalUnitsSpawner::SpawnParasite(int /*code*/, float /*posX*/, float /*posY*/) {}

}  // namespace game
