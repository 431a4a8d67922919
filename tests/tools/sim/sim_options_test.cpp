// The simulator's command line: every option read as documented, and every mistake stopped with
// the option named, in-process and through the built binary (exit status 2 and a usage line).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sim/sim_options.h"
#include "tests/engine/prefs/temp_dir.h"

namespace game::sim {
namespace {

// Runs the built simulator with `args` and returns its exit status and everything it printed.
struct SimRun {
    int status = -1;
    std::string output;
};
SimRun RunSim(const std::string& args) {
    SimRun run;
    const std::string command = std::string("'") + LANEBOUND_SIM_PATH + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(SimOptionsTest, ReadsEveryOption) {
    const SimOptionsResult r = ParseSimOptions(std::vector<std::string>{
        "--mode", "arena", "--level", "12", "--slots", "Warrior,Archer,Dark Knight", "--unit-level", "5",
        "--player-level", "10", "--seed", "18446744073709551615", "--battles", "100", "--max-time", "90.5",
        "--bot", "idle", "--data-dir", "/tmp/profile", "--json"});
    ASSERT_EQ(r.error, "");
    const SimOptions& o = r.options;
    EXPECT_EQ(o.mode, SimMode::Arena);
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.slots, (std::vector<std::string>{"Warrior", "Archer", "Dark Knight"}));
    EXPECT_EQ(o.unit_level, 5);
    EXPECT_EQ(o.player_level, 10);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.battles, 100);
    EXPECT_DOUBLE_EQ(o.max_time, 90.5);
    EXPECT_EQ(o.bot, BotKind::Idle);
    EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/profile"));
    EXPECT_TRUE(o.json);
    EXPECT_FALSE(o.help);
}

TEST(SimOptionsTest, DefaultsAreANewPlayersFirstBattle) {
    const SimOptionsResult r = ParseSimOptions(std::vector<std::string>{});
    ASSERT_EQ(r.error, "");
    const SimOptions& o = r.options;
    EXPECT_EQ(o.modeOr(), SimMode::Classic);
    EXPECT_EQ(o.levelOr(), 1);
    EXPECT_EQ(o.unitLevelOr(), 1);
    EXPECT_EQ(o.playerLevelOr(), 1);
    EXPECT_EQ(o.slotsOr(), std::vector<std::string>{"Warrior"});
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.battles, 1);
    EXPECT_DOUBLE_EQ(o.max_time, 1800);
    EXPECT_EQ(o.bot, BotKind::Human);
    EXPECT_FALSE(o.data_dir.has_value());
    EXPECT_FALSE(o.json);
}

