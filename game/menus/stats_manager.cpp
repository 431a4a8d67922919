/*
 * Fills the screen's labels from one table that ties each label member to its caption and its
 * store key, with Translate building the text of each line.
 */
#include "game/menus/stats_manager.h"

#include <array>

#include "game/data/global_data.h"
#include "game/texts/global_translate_system.h"

namespace game {

std::string StatsManager::Translate(std::string_view text, std::string_view data) {
    // A caption the catalogue does not know becomes empty, so the line still shows the separator
    // and the number: a stored 12 gives ":  12".
    return GlobalTranslateSystem::TranslateStatsText(text).value_or("") + ":  " +
           std::to_string(GlobalData::GetInt(data));
}

void StatsManager::Start() {
    struct Line {
        // A pointer to member names the label without an instance, so the table can be static; the
        // loop applies it to this screen with `this->*`.
        engine::Ref<engine::ui::Label> StatsManager::*label;
        std::string_view caption;
        std::string_view key;
    };
    // The caption is the text handed to the translation and the key names the stored integer, so
    // the two change independently. The last row reads "MaxWave", not a key with the "Stats"
    // prefix.
    static constexpr std::array<Line, 8> kLines{{
        {&StatsManager::enemies_defeated, "Enemies defeated", "StatsKilled"},
        {&StatsManager::units_summoned, "Units summoned", "StatsUnitsSummoned"},
        {&StatsManager::victories, "Victories", "StatsVictories"},
        {&StatsManager::gold_earned, "Gold earned", "StatsGoldEarned"},
        {&StatsManager::gems_earned, "Gems collected", "StatsGemsCollected"},
        {&StatsManager::units_unlocked, "Units unlocked", "StatsUnitsUnlocked"},
        {&StatsManager::defeats, "Defeats", "StatsDefeats"},
        {&StatsManager::arena_record, "Arena Record", "MaxWave"},
    }};
    for (const Line& line : kLines)
        if (auto* label = (this->*line.label).get()) label->text = Translate(line.caption, line.key);
}

}  // namespace game
