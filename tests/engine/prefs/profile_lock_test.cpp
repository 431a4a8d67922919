// One writer per profile. A second process on the same folder reads the profile but never
// writes it, however the two interleave; the lock goes with the process that held it.
#include "engine/prefs/profile_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PrefsStore;
using lanebound_test::TempDir;

// A child process that opens the profile, says on a pipe whether it may save, and holds the
// store until the test ends it.
class OtherCopy {
public:
    explicit OtherCopy(const std::filesystem::path& dir) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            (void)!::freopen("/dev/null", "w", stderr);
            PrefsStore store = engine::OpenPrefsFolder(dir);
            store.SetInt("Gold", 100);
            const char saved = store.Flush() ? 'y' : 'n';
            (void)!::write(ready[1], &saved, 1);
            ::pause();
            _exit(0);
        }
        ::close(ready[1]);
        EXPECT_EQ(::read(ready[0], &saved_, 1), 1);
        ::close(ready[0]);
    }
    ~OtherCopy() { Stop(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool saved() const { return saved_ == 'y'; }
    pid_t pid() const { return pid_; }
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char saved_ = 0;
};

TEST(ProfileLockTest, ASecondProcessReadsTheProfileButNeverWritesIt) {
    TempDir dir;
    OtherCopy first(dir.path());
    ASSERT_TRUE(first.saved());

    testing::internal::CaptureStderr();
    PrefsStore second = engine::OpenPrefsFolder(dir.path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(second.GetInt("Gold"), 100) << "the profile is still read";
    EXPECT_FALSE(second.Saving());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("in use by another copy of the game (process " + std::to_string(first.pid()) + ")"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("will not be saved"), std::string::npos) << err;

    const std::string before = lanebound_test::ReadFileBytes(dir.prefs_file());
    second.SetInt("Gold", 5);
    EXPECT_FALSE(second.Flush());
    EXPECT_EQ(lanebound_test::ReadFileBytes(dir.prefs_file()), before);
    EXPECT_NE(second.UnsavedReport().find("in use by another copy"), std::string::npos) << second.UnsavedReport();

    // Once the first copy is gone (even killed), the next process is the writer.
    first.Stop();
    PrefsStore third = engine::OpenPrefsFolder(dir.path());
    EXPECT_TRUE(third.Saving());
    third.SetInt("Gold", 6);
    EXPECT_TRUE(third.Flush());
    EXPECT_EQ(engine::OpenPrefsFolder(dir.path()).GetInt("Gold"), 6);
}

TEST(ProfileLockTest, StoresOfOneProcessShareTheLockWhateverTheFolderIsCalled) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    PrefsStore first = engine::OpenPrefsFolder(dir.path());
    PrefsStore second = engine::OpenPrefsFolder(dir.path() / "sub" / "..");
    EXPECT_TRUE(first.Saving());
    EXPECT_TRUE(second.Saving());

    OtherCopy other(dir.path());
    EXPECT_FALSE(other.saved()) << "this process holds the profile";
}

TEST(ProfileLockTest, TheLockIsLetGoWithTheLastStore) {
    TempDir dir;
    { PrefsStore only = engine::OpenPrefsFolder(dir.path()); }
    OtherCopy other(dir.path());
    EXPECT_TRUE(other.saved());
}

}  // namespace
