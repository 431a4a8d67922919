/*
 * Checks what the first launch writes for a new player and that later starts leave the player's
 * own changes alone. One table of expected keys drives the value, order and count checks, so its
 * rows must stay in the order of writing. GlobalData and the launch functions take no store
 * argument, so each test first makes its store the current one. The fixture tests use a store in
 * memory, while the last test reopens a folder to act out separate runs.
 */
#include "game/data/first_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/current_prefs.h"
#include "engine/prefs/file_prefs_storage.h"
#include "game/data/global_data.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using game::GlobalData;

// What the scene flow does on every start.
void StartGame() {
    // Without this condition a later start would raise the unlock count again and set the language
    // back to "en".
    if (game::NeedsFirstLaunch()) game::FirstLaunch();
}

struct Expected {
    const char* key;
    // The type held picks the getter: a number is read with GetInt, text with GetString.
    std::variant<int32_t, const char*> value;
};

// The new player's state, in the order it is written.
const std::vector<Expected> kFirstLaunchWrites = {
    {"FirstLaunch", 1}, {"PlayerLvl", 1},  {"Language", "en"}, {"CurrentLevel", 1},       {"MaxLevel", 1},
    {"Sound", 1},       {"Music", 1},      {"Undead", 1},      {"Spiderling", 1},         {"Turret", 1},
    {"Warrior", 1},     {"Slot1", "Warrior"}, {"StatsUnitsUnlocked", 1},
};

class FirstLaunchTest : public ::testing::Test {
protected:
    engine::PrefsStore store_ = engine::PrefsStore::InMemory();
    // Declared after store_, so it is destroyed first and never outlives the store it refers to.
    engine::ScopedCurrentPrefs use_store_{store_};
};

TEST_F(FirstLaunchTest, WritesTheStartingKeysInOrder) {
    std::vector<std::string> order;
    // Must be set before FirstLaunch runs, or the order list would stay empty.
    store_.SetWriteObserver([&](std::string_view key) { order.emplace_back(key); });
    ASSERT_TRUE(game::NeedsFirstLaunch());
    game::FirstLaunch();
    EXPECT_FALSE(game::NeedsFirstLaunch());

    std::vector<std::string> expected_order;
    for (const Expected& e : kFirstLaunchWrites) {
        expected_order.emplace_back(e.key);
        SCOPED_TRACE(e.key);
        if (const auto* number = std::get_if<int32_t>(&e.value)) {
            EXPECT_EQ(GlobalData::GetInt(e.key), *number);
        } else {
            EXPECT_EQ(GlobalData::GetString(e.key), std::get<const char*>(e.value));
        }
    }
    EXPECT_EQ(order, expected_order);
    EXPECT_EQ(store_.KeyCount(), kFirstLaunchWrites.size()) << "first launch writes nothing else";
}

TEST_F(FirstLaunchTest, LeavesEverythingElseAtItsZero) {
    game::FirstLaunch();
    // A missing key reads as 0. "warrior" is here because keys are case-sensitive: only "Warrior"
    // was written.
    for (const char* key : {"Gold", "Gems", "GameMode", "PlayerXP", "MaxWave", "Archer", "Dark  Knight", "warrior",
                            "StatsKilled", "StatsGoldEarned"}) {
        EXPECT_EQ(GlobalData::GetInt(key), 0) << key;
    }
    for (const char* slot : {"Slot2", "Slot3", "Slot4", "Slot5", "Slot6"}) EXPECT_EQ(GlobalData::GetString(slot), "") << slot;
}

TEST_F(FirstLaunchTest, CountsTheWarriorOnTopOfAnUnlockCountAlreadyThere) {
    // The count is raised, not set: 4 becomes 5 here, and an empty store gives 0 + 1 = 1, as in
    // the table.
    GlobalData::SetInt("StatsUnitsUnlocked", 4);
    game::FirstLaunch();
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), 5);
}

TEST(FirstLaunchAcrossRunsTest, RunsOnlyOnTheVeryFirstStart) {
    lanebound_test::TempDir dir;
    {
        // The block closes the first store before the folder is reopened, so run 2 sees only what
        // was flushed.
        engine::PrefsStore store = engine::OpenPrefsFolder(dir.path());
        engine::ScopedCurrentPrefs use(store);
        StartGame();
        // The player changes things during the first run.
        GlobalData::SetString("Language", "ru");
        GlobalData::SetInt("Sound", 0);
        GlobalData::SetString("Slot1", "Archer");
        ASSERT_TRUE(store.Flush());
    }
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        engine::PrefsStore store = engine::OpenPrefsFolder(dir.path());
        engine::ScopedCurrentPrefs use(store);
        StartGame();
        EXPECT_EQ(GlobalData::GetString("Language"), "ru");
        EXPECT_EQ(GlobalData::GetInt("Sound"), 0);
        EXPECT_EQ(GlobalData::GetString("Slot1"), "Archer");
        // A repeated first launch would make this 2.
        EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), 1);
        EXPECT_FALSE(store.IsDirty()) << "a later start writes nothing";
    }
}

}  // namespace
