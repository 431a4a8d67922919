/*
 * Follows a battle's earnings from the process-wide counters of GlobalStats into the stored
 * balances and lifetime totals. Tests raise the counters, call SaveStatistics and read the result
 * through GlobalData from an in-memory store. A recording saver, published through a global
 * pointer, shows when the save reaches the player level: after the totals are stored and before
 * the counters are cleared. Other cases cover instant amounts, which bypass the counters, and sums
 * at the limits of int32_t.
 */
#include "game/data/global_stats.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/current_prefs.h"
#include "game/battle/control/player_level_manager_store.h"
#include "game/data/global_data.h"

namespace {

using game::GlobalData;
using game::GlobalStats;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Stands in for the battle's player-level manager; notes what the ledger had done when it was
// asked to save.
class RecordingSaver : public game::PlayerLevelSaver {
public:
    // Takes its snapshots first, then writes two fixed values, 4 and 35, whose presence in the
    // store proves the call was made.
    void SaveStatistics() override {
        ++calls;
        stats_killed_at_call = GlobalData::GetInt("StatsKilled");
        enemies_killed_at_call = GlobalStats::EnemiesKilled();
        GlobalData::SetInt("PlayerLvl", 4);
        GlobalData::SetInt("PlayerXP", 35);
    }
    int calls = 0;
    // Starts at -1, a count no test here expects, so a call that never came cannot pass for a
    // count of zero.
    int32_t stats_killed_at_call = -1;
    int32_t enemies_killed_at_call = -1;
};

// The counters are process-wide, so every test starts and ends with them cleared.
class GlobalStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalStats::ClearStatistics();
        // The global holds a plain pointer into this fixture, so TearDown must reset it before
        // saver_ is destroyed.
        game::published_player_level_saver = &saver_;
    }
    void TearDown() override {
        GlobalStats::ClearStatistics();
        game::published_player_level_saver = nullptr;
    }
    // Reads only the in-memory counters; the stored totals are left for each test to check.
    static void ExpectCountersClear() {
        EXPECT_EQ(GlobalStats::GoldEarned(), 0);
        EXPECT_EQ(GlobalStats::GemsEarned(), 0);
        EXPECT_EQ(GlobalStats::EnemiesKilled(), 0);
        EXPECT_EQ(GlobalStats::UnitsSummoned(), 0);
    }

    engine::PrefsStore store_ = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs use_store_{store_};
    RecordingSaver saver_;
};

TEST_F(GlobalStatsTest, ABattlesEarningsMoveIntoTheStoreInOrder) {
    GlobalData::SetInt("Gold", 100);
    GlobalData::SetInt("StatsKilled", 10);
    GlobalStats::AddGold(3);
    GlobalStats::AddToStats("Enemies Killed");
    GlobalStats::AddGold(2);
    GlobalStats::AddToStats("Enemies Killed");
    GlobalStats::AddToStats("Units Summoned");
    GlobalStats::AddGems(1);

    // The observer is attached after the starting Gold and StatsKilled are set, so only the writes
    // of the save are recorded.
    std::vector<std::string> order;
    store_.SetWriteObserver([&](std::string_view key) { order.emplace_back(key); });
    GlobalStats::SaveStatistics();

    // The balance grows from 100 by 3 + 2 to 105, while the lifetime total, which had no earlier
    // value, holds just the 5 earned.
    EXPECT_EQ(GlobalData::GetInt("Gold"), 105);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 5);
    EXPECT_EQ(GlobalData::GetInt("Gems"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsGemsCollected"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), 12);
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsSummoned"), 1);
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 4);
    EXPECT_EQ(GlobalData::GetInt("PlayerXP"), 35);
    ExpectCountersClear();

    // Each key is written once: both balances, then the lifetime totals, then the two keys the
    // saver writes itself.
    EXPECT_EQ(order, (std::vector<std::string>{"Gold", "Gems", "StatsGoldEarned", "StatsGemsCollected", "StatsKilled",
                                               "StatsUnitsSummoned", "PlayerLvl", "PlayerXP"}));
    EXPECT_EQ(saver_.calls, 1);
    EXPECT_EQ(saver_.stats_killed_at_call, 12) << "the player level is saved after the counters are stored";
    EXPECT_EQ(saver_.enemies_killed_at_call, 2) << "and before they are cleared";
}

TEST_F(GlobalStatsTest, ASecondSaveAddsNothingButSavesThePlayerLevelAgain) {
    GlobalStats::AddGold(7);
    GlobalStats::AddToStats("Enemies Killed");
    GlobalStats::SaveStatistics();
    GlobalData::SetInt("PlayerLvl", 1);  // so the second save visibly stores it again

    // The first save left the counters at zero, so this one adds 0 and the gold stays 7 instead of
    // becoming 14.
    GlobalStats::SaveStatistics();
    EXPECT_EQ(GlobalData::GetInt("Gold"), 7);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 7);
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), 1);
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 4);
    EXPECT_EQ(saver_.calls, 2);
    ExpectCountersClear();
}

