// Whole battles on the real battle scene: the simulator's lines repeat exactly for the same
// arguments and seed, a battle does not depend on the battles run before it in the process, and
// the bots play through the controls (the idle one never summons, the human and greedy ones do).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_manager.h"
#include "tools/sim/battle_runner.h"

namespace game::sim {
namespace {

std::vector<std::string> Lines(const std::string& args) {
    const std::string command = std::string("'") + LANEBOUND_SIM_PATH + "' " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        pclose(pipe);
    }
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line without the two fields that measure the machine rather than the battle.
nlohmann::json WithoutTimings(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) {
        j.erase("wall_ms");
        j.erase("sim_speed");
    }
    return j;
}

// Short battles keep the sanitised build quick; 50 game seconds already hold summons, fights,
// deaths, strong and bonus enemies and, in the Arena, a new wave.
struct DeterminismCase {
    const char* name;
    std::string args;
};

class SimDeterminismTest : public ::testing::TestWithParam<DeterminismCase> {};

TEST_P(SimDeterminismTest, SameArgumentsGiveTheSameLines) {
    const std::string args = GetParam().args + " --seed 11 --battles 2 --max-time 50 --json";
    const std::vector<std::string> first = Lines(args);
    const std::vector<std::string> second = Lines(args);
    ASSERT_EQ(first.size(), 3u) << "two battle lines and a summary";
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const nlohmann::json a = WithoutTimings(first[i]);
        ASSERT_TRUE(a.is_object()) << first[i];
        EXPECT_EQ(a, WithoutTimings(second[i])) << "line " << i;
    }
    // Different seeds are different battles.
    EXPECT_NE(WithoutTimings(first[0])["frames"], nlohmann::json()) << first[0];
    EXPECT_EQ(WithoutTimings(first[0])["seed"], 11);
    EXPECT_EQ(WithoutTimings(first[1])["seed"], 12);

    // Battle two of the run is the same battle as a run of its seed alone: nothing carries over.
    const std::vector<std::string> alone = Lines(GetParam().args + " --seed 12 --battles 1 --max-time 50 --json");
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(WithoutTimings(alone[0]), WithoutTimings(first[1]));
}

INSTANTIATE_TEST_SUITE_P(Modes, SimDeterminismTest,
                         ::testing::Values(DeterminismCase{"Classic", "--mode classic --level 3 --slots Warrior,Archer,Tinker,Shieldman"},
                                           DeterminismCase{"Arena", "--mode arena --slots Warrior,Archer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimOutputTest, LinesCarryEveryFieldInOrder) {
    const std::vector<std::string> lines = Lines("--max-time 5 --battles 1 --json");
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::ordered_json battle = nlohmann::ordered_json::parse(lines[0], nullptr, false);
    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(lines[1], nullptr, false);
    std::vector<std::string> keys, summary_keys;
    for (const auto& [key, value] : battle.items()) keys.push_back(key);
    for (const auto& [key, value] : summary.items()) summary_keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "mode", "level", "won", "battle_time_s", "enemies_killed",
                                              "units_summoned", "gold_earned", "gems_earned", "ally_health",
                                              "enemy_health", "waves", "frames", "wall_ms"}));
    EXPECT_EQ(summary_keys,
              (std::vector<std::string>{"battles", "wins", "win_rate", "median_battle_time_s", "sim_speed"}));
    EXPECT_EQ(battle["mode"], "classic");
    EXPECT_EQ(battle["won"], false) << "cut off after 5 s";
    EXPECT_EQ(summary["battles"], 1);
}

class BattleRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const auto error = UnitDataRegistry::Shipped().LoadShipped())
            FAIL() << error->Line();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};

// A new player's first battle waits for the first summon: a player who only reads never loses it.
TEST_F(BattleRunnerTest, IdleBotNeverLosesTheFirstBattle) {
    SimOptions o;
    o.bot = BotKind::Idle;
    o.max_time = 120;
    const BattleResult r = RunBattle(o, 3);
    EXPECT_FALSE(r.finished) << "cut off by the time limit";
    EXPECT_EQ(r.ally_health, 100);
    EXPECT_EQ(r.enemies_killed, 0);
    EXPECT_EQ(r.battle_time_s, 0) << "the battle clock waits too";
}

