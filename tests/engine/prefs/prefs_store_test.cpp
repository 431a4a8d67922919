/*
 * Checks what a caller may rely on: typed reads and writes, exact keys, clamped addition, change
 * tracking, and saving that survives a reopen or a failure. Tests about the file work in a
 * temporary folder, while those about values alone use an in-memory store. The usual path is to
 * set values in one store, flush it, and read them back through a second store on the same folder,
 * so that the answer comes from the file and not from memory. Unflushed changes are visible only
 * in the store that made them.
 */
#include "engine/prefs/prefs_store.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/file_prefs_storage.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PrefsProblem;
using engine::PrefsStore;
using lanebound_test::TempDir;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and no
// profile from another one.
class PrefsStoreTest : public ::testing::Test {
protected:
    // Opens a further store on the same folder without closing an earlier one. It sees only what
    // has been flushed by then.
    PrefsStore Reopen() { return engine::OpenPrefsFolder(dir_.path()); }
    TempDir dir_;
};

TEST_F(PrefsStoreTest, AbsentKeysReadTheirKindsZeroAndAMissingFolderIsCreated) {
    // Neither level of this path exists yet, so opening has to create both.
    const auto data_dir = dir_.path() / "nested" / "lanebound";
    PrefsStore store = engine::OpenPrefsFolder(data_dir);
    EXPECT_TRUE(std::filesystem::is_directory(data_dir));
    EXPECT_EQ(store.LoadProblem(), PrefsProblem::None);
    EXPECT_EQ(store.GetInt("Gold"), 0);
    EXPECT_EQ(store.GetFloat("Gold"), 0.0f);
    EXPECT_EQ(store.GetString("Gold"), "");
    EXPECT_EQ(store.KeyCount(), 0u);
}

