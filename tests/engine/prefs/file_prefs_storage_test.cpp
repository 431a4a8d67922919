// The desktop's profile file beyond the atomic save: what a player did to the file by hand
// (a private mode, a link to a synced folder) survives a save, and the save's temporary files
// never collide with anything else in the folder.
#include "engine/prefs/file_prefs_storage.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsProblem;
using engine::PrefsStore;
using lanebound_test::TempDir;

void SaveGold(const fs::path& dir, int32_t gold) {
    PrefsStore store = engine::OpenPrefsFolder(dir);
    store.SetInt("Gold", gold);
    ASSERT_TRUE(store.Flush()) << store.LastFlushError();
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

std::vector<std::string> FolderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilePrefsStorageTest, ASaveKeepsTheModeThePlayerGaveTheFile) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0664}}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TempDir dir;
        SaveGold(dir.path(), 1);
        ASSERT_EQ(::chmod(dir.prefs_file().c_str(), mode), 0);
        SaveGold(dir.path(), 2);
        EXPECT_EQ(ModeOf(dir.prefs_file()), mode);
        EXPECT_EQ(engine::OpenPrefsFolder(dir.path()).GetInt("Gold"), 2);
    }
}

TEST(FilePrefsStorageTest, ALinkedProfileIsSavedThroughTheLink) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path synced = dir.path() / "synced";
    fs::create_directories(data);
    fs::create_directories(synced);
    const fs::path target = synced / "lanebound-prefs";
    fs::create_symlink("../synced/lanebound-prefs", data / "prefs");  // relative, as people make them

    SaveGold(data, 7);  // the target does not exist yet: the first save creates it
    SaveGold(data, 8);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / "prefs")));
    EXPECT_EQ(fs::read_symlink(data / "prefs"), "../synced/lanebound-prefs");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(engine::DecodePrefsFile(lanebound_test::ReadFileBytes(target)).entries.at("Gold"),
              engine::PrefsValue{int32_t{8}});
    EXPECT_EQ(engine::OpenPrefsFolder(data).GetInt("Gold"), 8);
    EXPECT_EQ(FolderNames(synced), std::vector<std::string>{"lanebound-prefs"}) << "no temporary left behind";

    // A damaged target is set aside beside itself; the link stays and the fresh profile is
    // saved where it points.
    lanebound_test::WriteFileBytes(target, "damaged");
    testing::internal::CaptureStderr();
    PrefsStore store = engine::OpenPrefsFolder(data);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.LoadProblem(), PrefsProblem::Corrupted);
    ASSERT_TRUE(store.MovedAsidePath().starts_with((synced / "lanebound-prefs.corrupt-").string()))
        << store.MovedAsidePath();
    EXPECT_EQ(lanebound_test::ReadFileBytes(store.MovedAsidePath()), "damaged");
    store.SetInt("Gold", 1);
    ASSERT_TRUE(store.Flush()) << store.LastFlushError();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / "prefs")));
    EXPECT_EQ(engine::OpenPrefsFolder(data).GetInt("Gold"), 1);
}

TEST(FilePrefsStorageTest, TemporariesAreTheWritersOwn) {
    TempDir dir;
    // A folder under the name older versions used for every write once blocked saving for good.
    fs::create_directories(dir.path() / "prefs.tmp" / "something");
    // Left by a writer killed before its rename; the next writer clears them.
    lanebound_test::WriteFileBytes(dir.path() / "prefs.tmp-4242-17", "lanebound-prefs 1\ni Gold 9");
    // Not temporaries of ours, whatever they look like.
    lanebound_test::WriteFileBytes(dir.path() / "prefs.tmp-notes", "the player's");
    fs::create_directories(dir.path() / "prefs.tmp-1-2");

    SaveGold(dir.path(), 3);
    SaveGold(dir.path(), 4);
    EXPECT_EQ(engine::OpenPrefsFolder(dir.path()).GetInt("Gold"), 4);
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{"prefs", "prefs.lock", "prefs.tmp", "prefs.tmp-1-2", "prefs.tmp-notes"}));
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.tmp" / "something"));
}

}  // namespace