// In any later battle the idle bot shows the enemy side on its own: nothing is summoned and the
// player's base falls.
TEST_F(BattleRunnerTest, IdleBotNeverSummonsAndLoses) {
    SimOptions o;
    o.bot = BotKind::Idle;
    o.level = 2;
    o.max_time = 600;
    const BattleResult r = RunBattle(o, 3);
    EXPECT_EQ(r.units_summoned, 0);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.ally_health, 0);
    EXPECT_EQ(r.enemy_health, 100);
    EXPECT_GT(r.battle_time_s, 10);
    EXPECT_EQ(r.waves, 0) << "no waves in Classic";
}

// Both playing bots play through the cards, lane buttons and mana button, and the ledger sees it.
TEST_F(BattleRunnerTest, BotsSummonAndKill) {
    for (const BotKind bot : {BotKind::Human, BotKind::Greedy}) {
        SCOPED_TRACE(bot == BotKind::Human ? "human" : "greedy");
        SimOptions o;
        o.bot = bot;
        o.slots = std::vector<std::string>{"Warrior", "Archer"};
        o.max_time = 90;
        const BattleResult r = RunBattle(o, 4);
        EXPECT_GT(r.units_summoned, 5);
        EXPECT_GT(r.enemies_killed, 0);
        EXPECT_GT(r.gold_earned, 0);
        EXPECT_GT(r.frames, 0u);
    }
}

// The battle speed button runs two whole engine frames per displayed frame: with the bot acting
// before every engine frame, a battle at speed 2 is the battle at speed 1, to the frame, for a
// fresh player's first battle and a later one, in Classic and in the Arena.
TEST_F(BattleRunnerTest, SpeedTwoPlaysExactlyAsSpeedOne) {
    struct Case {
        const char* name;
        SimMode mode;
        int level;
        uint64_t seed;
    };
    for (const Case& c : {Case{"first battle", SimMode::Classic, 1, 21}, Case{"level 3", SimMode::Classic, 3, 22},
                          Case{"level 3 again", SimMode::Classic, 3, 23}, Case{"arena", SimMode::Arena, 1, 24}}) {
        SCOPED_TRACE(c.name);
        SimOptions o;
        o.mode = c.mode;
        o.level = c.level;
        o.slots = std::vector<std::string>{"Warrior", "Archer", "Knight"};
        o.max_time = 150;
        const BattleResult normal = RunBattle(o, c.seed);
        o.speed = 2;
        const BattleResult fast = RunBattle(o, c.seed);
        EXPECT_GT(normal.units_summoned, 3) << "a battle with something in it";
        EXPECT_LT(fast.displayed_frames, normal.displayed_frames * 3 / 4) << "it did run fast";
        EXPECT_EQ(normal.frames, fast.frames);
        EXPECT_EQ(normal.game_seconds, fast.game_seconds);
        nlohmann::json a = nlohmann::json::parse(BattleJson(normal)), b = nlohmann::json::parse(BattleJson(fast));
        a.erase("wall_ms");
        b.erase("wall_ms");
        EXPECT_EQ(a, b);
    }
}

// The Arena counts waves; a wave comes every 15 to 24 seconds.
TEST_F(BattleRunnerTest, ArenaReportsWaves) {
    SimOptions o;
    o.mode = SimMode::Arena;
    o.slots = std::vector<std::string>{"Warrior", "Archer"};
    o.max_time = 60;
    const BattleResult r = RunBattle(o, 5);
    EXPECT_EQ(r.mode, SimMode::Arena);
    EXPECT_GE(r.waves, 2);
    EXPECT_EQ(r.enemy_health, 100) << "the enemy base has no health in the Arena";
}