TEST_F(PrefsStoreTest, KeysAreComparedExactlyByteForByte) {
    struct Case {
        std::string written;
        std::string other;
    };
    // Each pair would collapse into one key under some kind of tidying: merging or trimming
    // spaces, or folding case, also outside ASCII. The key with a NUL is built with its length of
    // 3, since handling it as a C string would cut it to "a", the very key it is compared with.
    const std::vector<Case> cases = {
        {"Dark Knight", "Dark  Knight"},
        {"Warrior", "warrior"},
        {"Gold", "Gold "},
        {"Gold", " Gold"},
        {"", " "},
        {std::string("a\0b", 3), "a"},
        {"Тёмный", "тёмный"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key '" + c.written + "' vs '" + c.other + "'");
        PrefsStore store = PrefsStore::InMemory();
        store.SetInt(c.written, 7);
        EXPECT_EQ(store.GetInt(c.written), 7);
        EXPECT_EQ(store.GetInt(c.other), 0);
    }
}

TEST_F(PrefsStoreTest, AnyKeyAndTextSurviveFlushAndReopen) {
    // Each string serves as a key and as a value. Some contain bytes that need care in a
    // line-based file, and others look like lines of the format itself.
    const std::vector<std::string> awkward = {
        "",
        "Dark Knight",
        "Dark  Knight",
        "line\nbreak",
        "tab\there",
        "cr\r\n",
        "Тёмный рыцарь",
        "\"quoted\" 'single'",
        "back\\slash \\n not a newline",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f",
        "\xff\xfe not utf-8",
        " leading and trailing ",
        "end 00000000",
        "i Gold 5",
    };
    {
        // The inner scope destroys the writing store before the next one opens, so what is read
        // back below can only come from the file.
        PrefsStore store = Reopen();
        for (size_t i = 0; i < awkward.size(); ++i) {
            // Values are paired from the opposite end: with 15 strings, key 0 (the empty one) gets
            // string 14, "i Gold 5". A mix-up of key and value would therefore show for every
            // string but the middle one.
            store.SetString(awkward[i], awkward[awkward.size() - 1 - i]);
            // The prefix keeps these keys apart from the text keys. Without it each number would
            // replace the text just written under the same key.
            store.SetInt("int " + awkward[i], static_cast<int32_t>(i) - 7);
        }
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store = Reopen();
    ASSERT_EQ(store.LoadProblem(), PrefsProblem::None) << store.LoadReason();
    // 15 text keys and 15 number keys make 30. A smaller count would mean that two keys became one
    // on the way through the file.
    EXPECT_EQ(store.KeyCount(), awkward.size() * 2);
    for (size_t i = 0; i < awkward.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(store.GetString(awkward[i]), awkward[awkward.size() - 1 - i]);
        EXPECT_EQ(store.GetInt("int " + awkward[i]), static_cast<int32_t>(i) - 7);
    }
}

TEST_F(PrefsStoreTest, NumbersRoundTripExactly) {
    const std::vector<int32_t> ints = {0, 1, -1, kMax, kMin};
    // These are values that a careless text form loses: a fraction with no exact binary value, the
    // sign of zero, the infinities, the smallest and largest magnitudes, and NaN.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        PrefsStore store = Reopen();
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store = Reopen();
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        // Compares bits because == would fail for NaN, which never equals itself, and would accept
        // 0.0f in place of -0.0f.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("f" + std::to_string(i))), std::bit_cast<uint32_t>(floats[i]))
            << "float " << i;
    }
}

TEST_F(PrefsStoreTest, AWriteOfAnotherKindReplacesTheValue) {
    {
        PrefsStore store = Reopen();
        store.SetInt("Slot1", 5);
        store.SetString("Slot1", "Warrior");
        // A read of the wrong kind gives that kind's zero, neither the earlier 5 nor a conversion.
        EXPECT_EQ(store.GetInt("Slot1"), 0);
        EXPECT_EQ(store.GetFloat("Slot1"), 0.0f);
        EXPECT_EQ(store.GetString("Slot1"), "Warrior");

        store.SetFloat("Speed", 1.5f);
        store.SetInt("Speed", 3);
        // Even between numbers there is no conversion: the int 3 does not read as 3.0f.
        EXPECT_EQ(store.GetFloat("Speed"), 0.0f);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store = Reopen();
    // Four writes leave two entries, because a key holds one value and not one for each kind.
    EXPECT_EQ(store.KeyCount(), 2u);
    EXPECT_EQ(store.GetString("Slot1"), "Warrior");
    EXPECT_EQ(store.GetInt("Slot1"), 0);
    EXPECT_EQ(store.GetInt("Speed"), 3);
}

TEST_F(PrefsStoreTest, AddIntSaturatesAtBothLimits) {
    struct Case {
        const char* name;
        // When true, start is ignored and the key is never set.
        bool start_absent;
        int32_t start;
        int32_t amount;
        int32_t expected;
    };
    // With kMax - 1 plus 5 the true sum is kMax + 4, so the result clamps to kMax. With kMax plus
    // kMin the true sum is -1, which fits, so a correct clamp must leave it alone.
    const Case cases[] = {
        {"absent key counts from zero", true, 0, 3, 3},
        {"ordinary addition", false, 3, 4, 7},
        {"negative lowers", false, 3, -10, -7},
        {"clamps at the top", false, kMax - 1, 5, kMax},
        {"stays at the top", false, kMax, kMax, kMax},
        {"clamps at the bottom", false, kMin + 1, -5, kMin},
        {"stays at the bottom", false, kMin, kMin, kMin},
        {"extremes cancel", false, kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsStore store = PrefsStore::InMemory();
        if (!c.start_absent) store.SetInt("StatsKilled", c.start);
        // The returned value and the stored one are checked separately, since a caller may use
        // either.
        EXPECT_EQ(store.AddInt("StatsKilled", c.amount), c.expected);
        EXPECT_EQ(store.GetInt("StatsKilled"), c.expected);
    }
}

TEST_F(PrefsStoreTest, AddIntOntoATextKeyStartsFromZero) {
    PrefsStore store = PrefsStore::InMemory();
    store.SetString("Gold", "lots");
    // The text counts as 0, so 0 + 5 gives 5, and the key changes its kind to int.
    EXPECT_EQ(store.AddInt("Gold", 5), 5);
    EXPECT_EQ(store.GetString("Gold"), "");
}

TEST_F(PrefsStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PrefsStore store = Reopen();
    // True means that nothing is left unsaved, not that a file was written.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir_.prefs_file())) << "nothing was written, so no file is needed";

    store.SetInt("Gold", 10);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(std::filesystem::exists(dir_.prefs_file()));

    // Remove the file behind the store's back: a clean flush must not touch the disk.
    std::filesystem::remove(dir_.prefs_file());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir_.prefs_file()));

    store.SetInt("Gold", 10);  // same value: not a change
    EXPECT_FALSE(store.IsDirty());
    store.SetString("Gold", "10");  // same key, other kind: a change
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reopen().GetString("Gold"), "10");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "prefs.tmp"));
}