TEST(SimOptionsTest, CareerTakesItsBattlesCareersPlotAndJobs) {
    const SimOptionsResult r = ParseSimOptions(std::vector<std::string>{
        "--career", "100", "--careers", "5", "--plot", "/tmp/career.png", "--jobs", "4", "--seed", "7", "--bot",
        "greedy", "--max-time", "600", "--json"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.career, 100);
    EXPECT_EQ(r.options.careers, 5);
    EXPECT_EQ(r.options.plot, std::filesystem::path("/tmp/career.png"));
    EXPECT_EQ(r.options.jobs, 4);
    EXPECT_EQ(r.options.bot, BotKind::Greedy);
    EXPECT_EQ(ParseSimOptions(std::vector<std::string>{"--career", "3", "--data-dir", "/tmp/p"}).error, "");
}

TEST(SimOptionsTest, ChaosTakesItsSecondsWithSeedAndDataDir) {
    const SimOptionsResult r =
        ParseSimOptions(std::vector<std::string>{"--chaos", "1200", "--seed", "9", "--data-dir", "/tmp/profile"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.chaos, 1200.0);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.data_dir, std::filesystem::path("/tmp/profile"));
    EXPECT_FALSE(ParseSimOptions(std::vector<std::string>{}).options.chaos.has_value());
}

// The one command of a chaos run: a summary line on stdout and exit 0 while every rule held.
TEST(SimOptionsTest, BinaryRunsChaosAndPrintsOneSummaryLine) {
    const SimRun run = RunSim("--chaos 6 --seed 4");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("chaos ok: 6 s, ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(" gestures ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("min gold "), std::string::npos) << run.output;
}

// A store that cannot be read vouches for nothing: the run says so and exits 1 (the game itself
// moves the file aside and starts afresh, as it must).
TEST(SimOptionsTest, BinaryExitsOneWhenAChaosRunBreaksARule) {
    lanebound_test::TempDir dir;
    lanebound_test::WriteFileBytes(dir.prefs_file(), "not a preferences file");
    const SimRun run = RunSim("--chaos 2 --data-dir '" + dir.path().string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("chaos FAILED: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("did not load"), std::string::npos) << run.output;
}

struct BadArguments {
    std::vector<std::string> args;
    std::string named;  // the error must name this
};

const std::vector<BadArguments>& BadCases() {
    static const std::vector<BadArguments> cases{
        {{"--slots", "Warrior,Wizard"}, "--slots"},
        {{"--slots", "warrior"}, "--slots"},      // unit classes are case-sensitive
        {{"--slots", "Ogre"}, "--slots"},         // an enemy kind has no card
        {{"--slots", "Warrior,"}, "--slots"},     // an empty name
        {{"--slots", "Warrior,Warrior"}, "--slots"},
        {{"--slots", "Warrior,Archer,Thief,Knight,Ninja,Paladin,Tinker"}, "--slots"},
        {{"--level", "0"}, "--level"},
        {{"--level", "-3"}, "--level"},
        {{"--level", "two"}, "--level"},
        {{"--level", "2.5"}, "--level"},
        {{"--level", "99999999999"}, "--level"},
        {{"--unit-level", "0"}, "--unit-level"},
        {{"--player-level", "-1"}, "--player-level"},
        {{"--player-level", ""}, "--player-level"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--battles", "0"}, "--battles"},
        {{"--battles", "3x"}, "--battles"},
        {{"--max-time", "0"}, "--max-time"},
        {{"--max-time", "nan"}, "--max-time"},
        {{"--max-time", "inf"}, "--max-time"},
        {{"--mode", "tower"}, "--mode"},
        {{"--bot", "smart"}, "--bot"},
        {{"--level"}, "--level"},  // no value at all
        {{"--frames", "10"}, "--frames"},
        {{"--json", "extra"}, "extra"},
        {{"--chaos", "0"}, "--chaos"},
        {{"--chaos", "-5"}, "--chaos"},
        {{"--chaos", "ten"}, "--chaos"},
        {{"--chaos", "nan"}, "--chaos"},
        {{"--chaos"}, "--chaos"},
        // A chaos run picks its own screens, modes and profiles: battle options make no sense there.
        {{"--chaos", "10", "--mode", "arena"}, "--mode"},
        {{"--battles", "3", "--chaos", "10"}, "--battles"},
        {{"--chaos", "10", "--json"}, "--json"},
        {{"--chaos", "10", "--jobs", "2"}, "--jobs"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--jobs", "65"}, "--jobs"},
        {{"--career", "0"}, "--career"},
        {{"--career", "many"}, "--career"},
        {{"--careers", "0"}, "--careers"},
        // A career chooses its army and levels through the screens, and needs a profile each.
        {{"--career", "5", "--level", "3"}, "--level"},
        {{"--slots", "Warrior", "--career", "5"}, "--slots"},
        {{"--career", "5", "--battles", "2"}, "--battles"},
        {{"--career", "5", "--careers", "2", "--data-dir", "/tmp/p"}, "--data-dir"},
        {{"--plot", "levels.png"}, "--plot"},
        {{"--careers", "3"}, "--careers"},
        {{"--battles", "4", "--jobs", "2", "--data-dir", "/tmp/p"}, "--jobs"},
    };
    return cases;
}

TEST(SimOptionsTest, BadArgumentsNameTheArgument) {
    for (const BadArguments& c : BadCases()) {
        const SimOptionsResult r = ParseSimOptions(c.args);
        EXPECT_NE(r.error.find(c.named), std::string::npos)
            << "args: " << ::testing::PrintToString(c.args) << " error: " << r.error;
    }
}

// The binary prints the same error with the usage line and exits 2 before any battle runs.
TEST(SimOptionsTest, BinaryExitsTwoWithUsageOnBadArguments) {
    for (const BadArguments& c : BadCases()) {
        std::string args;
        for (const std::string& a : c.args) args += "'" + a + "' ";
        const SimRun run = RunSim(args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage: lanebound-sim"), std::string::npos) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << args << "\n" << run.output;
    }
}

TEST(SimOptionsTest, HelpListsEveryOptionAndExitsZero) {
    const SimRun run = RunSim("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* flag : {"--mode", "--level", "--slots", "--unit-level", "--player-level", "--seed", "--battles",
                             "--max-time", "--bot", "--data-dir", "--json", "--jobs", "--career", "--careers",
                             "--plot", "--chaos", "--help"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace game::sim