// With a profile, only the options given replace its keys, and the battle is saved into it.
TEST_F(BattleRunnerTest, DataDirKeepsTheProfileBeyondTheGivenOptions) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lanebound_sim_profile_test";
    std::filesystem::remove_all(dir);
    {
        engine::PrefsStore profile = engine::OpenPrefsFolder(dir);
        profile.SetInt("FirstLaunch", 1);
        profile.SetString("Slot1", "Knight");
        profile.SetInt("Knight", 3);
        profile.SetInt("CurrentLevel", 7);
        profile.SetInt("MaxLevel", 9);
        profile.SetInt("Gold", 1234);
        ASSERT_TRUE(profile.Flush());
    }
    SimOptions o;
    o.data_dir = dir;
    o.player_level = 4;
    o.bot = BotKind::Idle;
    o.max_time = 600;
    const BattleResult r = RunBattle(o, 6);
    EXPECT_EQ(r.level, 7);
    EXPECT_TRUE(r.finished);

    engine::PrefsStore after = engine::OpenPrefsFolder(dir);
    EXPECT_EQ(after.GetString("Slot1"), "Knight");
    EXPECT_EQ(after.GetInt("Knight"), 3);
    EXPECT_EQ(after.GetInt("MaxLevel"), 9);
    EXPECT_EQ(after.GetInt("PlayerLvl"), 4);
    EXPECT_EQ(after.GetInt("StatsDefeats"), 1) << "the lost battle was saved into the profile";
    EXPECT_EQ(after.GetInt("Gold"), 1234 + r.gold_earned);
    std::filesystem::remove_all(dir);
}

// Taps reach the units: a tinker places its turret (an ally "Turret" appears on the field) and a
// shieldman raises its shield. Each kind alone, so the bot's card choice cannot hide either.
TEST_F(BattleRunnerTest, BotsTapTinkersAndShieldmen) {
    struct TapCase {
        const char* kind;
        bool (*done)(const UnitManager& unit);  // seen on some ally during the battle
    };
    const TapCase cases[] = {
        {"Tinker", [](const UnitManager& u) { return u.UnitClass == "Turret"; }},
        {"Shieldman", [](const UnitManager& u) { return u.UnitClass == "Shieldman" && !u.canAttack; }},
    };
    for (const BotKind bot : {BotKind::Human, BotKind::Greedy}) {
        for (const TapCase& c : cases) {
            SimOptions o;
            o.bot = bot;
            o.slots = std::vector<std::string>{c.kind};
            o.unit_level = 3;
            o.max_time = 90;
            bool seen = false;
            const BattleResult r = RunBattle(o, 7, [&](double, uint64_t) {
                engine::Scene* scene = engine::Engine::current().scenes().activeScene();
                if (!scene || seen) return;
                for (engine::GameObject* ally : scene->FindGameObjectsWithTag("Ally"))
                    if (const UnitManager* unit = ally->GetComponent<UnitManager>(); unit && c.done(*unit)) seen = true;
            });
            const char* who = bot == BotKind::Human ? "human" : "greedy";
            EXPECT_GT(r.bot_taps, 0) << c.kind << ", " << who;
            EXPECT_TRUE(seen) << c.kind << ", " << who << ": the tap's effect never showed";
        }
    }
}

TEST(SimSummaryTest, MedianAndRates) {
    std::vector<BattleResult> results(4);
    const double times[] = {100, 20, 60, 300};
    for (size_t i = 0; i < results.size(); ++i) {
        results[i].battle_time_s = times[i];
        results[i].game_seconds = times[i];
        results[i].won = i != 1;
    }
    const RunSummary s = Summarise(results, 0.5);
    EXPECT_EQ(s.battles, 4);
    EXPECT_EQ(s.wins, 3);
    EXPECT_DOUBLE_EQ(s.win_rate, 0.75);
    EXPECT_DOUBLE_EQ(s.median_battle_time_s, 80) << "the mean of the middle two of an even count";
    EXPECT_DOUBLE_EQ(s.sim_speed, 960);
    results.pop_back();
    EXPECT_DOUBLE_EQ(Summarise(results, 1).median_battle_time_s, 60);
    EXPECT_EQ(Summarise({}, 1).battles, 0);
}

}  // namespace
}  // namespace game::sim
