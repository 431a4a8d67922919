/*
 * Both getters scan units_data afresh through Find, whose pointer refers into that vector and is
 * used at once, so no pointer is kept across a change to the vector.
 */
#include "game/menus/guild_take_unit_stats.h"

namespace game {

const UnitData* GuildTakeUnitStats::Find(std::string_view unit_name) const {
    for (const UnitData& data : units_data)
        if (data.unit_class == unit_name) return &data;
    return nullptr;
}

float GuildTakeUnitStats::GetUnitHP(std::string_view unit_name) const {
    const UnitData* data = Find(unit_name);
    return data ? data->health : 0.0f;
}

float GuildTakeUnitStats::GetUnitDMG(std::string_view unit_name) const {
    const UnitData* data = Find(unit_name);
    return data ? data->damage : 0.0f;
}

}  // namespace game
