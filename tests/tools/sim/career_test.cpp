// The simulated career spends as a player does, through the guild and inventory screens: the
// cheapest locked kind its gold pays for first (never one it cannot pay), gems on the upgrade
// that adds most to the army it fields, the six best kinds in the slots, the newest level, a step
// down after defeats. No balance ever goes below zero, and a run on several jobs prints exactly
// what a run on one prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/menus/guild_manager.h"
#include "tools/sim/career.h"

namespace game::sim {
namespace {

namespace fs = std::filesystem;

struct Key {
    const char* key;
    int value;
};

// A profile past its first launch, with the Archer won and the given balances and levels.
void WriteProfile(const fs::path& dir, int gold, int gems, const std::vector<Key>& more = {}) {
    fs::remove_all(dir);
    engine::PrefsStore p = engine::OpenPrefsFolder(dir);
    for (const Key& k : std::vector<Key>{{"FirstLaunch", 1}, {"PlayerLvl", 1}, {"CurrentLevel", 1}, {"MaxLevel", 1},
                                         {"Sound", 0}, {"Music", 0}, {"Undead", 1}, {"Spiderling", 1}, {"Turret", 1},
                                         {"Warrior", 1}, {"Archer", 1}})
        p.SetInt(k.key, k.value);
    for (const Key& k : more) p.SetInt(k.key, k.value);
    p.SetString("Language", "en");
    p.SetString("Slot1", "Warrior");
    p.SetInt("Gold", gold);
    p.SetInt("Gems", gems);
    ASSERT_TRUE(p.Flush());
}

class CareerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const auto error = UnitDataRegistry::Shipped().LoadShipped()) FAIL() << error->Line();
    }
    void SetUp() override { dir_ = fs::temp_directory_path() / ("lanebound_career_test_" + std::to_string(getpid())); }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetEcho(true);
    }
    CareerResult Play(int battles, uint64_t seed = 1) {
        SimOptions o;
        o.data_dir = dir_;
        o.max_time = 400;
        return RunCareer(o, seed, battles);
    }
    fs::path dir_;
};

struct SpendCase {
    const char* name;
    int gold, gems;
    std::vector<Key> levels;  // kinds owned beyond the Warrior and the Archer
    std::vector<std::string> bought;
    std::vector<std::pair<std::string, int>> upgraded;
};

TEST_F(CareerTest, BuysTheCheapestKindsItCanPayAndUpgradesWhatItFields) {
    const SpendCase cases[] = {
        {"one gold short of the Thief: nothing", 1999, 0, {}, {}, {}},
        {"exactly the Thief's price", 2000, 0, {}, {"Thief"}, {}},
        // 2000 + 3500 + 5500 leave 1000, short of the Necromancer's 7500. Three gems: a level-1
        // kind's upgrade costs one gem and adds most on the dearest cards (the Ninja's and the
        // Knight's 15 mana, then the Archer's 12).
        {"three kinds in price order, then three upgrades", 12000, 3, {}, {"Thief", "Knight", "Ninja"},
         {{"Ninja", 2}, {"Knight", 2}, {"Archer", 2}}},
        // A level-2 upgrade costs two gems: with one gem only a level-1 kind can rise.
        {"one gem, the dearest level-1 kind", 0, 1, {{"Thief", 2}}, {}, {{"Archer", 2}}},
        {"a gem short of the only upgrade: nothing", 0, 1, {{"Thief", 2}, {"Archer", 2}, {"Warrior", 2}}, {}, {}},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile(dir_, c.gold, c.gems, c.levels);
        const CareerResult r = Play(1);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.battles.size(), 1u);
        const CareerBattle& b = r.battles[0];
        EXPECT_EQ(b.bought, c.bought);
        EXPECT_EQ(b.upgraded, c.upgraded);
        // What was spent left the balance the battle then added to.
        int spent_gold = 0, spent_gems = 0;
        for (const std::string& kind : b.bought) spent_gold += GuildManager::GetUnitGoldCost(kind);
        for (const auto& [kind, level] : b.upgraded) spent_gems += level - 1;
        EXPECT_EQ(b.gold, c.gold - spent_gold + b.gold_earned);
        EXPECT_EQ(b.gems, c.gems - spent_gems + b.gems_earned);
        engine::PrefsStore after = engine::OpenPrefsFolder(dir_);
        EXPECT_EQ(after.GetInt("Gold"), b.gold);
        EXPECT_EQ(after.GetInt("Gems"), b.gems);
        for (const std::string& kind : b.bought) EXPECT_GE(after.GetInt(kind), 1) << kind;
        for (const auto& [kind, level] : b.upgraded) EXPECT_EQ(after.GetInt(kind), level) << kind;
    }
}