TEST_F(GlobalStatsTest, SavingWithNoBattlePublishedStillStoresAndClears) {
    game::published_player_level_saver = nullptr;
    GlobalStats::AddGold(4);
    GlobalStats::SaveStatistics();
    EXPECT_EQ(GlobalData::GetInt("Gold"), 4);
    // No saver ran, so the level key was never written and reads as 0.
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 0);
    ExpectCountersClear();
}

TEST_F(GlobalStatsTest, AddToStatsMatchesItsCodesExactly) {
    struct Case {
        const char* code;
        int32_t killed;
        int32_t summoned;
    };
    // Only the first two codes count. The rest differ in case, spacing or wording and must be
    // ignored without an effect on either counter.
    const Case cases[] = {
        {"Enemies Killed", 1, 0}, {"Units Summoned", 0, 1}, {"Enemies killed", 0, 0}, {"enemies Killed", 0, 0},
        {"Enemies  Killed", 0, 0}, {"Enemies Killed ", 0, 0}, {"Units summoned", 0, 0}, {"", 0, 0},
        {"Gold", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("code '") + c.code + "'");
        // Cleared for each case, since the counters would otherwise carry the previous case's
        // count into this one.
        GlobalStats::ClearStatistics();
        GlobalStats::AddToStats(c.code);
        EXPECT_EQ(GlobalStats::EnemiesKilled(), c.killed);
        EXPECT_EQ(GlobalStats::UnitsSummoned(), c.summoned);
        EXPECT_EQ(GlobalStats::GoldEarned(), 0);
    }
    EXPECT_EQ(store_.KeyCount(), 0u) << "counting touches only the counters, never the store";
}

TEST_F(GlobalStatsTest, InstantAmountsGoStraightToBalanceAndLifetimeTotal) {
    // Non-zero counters are set up first so that mixing would show: if the instant 10 gems also
    // took in the pending 4, the balance would read 14.
    GlobalStats::AddGems(4);
    GlobalStats::AddGold(6);
    GlobalStats::AddInstantGems(10);
    GlobalStats::AddInstantGold(250);
    EXPECT_EQ(GlobalData::GetInt("Gems"), 10);
    EXPECT_EQ(GlobalData::GetInt("StatsGemsCollected"), 10);
    EXPECT_EQ(GlobalData::GetInt("Gold"), 250);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 250);
    EXPECT_EQ(GlobalStats::GemsEarned(), 4) << "the battle's counters are not touched";
    EXPECT_EQ(GlobalStats::GoldEarned(), 6);

    GlobalStats::AddInstantGold(-50);  // nothing validates amounts; a negative one lowers both
    EXPECT_EQ(GlobalData::GetInt("Gold"), 200);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 200);
}

TEST_F(GlobalStatsTest, SetStatsAddsRatherThanReplaces) {
    GlobalStats::SetStats("StatsDefeats", 1);
    EXPECT_EQ(GlobalData::GetInt("StatsDefeats"), 1);
    GlobalStats::SetStats("StatsVictories", 3);
    GlobalStats::SetStats("StatsVictories", 4);
    // 3 + 4 gives 7; a replacing write would leave 4.
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 7);
}

TEST_F(GlobalStatsTest, CountersAndTotalsClampInsteadOfOverflowing) {
    // One below the limit, so adding 10 would overflow a plain int32_t sum; the counter stops at
    // kMax. The gems below do the same downwards from kMin + 1.
    GlobalStats::SetGoldEarned(kMax - 1);
    GlobalStats::AddGold(10);
    EXPECT_EQ(GlobalStats::GoldEarned(), kMax);
    GlobalStats::SetGemsEarned(kMin + 1);
    GlobalStats::AddGems(-10);
    EXPECT_EQ(GlobalStats::GemsEarned(), kMin);
    GlobalStats::SetEnemiesKilled(kMax);
    GlobalStats::AddToStats("Enemies Killed");
    EXPECT_EQ(GlobalStats::EnemiesKilled(), kMax);

    // The 5 gold makes the sum with a counter at kMax overflow, so the save must clamp too. Gems
    // start at 0, and 0 + kMin just fits.
    GlobalData::SetInt("Gold", 5);
    GlobalData::SetInt("Gems", 0);
    GlobalStats::SaveStatistics();
    EXPECT_EQ(GlobalData::GetInt("Gold"), kMax) << "a huge balance must not wrap negative";
    EXPECT_EQ(GlobalData::GetInt("Gems"), kMin);
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), kMax);

    // Balance and lifetime total both stand at kMax already, so the instant path has to clamp both
    // sums as well.
    GlobalStats::AddInstantGold(1000);
    EXPECT_EQ(GlobalData::GetInt("Gold"), kMax);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), kMax);
}

}  // namespace
