/*
 * Joins the guild's current choice to the lore tables: Start fetches the guild and the language,
 * and both getters hand them to UnitLore.
 */
#include "game/texts/guild_unit_info.h"

#include "game/data/global_data.h"
#include "game/menus/guild_manager.h"
#include "game/texts/unit_lore.h"

namespace game {

void GuildUnitInfo::Start() {
    guild_manager = GuildManager::guild_manager;
    // Copied once, so a later change in the store does not alter the texts.
    language = GlobalData::GetString("Language");
}

std::string_view GuildUnitInfo::GetUnitHistory() const {
    const GuildManager* guild = guild_manager.get();
    return guild ? UnitLore::GetUnitHistory(guild->ChoosedUnit, language) : std::string_view{};
}

std::string_view GuildUnitInfo::GetUnitPerks() const {
    const GuildManager* guild = guild_manager.get();
    return guild ? UnitLore::GetUnitPerks(guild->ChoosedUnit, language) : std::string_view{};
}

}  // namespace game
