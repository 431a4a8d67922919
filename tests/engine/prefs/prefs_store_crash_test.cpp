// Kills a process in the middle of a stream of flushes, over and over, and checks that the file
// it leaves is always one complete state: never torn, never moved aside, never going backwards.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PrefsProblem;
using engine::PrefsStore;

constexpr int kChildSawDamage = 3;

// Runs in the forked child: no gtest, no destructors, only the store and _exit.
[[noreturn]] void FloodWrites(const std::filesystem::path& dir) {
    PrefsStore store = engine::OpenPrefsFolder(dir);
    if (store.LoadProblem() != PrefsProblem::None) _exit(kChildSawDamage);
    for (int i = 0; i < 1000000; ++i) {
        // Three keys change together in one flush; a torn or mixed file would show them disagree.
        const int32_t n = store.AddInt("counter", 1);
        store.SetInt("mirror", n);
        store.SetString("text", std::string(static_cast<size_t>(n % 97), 'x') + "\n" + std::to_string(n));
        if (!store.Flush()) _exit(4);
    }
    _exit(0);
}

TEST(PrefsStoreCrashTest, AKilledWriterAlwaysLeavesOneCompleteState) {
    lanebound_test::TempDir dir;
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delay_us(0, 15000);
    int32_t last_counter = 0;

    for (int iteration = 0; iteration < 30; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) FloodWrites(dir.path());

        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == kChildSawDamage)
            << "the child found the file damaged when it started";
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "child exited with " << WEXITSTATUS(status);

        testing::internal::CaptureStderr();
        PrefsStore store = engine::OpenPrefsFolder(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(store.LoadProblem(), PrefsProblem::None) << store.LoadReason() << "\n" << err;
        ASSERT_TRUE(store.MovedAsidePath().empty());
        ASSERT_EQ(err, "");

        const int32_t counter = store.GetInt("counter");
        EXPECT_EQ(store.GetInt("mirror"), counter);
        if (counter > 0) {
            EXPECT_EQ(store.GetString("text"),
                      std::string(static_cast<size_t>(counter % 97), 'x') + "\n" + std::to_string(counter));
        }
        EXPECT_GE(counter, last_counter) << "a flushed state was lost";
        last_counter = counter;
    }
    EXPECT_GT(last_counter, 0) << "no child ever got a flush through; the test proved nothing";
}

}  // namespace