TEST_F(CareerTest, FieldsTheSixStrongestKindsOnTheNewestLevel) {
    // Eight kinds owned: the Dark Knight (30 mana) and the Necromancer and Tinker (25) lead; the
    // Warrior at level 3 (8 x 3.35) outranks the level-1 Shieldman (20); the Thief and the
    // Archer stay out.
    WriteProfile(dir_, 0, 0,
                 {{"Warrior", 3}, {"Thief", 1}, {"Knight", 2}, {"Necromancer", 1}, {"Tinker", 1}, {"Shieldman", 1},
                  {"Dark Knight", 1}, {"CurrentLevel", 2}, {"MaxLevel", 4}});
    const CareerResult r = Play(1);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.battles.size(), 1u);
    std::vector<std::string> slots = r.battles[0].slots;
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<std::string>{"Dark Knight", "Knight", "Necromancer", "Shieldman", "Tinker", "Warrior"}));
    EXPECT_EQ(r.battles[0].level, 4) << "the newest level, not the one last chosen";
}

TEST_F(CareerTest, StepsDownAfterTwoDefeatsAndNeverGoesBelowZero) {
    // Level 60 with the starting army is lost every time.
    WriteProfile(dir_, 0, 0, {{"CurrentLevel", 60}, {"MaxLevel", 60}});
    const CareerResult r = Play(4);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.battles.size(), 4u);
    std::vector<int> levels;
    for (const CareerBattle& b : r.battles) {
        EXPECT_FALSE(b.won);
        EXPECT_GE(b.gold, 0);
        EXPECT_GE(b.gems, 0);
        levels.push_back(b.level);
    }
    EXPECT_EQ(levels, (std::vector<int>{60, 60, 59, 58}));
}

std::string Output(const std::string& args) {
    const std::string command = std::string("'") + LANEBOUND_SIM_PATH + "' " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// Careers and battles handed to child processes come back in order and the same as in one
// process; the battle lines differ only in their wall-clock fields.
TEST(SimJobsTest, SeveralJobsPrintWhatOneJobPrints) {
    const std::string careers = "--career 3 --careers 3 --seed 5 --max-time 150 --json";
    const std::string one = Output(careers + " --jobs 1");
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 3 * 3 + 3 + 1) << one;
    EXPECT_EQ(Output(careers + " --jobs 2"), one) << "more careers than jobs";

    const auto without_timings = [](std::string text) {
        for (const std::string field : {"\"wall_ms\":", "\"sim_speed\":"})
            for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
                const size_t end = text.find_first_of(",}", at + field.size());
                text.erase(at + field.size(), end - at - field.size());
            }
        return text;
    };
    const std::string battles = "--level 2 --battles 4 --seed 3 --max-time 60 --json";
    const std::string alone = without_timings(Output(battles + " --jobs 1"));
    EXPECT_EQ(std::count(alone.begin(), alone.end(), '\n'), 5) << alone;
    EXPECT_EQ(without_timings(Output(battles + " --jobs 3")), alone);
}

}  // namespace
}  // namespace game::sim
