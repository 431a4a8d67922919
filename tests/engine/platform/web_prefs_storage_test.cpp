// The browser's preferences storage behind the store, over a fake page storage with a quota:
// saves are all or nothing, an unreadable value is kept aside whole, a full quota keeps the last
// good save, and a tab that is not the writer never changes what is stored.
#include <map>
#include <set>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/web/web_prefs_storage.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

// A page's localStorage: counted in bytes of keys and values, as a browser's quota counts.
struct FakeStorage {
    std::map<std::string, std::string, std::less<>> items;
    size_t quota = 1 << 20;
    bool available = true;
    bool writer = true;
    bool refuse = false;  // every call fails as a security error would
    std::string stamp = "20270103-071500";
    int sets = 0;       // calls of Set so far
    int failSetAt = 0;  // the Set with this number (from 1) fails as refused

    size_t used() const {
        size_t n = 0;
        for (const auto& [k, v] : items) n += k.size() + v.size();
        return n;
    }
};

class FakeArea final : public WebPrefsArea {
public:
    explicit FakeArea(FakeStorage& s) : s_(s) {}
    bool Available() const override { return s_.available; }
    Outcome Get(std::string_view key, std::string& bytes) override {
        if (s_.refuse) return Outcome::Failed;
        const auto it = s_.items.find(key);
        if (it == s_.items.end()) return Outcome::Missing;
        bytes = it->second;
        return Outcome::Done;
    }
    Outcome Set(std::string_view key, std::string_view bytes) override {
        ++s_.sets;
        if (s_.refuse || s_.sets == s_.failSetAt) return Outcome::Failed;
        const auto it = s_.items.find(key);
        const size_t replaced = it == s_.items.end() ? 0 : key.size() + it->second.size();
        if (s_.used() - replaced + key.size() + bytes.size() > s_.quota) return Outcome::Full;
        s_.items[std::string(key)] = std::string(bytes);
        return Outcome::Done;
    }
    void Remove(std::string_view key) override {
        if (const auto it = s_.items.find(key); it != s_.items.end()) s_.items.erase(it);
    }
    std::string Timestamp() const override { return s_.stamp; }
    bool IsWriter() const override { return s_.writer; }

private:
    FakeStorage& s_;
};

PrefsStore Open(FakeStorage& s) { return PrefsStore::Open(std::make_unique<WebPrefsStorage>(std::make_unique<FakeArea>(s))); }

const std::string kPointer = WebPrefsStorage::kPointerKey;

// The profile the pointer names, as the desktop would have written it.
std::string Live(const FakeStorage& s) {
    const auto pointer = s.items.find(kPointer);
    if (pointer == s.items.end()) return {};
    const auto profile = s.items.find(pointer->second);
    return profile == s.items.end() ? std::string() : profile->second;
}

FakeStorage WithProgress(int gold) {
    FakeStorage s;
    PrefsStore store = Open(s);
    store.SetInt("Gold", gold);
    store.SetString("Language", "ru");
    store.SetString("Имя", "Тёмный рыцарь");
    EXPECT_TRUE(store.Flush());
    return s;
}

TEST(WebPrefsStorageTest, ProgressComesBackInTheDesktopsFormatWithOneCopyStored) {
    FakeStorage s = WithProgress(1500);
    for (int gold : {1600, 1700, 1800}) {
        PrefsStore store = Open(s);
        ASSERT_EQ(store.LoadProblem(), PrefsProblem::None);
        EXPECT_EQ(store.GetInt("Gold"), gold - 100);
        EXPECT_EQ(store.GetString("Имя"), "Тёмный рыцарь");
        store.SetInt("Gold", gold);
        ASSERT_TRUE(store.Flush());
        // The pointer and one profile: the old copy goes once the pointer has left it.
        EXPECT_EQ(s.items.size(), 2u);
    }
    const PrefsDecodeResult decoded = DecodePrefsFile(Live(s));
    ASSERT_EQ(decoded.problem, PrefsProblem::None);
    EXPECT_EQ(Live(s), EncodePrefsFile(decoded.entries));
    EXPECT_EQ(std::get<int32_t>(decoded.entries.at("Gold")), 1800);
}

TEST(WebPrefsStorageTest, AFullQuotaKeepsTheLastGoodSaveUntilThereIsRoom) {
    FakeStorage s = WithProgress(1500);
    const auto before = s.items;
    PrefsStore store = Open(s);
    store.SetString("Journal", std::string(4000, 'x'));
    s.quota = s.used() + 1000;  // the new profile fits only once the old one is gone
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(store.LastFlushError().find("full"), std::string::npos) << store.LastFlushError();
    EXPECT_EQ(s.items, before);
    EXPECT_TRUE(store.IsDirty());

    // Reopened now (the tab closed), the last good save is what the player has.
    EXPECT_EQ(Open(s).GetInt("Gold"), 1500);

    // Room again: the pending change is saved by the next frame's flush.
    s.quota = 1 << 20;
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Open(s).GetString("Journal").size(), 4000u);
}

