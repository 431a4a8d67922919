// A damaged preferences file must never stop the game or be overwritten: it is moved aside,
// one line on stderr says so, and the store starts as on first launch. (Files that are not
// damaged but cannot be used, such as a newer version's, are kept in place: see
// prefs_store_kept_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/sealed_prefs.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PrefsProblem;
using engine::PrefsStore;
using lanebound_test::Sealed;
using lanebound_test::TempDir;

// Encoded rather than spelled out, so the cases cut from it follow the encoder's own format.
// FlippedByte needs the text "1500" to occur in it.
std::string ValidFile() {
    engine::PrefsEntries entries;
    entries["FirstLaunch"] = int32_t{1};
    entries["Gold"] = int32_t{1500};
    entries["Language"] = std::string("ru");
    entries["Slot1"] = std::string("Dark Knight");
    return engine::EncodePrefsFile(entries);
}

// The fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
std::string RandomBytes() {
    std::mt19937 rng(1234);
    std::string bytes(300, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

std::string FlippedByte() {
    std::string bytes = ValidFile();
    // '1' is 0x31 and the flip makes it 0x30, which is '0'. The length and the line's shape stay
    // the same, so only the checksum can tell.
    bytes[bytes.find("1500")] ^= 0x01;  // "1500" becomes "0500": still a perfectly parseable line
    return bytes;
}

struct CorruptCase {
    const char* name;
    // A function, so the bytes are built when the case runs and not when the table is made.
    std::function<std::string()> bytes;
    PrefsProblem problem;
    // Looked for anywhere in LoadReason(), so the wording around it may change freely.
    const char* reason_contains;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<CorruptCase>& CorruptCases() {
    // Damage that looks like an unfinished write, even a file of no bytes, expects Truncated; the
    // rest expects Corrupted. Cutting at the last "end " leaves the entry lines whole, so only the
    // missing trailer gives the damage away. Cases built with Sealed expect the reason for the bad
    // line itself, not a truncation or a checksum mismatch. 2147483648 is one more than an int32_t
    // holds, and the duplicate key counts as one even though its two lines have different types.
    static const std::vector<CorruptCase> cases = {
        {"random bytes", RandomBytes, PrefsProblem::Corrupted, "not a preferences file"},
        {"empty file", [] { return std::string(); }, PrefsProblem::Truncated, "empty"},
        {"truncated valid file", [] { const auto v = ValidFile(); return v.substr(0, v.size() / 2); },
         PrefsProblem::Truncated, "truncated"},
        {"truncated inside the header", [] { return std::string("laneb"); }, PrefsProblem::Truncated, "truncated"},
        {"trailer cut off", [] { const auto v = ValidFile(); return v.substr(0, v.rfind("end ")); },
         PrefsProblem::Truncated, "truncated"},
        {"flipped byte", FlippedByte, PrefsProblem::Corrupted, "checksum mismatch"},
        {"unknown type tag", [] { return Sealed("lanebound-prefs 1\ni Gold 5\nq Gems 3\n"); },
         PrefsProblem::Corrupted, "unknown type tag 'q' on line 3"},
        {"raw newline in a key", [] { return Sealed("lanebound-prefs 1\ni Dark\nKnight 1\n"); },
         PrefsProblem::Corrupted, "line 2"},
        {"bad escape", [] { return Sealed("lanebound-prefs 1\ns Slot1 War\\qrior\n"); }, PrefsProblem::Corrupted,
         "bad escape"},
        {"bad number", [] { return Sealed("lanebound-prefs 1\ni Gold 12x\n"); }, PrefsProblem::Corrupted,
         "bad number"},
        {"integer out of range", [] { return Sealed("lanebound-prefs 1\ni Gold 2147483648\n"); },
         PrefsProblem::Corrupted, "bad number"},
        {"duplicate key", [] { return Sealed("lanebound-prefs 1\ni Gold 1\ns Gold x\n"); }, PrefsProblem::Corrupted,
         "duplicate key"},
        {"not a version", [] { return Sealed("lanebound-prefs one\n"); }, PrefsProblem::Corrupted,
         "bad format version"},
    };
    return cases;
}

// Returned in whatever order the directory gives, so a caller with several files must sort before
// comparing.
std::vector<std::filesystem::path> CorruptFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The prefix leaves out the live "prefs" file and anything else the store keeps beside it.
        if (entry.path().filename().string().starts_with("prefs.corrupt-")) found.push_back(entry.path());
    }
    return found;
}

// Each case gets its own folder, so the counts of moved files start from zero.
TEST(PrefsStoreCorruptionTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    for (const CorruptCase& c : CorruptCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string original = c.bytes();
        lanebound_test::WriteFileBytes(dir.prefs_file(), original);

        // Only the opening is captured, so the line counted further down can come from nothing but
        // the load.
        testing::internal::CaptureStderr();
        PrefsStore store = engine::OpenPrefsFolder(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.LoadProblem(), c.problem) << store.LoadReason();
        EXPECT_NE(store.LoadReason().find(c.reason_contains), std::string::npos) << store.LoadReason();
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_EQ(store.GetInt("FirstLaunch"), 0) << "the game must start as on first launch";

        const auto moved = CorruptFiles(dir.path());
        // Stops the test here if nothing was moved, since moved[0] is read next.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(store.MovedAsidePath(), moved[0]);
        EXPECT_EQ(lanebound_test::ReadFileBytes(moved[0]), original) << "the damaged file is kept byte for byte";
        // Together with the byte comparison this shows a move and not a copy: the usual name is
        // free for the next save.
        EXPECT_FALSE(std::filesystem::exists(dir.prefs_file()));

        // One newline, and that one at the very end, means exactly one complete line. It must name
        // the old path, the new path and the reason.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(err.ends_with("\n")) << err;
        EXPECT_NE(err.find(dir.prefs_file().string()), std::string::npos) << err;
        EXPECT_NE(err.find(moved[0].string()), std::string::npos) << err;
        EXPECT_NE(err.find(store.LoadReason()), std::string::npos) << err;

        store.SetInt("FirstLaunch", 1);
        ASSERT_TRUE(store.Flush());
        // The second opening must be silent, since the save has left a readable file under the
        // usual name.
        testing::internal::CaptureStderr();
        PrefsStore reopened = engine::OpenPrefsFolder(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reopened.LoadProblem(), PrefsProblem::None) << reopened.LoadReason();
        EXPECT_EQ(reopened.GetInt("FirstLaunch"), 1);
        // Still the one from the first opening: a good file is not moved aside.
        EXPECT_EQ(CorruptFiles(dir.path()).size(), 1u);
    }
}

// No Set call comes before the flush, so starting fresh after damage must itself count as
// something to save. The result is a readable profile without entries, unlike the empty file in
// the table, which counts as truncated.
TEST(PrefsStoreCorruptionTest, TheNextFlushWritesAValidFileEvenWithoutNewWrites) {
    TempDir dir;
    lanebound_test::WriteFileBytes(dir.prefs_file(), "garbage");
    // Captured and dropped only to keep the expected warning out of the test output.
    testing::internal::CaptureStderr();
    PrefsStore store = engine::OpenPrefsFolder(dir.path());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store.Flush());
    const auto decoded = engine::DecodePrefsFile(lanebound_test::ReadFileBytes(dir.prefs_file()));
    EXPECT_EQ(decoded.problem, PrefsProblem::None) << decoded.reason;
    EXPECT_TRUE(decoded.entries.empty());
}

// Each opening moves the file away, so the next round damages a new one under the same name. The
// rounds normally run within one second, where a name made from the time alone would repeat and a
// later copy could replace an earlier one.
TEST(PrefsStoreCorruptionTest, DamagedFilesFromTheSameSecondAreAllKept) {
    TempDir dir;
    std::vector<std::string> originals;
    for (int i = 0; i < 3; ++i) {
        originals.push_back("damaged copy " + std::to_string(i));
        lanebound_test::WriteFileBytes(dir.prefs_file(), originals.back());
        testing::internal::CaptureStderr();
        PrefsStore store = engine::OpenPrefsFolder(dir.path());
        testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (const auto& path : CorruptFiles(dir.path())) kept.push_back(lanebound_test::ReadFileBytes(path));
    // The originals end in 0, 1 and 2 and so are already in sorted order; sorting the kept
    // contents lets the two lists be compared directly.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, originals);
}

}  // namespace
