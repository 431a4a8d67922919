#pragma once
// The base health and damage the guild's stats preview scales: a copy of the definitions of the
// kinds the guild sells, set by the scene.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/battle/units/unit_data.h"

namespace game {

class GuildTakeUnitStats : public engine::BehaviourOf<GuildTakeUnitStats> {
public:
    // Set in the scene; a definition is found by its unit class.
    std::vector<UnitData> units_data;

    // `health` / `damage` of the first definition of `unit_name`; 0 when there is none, so a
    // kind the scene forgot previews as 0 instead of failing.
    float GetUnitHP(std::string_view unit_name) const;
    float GetUnitDMG(std::string_view unit_name) const;

private:
    const UnitData* Find(std::string_view unit_name) const;
};

}  // namespace game
