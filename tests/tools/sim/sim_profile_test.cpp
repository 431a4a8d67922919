// The simulator on a player's profile (--data-dir), through the built binary: it is the
// profile's one writer or writes nothing, it never touches a profile it cannot use, and every
// line it prints about it starts with its own name.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using lanebound_test::TempDir;

// The status stays -1 when the pipe could not be opened or the simulator was ended by a signal, a
// value no test here expects. The two streams are kept apart so a test can demand an exact stderr
// while it counts battles from stdout.
struct SimRun {
    int status = -1;
    std::string out;  // stdout
    std::string err;  // stderr
};

// popen hands back stdout alone, so the shell sends stderr to a file in `scratch`. That folder is
// separate from the profile's, which keeps the capture file out of the folder under test. Paths
// are put between single quotes, so one holding such a quote would break the command.
SimRun RunSim(const std::string& args, const TempDir& scratch) {
    SimRun run;
    const std::string err_file = (scratch.path() / "stderr").string();
    const std::string command = std::string("'") + LANEBOUND_SIM_PATH + "' " + args + " 2>'" + err_file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose, which waits for the command to end; earlier the file could be
    // incomplete.
    run.err = lanebound_test::ReadFileBytes(err_file);
    return run;
}

// A final newline adds no empty entry and empty text gives an empty list, so the size is the
// number of printed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The gold of each battle line ("..., gold 374, ..."), summed.
int GoldOfBattles(const std::string& out) {
    int total = 0;
    for (const std::string& line : Lines(out)) {
        const size_t at = line.find(", gold ");
        // The searched text is 7 characters long and stoi stops at the first non-digit: ", gold
        // 374, " adds 374. Lines with another beginning are skipped even if they hold the same
        // field.
        if (line.starts_with("seed ") && at != std::string::npos) total += std::stoi(line.substr(at + 7));
    }
    return total;
}

std::string Args(const TempDir& dir, int battles) {
    return "--battles " + std::to_string(battles) + " --data-dir '" + dir.path().string() + "'";
}

TEST(SimProfileTest, ASecondCopyOnTheProfilePlaysWithoutSaving) {
    TempDir dir;
    TempDir scratch;
    {
        // This test process holds the profile, as a game left open would.
        engine::PrefsStore holder = engine::OpenPrefsFolder(dir.path());
        // A starting total other than zero, so the last check also shows that later earnings are
        // added to it rather than replacing it.
        holder.SetInt("StatsGoldEarned", 1000);
        ASSERT_TRUE(holder.Flush());
        const std::string before = lanebound_test::ReadFileBytes(dir.prefs_file());

        const SimRun second = RunSim(Args(dir, 2), scratch);
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_GT(GoldOfBattles(second.out), 0) << second.out << "\nthe battles are still played";
        const std::vector<std::string> lines = Lines(second.err);
        ASSERT_EQ(lines.size(), 2u) << second.err;
        EXPECT_EQ(lines[0], "lanebound-sim: preferences " + dir.prefs_file().string() +
                                ": in use by another copy of the game (process " + std::to_string(::getpid()) +
                                "); this run's progress will not be saved");
        EXPECT_TRUE(lines[1].starts_with("lanebound-sim: preferences " + dir.prefs_file().string() + ": "))
            << lines[1];
        // The number of changes depends on how the battles went, so only the words after it are
        // checked.
        EXPECT_NE(lines[1].find(" changes of this run not saved ("), std::string::npos) << lines[1];
        EXPECT_TRUE(lines[1].ends_with("): in use by another copy of the game (process " + std::to_string(::getpid()) + ")"))
            << lines[1];
        EXPECT_EQ(lanebound_test::ReadFileBytes(dir.prefs_file()), before) << "the holder's profile is untouched";
    }
    // Alone on the profile, every battle counts.
    const SimRun alone = RunSim(Args(dir, 3), scratch);
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
    // The holder was destroyed at the end of its block, so this run can save. Only its own gold is
    // added to the 1000: anything kept from the second copy would make the sum too high.
    EXPECT_EQ(engine::OpenPrefsFolder(dir.path()).GetInt("StatsGoldEarned"), 1000 + GoldOfBattles(alone.out));
}

TEST(SimProfileTest, AProfileItCannotUseIsLeftAsItIs) {
    TempDir dir;
    TempDir scratch;
    const std::string newer = "lanebound-prefs 3\nsomething this version cannot read\n";
    lanebound_test::WriteFileBytes(dir.prefs_file(), newer);
    const SimRun run = RunSim(Args(dir, 1), scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lanebound_test::ReadFileBytes(dir.prefs_file()), newer);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_NE(lines[0].find("newer version of the game (format 3); left as it is"), std::string::npos) << lines[0];
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("lanebound-sim: ")) << line;
}

TEST(SimProfileTest, ADataFolderThatIsAFileOrAHugeArgumentIsABadArgument) {
    TempDir dir;
    TempDir scratch;
    lanebound_test::WriteFileBytes(dir.path() / "file", "x");
    const SimRun file = RunSim("--data-dir '" + (dir.path() / "file").string() + "'", scratch);
    EXPECT_EQ(file.status, 2);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;
    EXPECT_EQ(file.out, "");

    // popen passes the whole command to the shell as one argument, which Linux limits to 131072
    // bytes; 100000 letters still fit. The error has to give the length instead of repeating the
    // value, hence the limit of 1000 bytes below.
    const SimRun huge = RunSim("--mode " + std::string(100000, 'z'), scratch);
    EXPECT_EQ(huge.status, 2);
    EXPECT_LT(huge.err.size(), 1000u);
    EXPECT_NE(huge.err.find("(100000 bytes)"), std::string::npos) << huge.err.substr(0, 300);
}

}  // namespace
