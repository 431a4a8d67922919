// The simulator asked to stop (SIGTERM, SIGINT) in the middle of a long run, through the built
// binary: it ends the battle under way, keeps every battle it played in the profile, prints their
// lines and the summary, and exits on its own with 128 plus the signal's number.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/prefs/temp_dir.h"

namespace {

using lanebound_test::TempDir;
using namespace std::chrono_literals;

// Starts the simulator with its stdout in a file (a pipe nobody reads would stall it).
pid_t StartSim(const std::vector<std::string>& args, const std::string& out_file) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    if (out < 0 || null < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(LANEBOUND_SIM_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(LANEBOUND_SIM_PATH, argv.data());
    _exit(127);
}

// The victories and defeats the profile file holds (its lines read "i StatsVictories 12").
int BattlesSaved(const TempDir& dir) {
    std::istringstream in(lanebound_test::ReadFileBytes(dir.prefs_file()));
    int battles = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, key;
        int value = 0;
        if (fields >> kind >> key >> value && kind == "i" && (key == "StatsVictories" || key == "StatsDefeats"))
            battles += value;
    }
    return battles;
}

// Waits for the process to end by itself; a raw wait status, or nothing after the time limit
// (the process is then killed).
std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

int CountLines(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

struct StopCase {
    const char* name;
    std::vector<std::string> args;  // besides --json and the profile folder
    bool on_profile;                // wait until the profile holds a few battles, then signal
    int signal;
    const char* summary;  // a field only the summary line has
};

TEST(SimStopTest, AStopSignalEndsTheRunBetweenBattlesWithEverythingPlayedSavedAndPrinted) {
    const StopCase cases[] = {
        {"a career on a profile", {"--career", "100000"}, true, SIGTERM, "\"kinds_bought\""},
        {"battles on a profile", {"--battles", "100000"}, true, SIGINT, "\"win_rate\""},
        // Only the parent is signalled: it passes the request on to its jobs.
        {"battles in three jobs", {"--battles", "1000000", "--jobs", "3"}, false, SIGTERM, "\"win_rate\""},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir scratch, profile;
        const std::string out_file = (scratch.path() / "out").string();
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        if (c.on_profile) {
            args.push_back("--data-dir");
            args.push_back(profile.path().string());
        }
        const pid_t pid = StartSim(args, out_file);
        ASSERT_GT(pid, 0);
        if (c.on_profile) {
            const auto until = std::chrono::steady_clock::now() + 120s;
            while (BattlesSaved(profile) < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(20ms);
            if (BattlesSaved(profile) < 2) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                FAIL() << "the run saved no battles";
            }
        } else {
            std::this_thread::sleep_for(1s);
        }
        kill(pid, c.signal);
        const std::optional<int> status = WaitForExit(pid, 120s);
        ASSERT_TRUE(status) << "still running two minutes after the signal";
        ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal);

        const std::string out = lanebound_test::ReadFileBytes(out_file);
        const int printed = CountLines(out, "\"won\":");
        EXPECT_EQ(CountLines(out, c.summary), 1) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
        EXPECT_GT(printed, 0);
        // Every battle printed is in the profile, and none is there that was not printed.
        if (c.on_profile) {
            EXPECT_EQ(BattlesSaved(profile), printed);
        }
    }
}

}  // namespace