TEST(WebPrefsStorageTest, AStaleSpareCopyOrAFailedSwitchNeverCostsTheLiveProfile) {
    // A tab closed between writing the spare key and switching the pointer left a copy there.
    FakeStorage s = WithProgress(1500);
    const std::string live = s.items.at(kPointer);
    const std::string spare = live == WebPrefsStorage::kSlotKeys[0] ? WebPrefsStorage::kSlotKeys[1] : WebPrefsStorage::kSlotKeys[0];
    s.items[spare] = std::string(3000, '?');
    {
        PrefsStore store = Open(s);
        store.SetInt("Gold", 1600);
        s.quota = s.used();  // room only where the stale copy is
        EXPECT_TRUE(store.Flush()) << store.LastFlushError();
        EXPECT_EQ(Open(s).GetInt("Gold"), 1600);
        EXPECT_EQ(s.items.size(), 2u);
    }

    // The new profile is written but the pointer cannot be switched to it: the copy is dropped
    // again and the pointer still names the old, complete profile.
    s.quota = 1 << 20;
    const auto before = s.items;
    PrefsStore store = Open(s);
    store.SetInt("Gold", 1700);
    s.failSetAt = s.sets + 2;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(s.items, before);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Open(s).GetInt("Gold"), 1700);
}

// Each way a stored value can be unusable: the game starts as on first launch, what was stored is
// kept whole under keys of its own (a damaged pointer's profiles too, which the next saves would
// otherwise write over), and the next save leaves a readable profile behind.
TEST(WebPrefsStorageTest, AnUnreadableValueIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* what;
        std::string key;     // the key damaged
        std::string value;
        PrefsProblem problem;
    };
    const std::string slotA = WebPrefsStorage::kSlotKeys[0];
    const Case cases[] = {
        {"profile overwritten", slotA, "not a profile at all", PrefsProblem::Corrupted},
        {"profile cut short", slotA, "lanebound-prefs 1\ni Gold 15", PrefsProblem::Truncated},
        {"pointer names nothing of ours", kPointer, "lanebound.prefs.zzz", PrefsProblem::Corrupted},
        {"pointer names a missing profile", kPointer, WebPrefsStorage::kSlotKeys[1], PrefsProblem::Corrupted},
    };
    const std::string earlier = "lanebound.prefs.corrupt-20270103-071500";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStorage s = WithProgress(1500);
        ASSERT_EQ(s.items.at(kPointer), slotA);
        const std::string profile = s.items.at(slotA);
        s.items[c.key] = c.value;
        s.items[earlier] = "damaged earlier the same second";

        PrefsStore store = Open(s);
        EXPECT_EQ(store.LoadProblem(), c.problem) << store.LoadReason();
        EXPECT_EQ(store.KeyCount(), 0u);
        std::multiset<std::string> kept;
        for (const auto& [key, value] : s.items)
            if (key.starts_with(WebPrefsStorage::kAsidePrefix) && key != earlier) kept.insert(value);
        const bool pointer = c.key == kPointer;
        const std::multiset<std::string> expected =
            pointer ? std::multiset<std::string>{profile, c.value} : std::multiset<std::string>{c.value};
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(s.items.at(earlier), "damaged earlier the same second");
        ASSERT_TRUE(s.items.contains(store.MovedAsidePath())) << store.MovedAsidePath();
        EXPECT_EQ(s.items.at(store.MovedAsidePath()), pointer ? profile : c.value);
        EXPECT_EQ(store.MovedAsidePath(), earlier + "-2");

        store.SetInt("FirstLaunch", 1);
        ASSERT_TRUE(store.Flush()) << store.LastFlushError();
        const PrefsStore again = Open(s);
        EXPECT_EQ(again.LoadProblem(), PrefsProblem::None);
        EXPECT_EQ(again.GetInt("FirstLaunch"), 1);
    }
}

TEST(WebPrefsStorageTest, AValueThatCannotBeKeptAsideIsLeftAloneAndNothingIsSaved) {
    FakeStorage s = WithProgress(1500);
    s.items[s.items.at(kPointer)] = std::string(2000, '#');
    s.quota = s.used();  // no room for a copy under another key
    const auto before = s.items;
    PrefsStore store = Open(s);
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_TRUE(store.MovedAsidePath().empty());
    store.SetInt("Gold", 1);
    s.quota = 1 << 20;
    store.Flush();
    EXPECT_EQ(s.items, before);
}

// A second tab of the game reads the first tab's progress and never changes what is stored,
// not even a value it cannot read.
TEST(WebPrefsStorageTest, ATabThatIsNotTheWriterChangesNothing) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged profile" : "good profile");
        FakeStorage s = WithProgress(1500);
        if (damaged) s.items[s.items.at(kPointer)] = "garbage";
        s.writer = false;
        const auto before = s.items;
        const int setsBefore = s.sets;

        PrefsStore store = Open(s);
        EXPECT_EQ(store.GetInt("Gold"), damaged ? 0 : 1500);
        store.SetInt("Gold", 99);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(s.items, before);
        EXPECT_EQ(s.sets, setsBefore);
        WebPrefsStorage storage(std::make_unique<FakeArea>(s));
        EXPECT_FALSE(storage.MayWrite());
        EXPECT_EQ(storage.WhyNotWritable(), "in use by the game in another tab");
    }
}

TEST(WebPrefsStorageTest, StorageTurnedOffOrRefusingRunsWithoutProgressAndWithoutHarm) {
    FakeStorage off;
    off.available = false;
    PrefsStore store = Open(off);
    EXPECT_EQ(store.LoadProblem(), PrefsProblem::IoError);
    store.SetInt("Gold", 5);
    EXPECT_EQ(store.GetInt("Gold"), 5);

    // Reading refused (a security error): nothing is taken for corrupt and nothing is moved.
    FakeStorage refusing = WithProgress(1500);
    refusing.refuse = true;
    const auto before = refusing.items;
    PrefsStore refused = Open(refusing);
    EXPECT_EQ(refused.LoadProblem(), PrefsProblem::IoError);
    refused.SetInt("Gold", 7);
    EXPECT_FALSE(refused.Flush());
    EXPECT_EQ(refusing.items, before);
}

}  // namespace
}  // namespace engine
