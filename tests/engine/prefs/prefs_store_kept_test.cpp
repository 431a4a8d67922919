// A profile the game cannot use but must not destroy: unreadable (permission, not a regular
// file, absurdly large) or written by a newer version. It stays exactly where and what it is,
// one line says so, and the run plays on from an empty store without saving anything.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/sealed_prefs.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsProblem;
using engine::PrefsStore;
using lanebound_test::Sealed;
using lanebound_test::TempDir;

// What a case left in place of the profile, to compare before and after.
std::string Snapshot(const fs::path& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    std::string shot = std::to_string(static_cast<int>(link.type()));
    if (fs::is_symlink(link)) return shot + " -> " + fs::read_symlink(path, ec).string();
    if (fs::is_regular_file(link)) {
        const auto size = fs::file_size(path, ec);
        // A sparse giant is compared by size; reading it is what the store must not do.
        return shot + " " + (size > (1u << 20) ? std::to_string(size) : lanebound_test::ReadFileBytes(path));
    }
    return shot;
}

std::vector<std::string> OtherFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "prefs" && name != "prefs.lock") names.push_back(name);
    }
    return names;
}

struct KeptCase {
    const char* name;
    std::function<void(const fs::path& prefs)> make;
    PrefsProblem problem;
    const char* reason_contains;
};

const std::vector<KeptCase>& KeptCases() {
    static const std::vector<KeptCase> cases = {
        {"written by a newer version",
         [](const fs::path& p) { lanebound_test::WriteFileBytes(p, Sealed("lanebound-prefs 2\ni Gold 9000\n")); },
         PrefsProblem::NewerVersion, "newer version"},
        {"a newer version with a seal this one does not know",
         [](const fs::path& p) { lanebound_test::WriteFileBytes(p, "lanebound-prefs 7\n\x01\x02 packed\n"); },
         PrefsProblem::NewerVersion, "format 7"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, PrefsProblem::IoError,
         "not a regular file"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, PrefsProblem::IoError,
         "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         PrefsProblem::IoError, "not a regular file"},
        {"a sparse file of 300 MB",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{300} << 20), 0);
             ::close(fd);
         },
         PrefsProblem::IoError, "too large"},
    };
    return cases;
}

TEST(PrefsStoreKeptTest, AProfileThatCannotBeUsedIsLeftAsItIsAndNothingIsSaved) {
    for (const KeptCase& c : KeptCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.prefs_file());
        const std::string before = Snapshot(dir.prefs_file());

        testing::internal::CaptureStderr();
        PrefsStore store = engine::OpenPrefsFolder(dir.path());  // a FIFO once blocked here for ever
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.LoadProblem(), c.problem) << store.LoadReason();
        EXPECT_NE(store.LoadReason().find(c.reason_contains), std::string::npos) << store.LoadReason();
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(dir.prefs_file().string()), std::string::npos) << err;
        EXPECT_NE(err.find("left as it is"), std::string::npos) << err;
        EXPECT_NE(err.find("will not be saved"), std::string::npos) << err;

        store.SetInt("Gold", 5);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the first line already said so";
        EXPECT_TRUE(store.IsDirty());
        const std::string report = store.UnsavedReport();
        EXPECT_NE(report.find("1 change of this run not saved (Gold)"), std::string::npos) << report;

        EXPECT_EQ(Snapshot(dir.prefs_file()), before) << "the profile must stay exactly as it was";
        EXPECT_EQ(OtherFiles(dir.path()), std::vector<std::string>{}) << "nothing set aside, no temporary left";
    }
}

// Root reads everything, so the player who cannot read a file left by one `sudo` run is played
// by a child that gives up root first.
TEST(PrefsStoreKeptTest, AFileThePlayerMayNotReadIsNotTakenForDamage) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // the player may write the folder
    const std::string original = Sealed("lanebound-prefs 1\ni Gold 9000\n");
    lanebound_test::WriteFileBytes(dir.prefs_file(), original);
    fs::permissions(dir.prefs_file(), fs::perms::none);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        ::freopen("/dev/null", "w", stderr);
        PrefsStore store = engine::OpenPrefsFolder(dir.path());
        if (store.LoadProblem() != PrefsProblem::IoError) _exit(11);
        if (store.LoadReason().find("Permission denied") == std::string::npos) _exit(12);
        store.SetInt("Gold", 1);
        if (store.Flush()) _exit(13);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no setuid, 11 wrong problem, 12 wrong reason, 13 it saved";
    EXPECT_EQ(lanebound_test::ReadFileBytes(dir.prefs_file()), original);
    EXPECT_EQ(OtherFiles(dir.path()), std::vector<std::string>{});
}

// The size limit is there for links to devices and stray giants, never for a real player.
TEST(PrefsStoreKeptTest, AMillionKeysStillLoad) {
    TempDir dir;
    engine::PrefsEntries entries;
    for (int i = 0; i < 1000000; ++i) entries.emplace("UnitLevel_" + std::to_string(i), int32_t{i});
    const std::string bytes = engine::EncodePrefsFile(entries);
    ASSERT_GT(bytes.size(), 16u << 20);
    lanebound_test::WriteFileBytes(dir.prefs_file(), bytes);
    const PrefsStore store = engine::OpenPrefsFolder(dir.path());
    EXPECT_EQ(store.LoadProblem(), PrefsProblem::None) << store.LoadReason();
    EXPECT_EQ(store.KeyCount(), 1000000u);
    EXPECT_EQ(store.GetInt("UnitLevel_999999"), 999999);
}

}  // namespace
