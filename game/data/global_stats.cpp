/*
 * Gathers battle earnings in static counters and moves them to the store through GlobalData.
 * SaveStatistics is the step that joins the two sides; the instant operations write to the store
 * directly.
 */
#include "game/data/global_stats.h"

#include <array>

#include "engine/prefs/saturating_add.h"
#include "game/battle/control/player_level_manager_store.h"
#include "game/data/global_data.h"

namespace game {

namespace {

struct StatCode {
    std::string_view code;
    int32_t (*get)();
    void (*set)(int32_t);
};

// Ties each accepted code to its counter's getter and setter, so AddToStats needs no branch per
// code.
constexpr std::array<StatCode, 2> kStatCodes{{
    {"Enemies Killed", &GlobalStats::EnemiesKilled, &GlobalStats::SetEnemiesKilled},
    {"Units Summoned", &GlobalStats::UnitsSummoned, &GlobalStats::SetUnitsSummoned},
}};

}  // namespace

void GlobalStats::AddGold(int32_t amount) { gold_earned_ = engine::SaturatingAdd(gold_earned_, amount); }

void GlobalStats::AddGems(int32_t amount) { gems_earned_ = engine::SaturatingAdd(gems_earned_, amount); }

void GlobalStats::AddToStats(std::string_view code) {
    for (const StatCode& stat : kStatCodes) {
        if (stat.code == code) stat.set(engine::SaturatingAdd(stat.get(), 1));
    }
}

// Gold and gems are each added twice, to the balance and to the lifetime total. With 30 gold
// earned and a balance of 100, "Gold" becomes 130 and "StatsGoldEarned" grows by 30.
void GlobalStats::SaveStatistics() {
    GlobalData::AddInt("Gold", gold_earned_);
    GlobalData::AddInt("Gems", gems_earned_);
    GlobalData::AddInt("StatsGoldEarned", gold_earned_);
    GlobalData::AddInt("StatsGemsCollected", gems_earned_);
    GlobalData::AddInt("StatsKilled", enemies_killed_);
    GlobalData::AddInt("StatsUnitsSummoned", units_summoned_);
    if (published_player_level_saver) published_player_level_saver->SaveStatistics();
    // Clearing comes last because the additions above read the counters.
    ClearStatistics();
}

void GlobalStats::ClearStatistics() {
    gold_earned_ = 0;
    gems_earned_ = 0;
    enemies_killed_ = 0;
    units_summoned_ = 0;
}

// Bypasses gold_earned_, so a later SaveStatistics does not add the same amount again.
void GlobalStats::AddInstantGold(int32_t value) {
    GlobalData::AddInt("Gold", value);
    GlobalData::AddInt("StatsGoldEarned", value);
}

void GlobalStats::AddInstantGems(int32_t value) {
    GlobalData::AddInt("Gems", value);
    GlobalData::AddInt("StatsGemsCollected", value);
}

void GlobalStats::SetStats(std::string_view key, int32_t value) { GlobalData::AddInt(key, value); }

}  // namespace game