// Makes every write past the first kilobyte of a file fail, as a full disk does, for one scope.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process, so it has to be ignored before any write
        // can cross the limit.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write then fails with EFBIG
        rlimit tiny = saved_;
        // Lowers only the soft limit. The hard one keeps its saved value, so the destructor can
        // raise the soft limit again without privileges. The limit holds for the whole process, so
        // other files written in this scope are bound by it too.
        tiny.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Comes after the limit is restored, so no write can meet the small limit with the old
        // handler back in place.
        std::signal(SIGXFSZ, previous_handler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another scope.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(PrefsStoreTest, AFailedFlushKeepsChangesAndSaysSoOnce) {
    PrefsStore store = Reopen();
    store.SetInt("Gold", 1);
    store.SetString("Name", std::string(2000, 'x'));  // a file larger than the disk allows
    // This flush runs under the normal limit and gives the good file that the failed ones must
    // leave untouched.
    ASSERT_TRUE(store.Flush());
    const std::string saved = lanebound_test::ReadFileBytes(dir_.prefs_file());

    // Only Gold changes, but the new file also has to carry the 2000 characters of Name, so it
    // still exceeds 1024 bytes and the flush fails.
    store.SetInt("Gold", 2);
    std::string err;
    {
        FullDisk full;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        err = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("could not save"), std::string::npos) << err;
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(store.LastFlushError().empty());
    EXPECT_EQ(lanebound_test::ReadFileBytes(dir_.prefs_file()), saved) << "a failed flush leaves the old file";
    // Name was saved by the first flush, so Gold is the only change still at risk.
    EXPECT_NE(store.UnsavedReport().find("(Gold)"), std::string::npos) << store.UnsavedReport();
    // A temporary file left behind by the failed flushes would make this 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2) << "prefs and its lock only";

    // A failed write is not final: once there is room, the same store saves the kept change
    // without a new SetInt.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.LastFlushError().empty());
    EXPECT_EQ(store.UnsavedReport(), "");
    EXPECT_EQ(Reopen().GetInt("Gold"), 2);
}

TEST_F(PrefsStoreTest, ATemporaryLeftByAnInterruptedFlushIsIgnored) {
    {
        PrefsStore store = Reopen();
        store.SetInt("Gold", 42);
        ASSERT_TRUE(store.Flush());
    }
    // The leftover is cut off in the middle and holds another value for Gold, so using it would
    // show up as a load problem or as something other than 42.
    lanebound_test::WriteFileBytes(dir_.path() / "prefs.tmp", "lanebound-prefs 1\ni Gold 9");
    PrefsStore store = Reopen();
    EXPECT_EQ(store.LoadProblem(), PrefsProblem::None);
    EXPECT_EQ(store.GetInt("Gold"), 42);
    // Opening the store also removes the leftover; no flush is needed for that.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "prefs.tmp"));
}

TEST_F(PrefsStoreTest, AnInMemoryStoreNeverTouchesTheDisk) {
    PrefsStore store = PrefsStore::InMemory();
    store.SetInt("Gold", 3);
    // With no disk behind it, a flush still succeeds and clears the dirty state, so callers need
    // no special case.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Where().empty());
    EXPECT_EQ(store.GetInt("Gold"), 3);
}

TEST_F(PrefsStoreTest, TheWriteObserverSeesEveryWriteInOrder) {
    PrefsStore store = PrefsStore::InMemory();
    std::vector<std::string> seen;
    // The key arrives as a view, so it is copied into a string to be kept after the call.
    store.SetWriteObserver([&](std::string_view key) { seen.emplace_back(key); });
    store.SetInt("a", 1);
    store.SetString("b", "x");
    // AddInt reads and then writes, but the observer must hear of it once.
    store.AddInt("c", 1);
    store.SetInt("a", 1);  // unchanged values are still writes the game made
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));
}

}  // namespace
