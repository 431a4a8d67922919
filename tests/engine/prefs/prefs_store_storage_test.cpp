// The store over every answer a storage can give, without a disk: what it loads, whether it
// sets the stored profile aside or leaves it, whether it saves, and that each case is one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/memory_prefs_storage.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"

namespace {

using engine::MemoryPrefsState;
using engine::PrefsLoadStatus;
using engine::PrefsProblem;
using engine::PrefsStore;

// Building the bytes with the real encoder keeps them valid for the decoder when the format
// changes. The rows that use it expect its Gold of 40 in their gold column.
std::string Profile() {
    engine::PrefsEntries entries;
    entries["Gold"] = int32_t{40};
    return engine::EncodePrefsFile(entries);
}

// The fields from bytes to may_write are fed into the in-memory storage, and the ones from problem
// on are what the store must then show. A new answer of the storage needs only a new row.
struct StorageCase {
    const char* name;
    // An empty optional means nothing is stored at all, which is not the same as a stored profile
    // of zero bytes.
    std::optional<std::string> bytes;
    PrefsLoadStatus status;
    bool may_write;
    PrefsProblem problem;
    // Zero also stands for a profile that was not loaded, because an absent key reads as 0.
    int32_t gold;      // as loaded
    bool set_aside;    // the stored bytes were moved away
    // Also decides the report at the end: it must be empty exactly when this is true.
    bool saves;        // a write afterwards is saved
    int lines;         // on stderr at open
};

// Damaged bytes are set aside only when the store may write. The "garbage" row with may_write
// false is just as damaged, yet its bytes stay put because another process owns them. Unreadable,
// newer and unavailable profiles are neither moved nor overwritten, even with may_write true.
const StorageCase kCases[] = {
    {"first launch", std::nullopt, PrefsLoadStatus::Absent, true, PrefsProblem::None, 0, false, true, 0},
    {"a profile", Profile(), PrefsLoadStatus::Read, true, PrefsProblem::None, 40, false, true, 0},
    {"damaged bytes", "lanebound-prefs 1\ngarbage", PrefsLoadStatus::Read, true, PrefsProblem::Truncated, 0, true,
     true, 1},
    {"damaged, says the storage", "x", PrefsLoadStatus::Corrupt, true, PrefsProblem::Corrupted, 0, true, true, 1},
    {"unreadable", "x", PrefsLoadStatus::Unreadable, true, PrefsProblem::IoError, 0, false, false, 1},
    {"newer, says the storage", "x", PrefsLoadStatus::NewerVersion, true, PrefsProblem::NewerVersion, 0, false, false,
     1},
    {"no place to keep it", "x", PrefsLoadStatus::Unavailable, true, PrefsProblem::IoError, 0, false, false, 1},
    {"owned by another process", Profile(), PrefsLoadStatus::Read, false, PrefsProblem::None, 40, false, false, 1},
    {"damaged and owned by another process", "garbage", PrefsLoadStatus::Read, false, PrefsProblem::Corrupted, 0,
     false, false, 1},
    {"unreadable and owned by another process", "x", PrefsLoadStatus::Unreadable, false, PrefsProblem::IoError, 0,
     false, false, 1},
};

TEST(PrefsStoreStorageTest, EachAnswerOfTheStorageIsHandledInOneLine) {
    for (const StorageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The storage is handed over to the store, so the test keeps its own shared pointer to the
        // state. Through it the test sets the answers beforehand and inspects the stored bytes
        // afterwards.
        auto state = std::make_shared<MemoryPrefsState>();
        state->bytes = c.bytes;
        state->load_status = c.status;
        state->load_reason = "the storage's reason";
        state->may_write = c.may_write;
        state->why_not_writable = "in use elsewhere";

        // The capture covers the opening alone, so the count in lines cannot be mixed up with
        // output from a later flush.
        testing::internal::CaptureStderr();
        PrefsStore store = PrefsStore::Open(std::make_unique<engine::MemoryPrefsStorage>(state));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
        EXPECT_EQ(store.LoadProblem(), c.problem) << store.LoadReason();
        EXPECT_EQ(store.GetInt("Gold"), c.gold);
        EXPECT_EQ(state->set_aside.has_value(), c.set_aside);
        if (c.set_aside) {
            EXPECT_EQ(state->set_aside, c.bytes) << "set aside whole";
        }
        // Two rows have a load problem and no right to write at once. Since lines is 1 for them,
        // this reason has to share the single line with the load problem.
        if (!c.may_write) {
            EXPECT_NE(err.find("in use elsewhere"), std::string::npos) << err;
        }

        // Taken after the opening, because setting a damaged profile aside may already have
        // changed the bytes. The comparison below then judges the flush alone.
        const std::optional<std::string> before = state->bytes;
        store.SetInt("Gems", 2);
        testing::internal::CaptureStderr();
        EXPECT_EQ(store.Flush(), c.saves);
        // A refused flush stays silent here because the opening has already said that nothing will
        // be saved.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store.UnsavedReport().empty(), c.saves) << store.UnsavedReport();
        if (c.saves) {
            // Decodes the stored bytes instead of asking the store, which would answer Gems from
            // memory even if the save had gone wrong.
            EXPECT_EQ(engine::DecodePrefsFile(*state->bytes).entries.at("Gems"), engine::PrefsValue{int32_t{2}});
        } else {
            EXPECT_EQ(state->bytes, before) << "what is stored stays as it was";
        }
    }
}

// The browser may take the profile away midway (another tab took the lock). What this store
// holds may then be older than what the new owner saves, so it stops saving for the rest of the
// run, even if the right comes back.
TEST(PrefsStoreStorageTest, AStoreThatLosesTheRightToWriteNeverSavesAgain) {
    auto state = std::make_shared<MemoryPrefsState>();
    PrefsStore store = PrefsStore::Open(std::make_unique<engine::MemoryPrefsStorage>(state));
    store.SetInt("Gold", 1);
    ASSERT_TRUE(store.Flush());

    // The storage shares this state, so the change reaches a store that is already open and has
    // saved once.
    state->may_write = false;
    state->why_not_writable = "the profile is open in another tab";
    // The store needs a real change here, since a flush with nothing to save succeeds without
    // writing.
    store.SetInt("Gold", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("the profile is open in another tab"), std::string::npos) << err;

    state->may_write = true;
    EXPECT_FALSE(store.Flush());
    // The one save is the flush of Gold 1 at the start. Gold 2 never reached the storage, although
    // writing is allowed again.
    EXPECT_EQ(state->saves, 1);
    EXPECT_NE(store.UnsavedReport().find("1 change of this run not saved (Gold)"), std::string::npos)
        << store.UnsavedReport();
}

TEST(PrefsStoreStorageTest, TheExitLineNamesAFewOfTheLostKeysShortly) {
    auto state = std::make_shared<MemoryPrefsState>();
    state->save_error = "disk full";
    PrefsStore store = PrefsStore::Open(std::make_unique<engine::MemoryPrefsStorage>(state));
    store.SetInt("Gold", 1);
    store.SetString("Slot1", "Warrior");
    // Printed in full, this key alone would break the limit of 200 characters checked below.
    store.SetInt(std::string(500, 'k'), 1);
    // A raw newline from this key would split the report in two, which the search for '\n' below
    // would catch.
    store.SetInt("line\nbreak", 1);
    store.SetInt("Gold", 1);  // the same change twice counts once
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Flush());
    testing::internal::GetCapturedStderr();
    const std::string report = store.UnsavedReport();
    EXPECT_EQ(report.find('\n'), std::string::npos) << report;
    EXPECT_LT(report.size(), 200u) << report;
    EXPECT_NE(report.find("4 changes of this run not saved (Gold, "), std::string::npos) << report;
    // Five writes touch four keys, and "1 more" means that three of them are named. The storage's
    // own error closes the line.
    EXPECT_NE(report.find(" and 1 more): disk full"), std::string::npos) << report;
}

}  // namespace
