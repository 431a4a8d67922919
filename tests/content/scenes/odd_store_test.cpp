// A store a player (or a bad tool) has edited by hand: balances below zero, levels at the int32
// limit, a unit class nobody ships in a slot, a language the catalogue lacks, a value stored as
// the wrong kind. Every screen is built from it (the battle in the stored mode, in Classic and in
// Arena, each then played on for half a minute), every button is clicked in a fixed order with
// frames between, and the store is saved. The suite runs under AddressSanitizer and
// UndefinedBehaviorSanitizer in scripts/test, so an overflow or a bad index anywhere in that walk
// fails it. Afterwards the file must still load, and no click may take gold or gems below zero,
// nor lower still where the edit left them below zero.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/scenes/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_file_format.h"
#include "engine/prefs/prefs_store.h"
#include "engine/purchase/purchase_service.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/data/global_stats.h"
#include "game/menus/scenes_manager.h"
#include "tests/engine/prefs/temp_dir.h"

namespace content::testing {
namespace {

using StoredValue = std::variant<int32_t, float, const char*>;

struct OddValue {
    const char* key;
    StoredValue value;
};

struct OddStore {
    const char* name;
    std::vector<OddValue> values;
};

// Each store is an existing player's ("FirstLaunch" 1, so nothing is rewritten on start) with
// the odd values on top.
const OddStore kOddStores[] = {
    {"EverythingOddAtOnce",
     {{"Gold", -500},
      {"Gems", -3},
      {"PlayerLvl", 2000000000},
      {"PlayerXP", INT_MAX},
      {"Slot1", "Warrior"},
      {"Slot2", "Dragon"},
      {"Language", "de"},
      {"MaxWave", INT_MAX},
      {"CurrentLevel", -7},
      {"MaxLevel", 3},
      {"Warrior", INT_MAX},
      {"Knight", INT_MAX},
      {"Archer", -1}}},
    {"NegativeBalancesAndFreeKinds", {{"Gold", INT_MIN}, {"Gems", INT_MIN}, {"Thief", 0}, {"Archer", 0}}},
    {"LevelsAtTheTop",
     {{"Gold", INT_MAX},
      {"Gems", INT_MAX},
      {"PlayerLvl", INT_MAX},
      {"CurrentLevel", INT_MAX},
      {"MaxLevel", INT_MAX},
      {"MaxWave", INT_MAX},
      {"Warrior", INT_MAX - 1},
      {"Dark Knight", INT_MAX},
      {"StatsGoldEarned", INT_MAX},
      {"StatsKilled", INT_MAX}}},
    {"LevelsBelowZero",
     {{"PlayerLvl", -1}, {"CurrentLevel", INT_MIN}, {"MaxLevel", INT_MIN}, {"MaxWave", -5}, {"Warrior", -3},
      {"Gems", 5}}},
    {"SlotsOfNoKnownKind",
     {{"Slot1", ""}, {"Slot2", "Dragon"}, {"Slot3", "warrior"}, {"Slot4", "Dark  Knight"},
      {"Slot5", "\xd0\x94\xd1\x80\xd0\xb0\xd0\xba\xd0\xbe\xd0\xbd"}, {"Slot6", "Warrior"}}},
    // A reader asking for the other kind gets the kind's zero.
    {"ValuesOfTheWrongKind",
     {{"Gold", "lots"}, {"Gems", 1.5f}, {"Slot1", 7}, {"Language", 2}, {"Sound", "on"}, {"PlayerLvl", "1"},
      {"CurrentLevel", 2.0f}}},
};

struct Balances {
    int32_t gold;
    int32_t gems;
};

Balances ReadBalances(const engine::PrefsStore& store) { return {store.GetInt("Gold"), store.GetInt("Gems")}; }

void Write(engine::PrefsStore& store, const OddValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v.value)) {
        store.SetInt(v.key, *i);
    } else if (const auto* f = std::get_if<float>(&v.value)) {
        store.SetFloat(v.key, *f);
    } else {
        store.SetString(v.key, std::get<const char*>(v.value));
    }
}

void CollectButtons(engine::GameObject& o, std::vector<engine::Ref<engine::ui::Button>>& out) {
    if (auto* button = o.GetComponent<engine::ui::Button>()) out.emplace_back(button);
    for (engine::GameObject* child : o.transform().children()) CollectButtons(*child, out);
}

struct Visit {
    const char* what;
    int scene;
    std::optional<int32_t> game_mode;  // written just before the visit; none: as the store holds it
};

const Visit kVisits[] = {
    {"battle in the stored mode", game::kBattleScene, std::nullopt},
    {"menu", game::kMenuScene, std::nullopt},
    {"battle in Classic mode", game::kBattleScene, 0},
    {"battle in Arena mode", game::kBattleScene, 1},
    {"inventory", game::kInventoryScene, std::nullopt},
    {"guild", game::kGuildScene, std::nullopt},
    {"statistics", game::kStatsScene, std::nullopt},
    {"donation", game::kDonationScene, std::nullopt},
};

class OddStoreTest : public ::testing::TestWithParam<OddStore> {
protected:
    static constexpr int kFramesAfterLoad = 30;
    // Long enough for the fade before a scene change to finish and the next scene to load.
    static constexpr int kFramesAfterClick = 90;
    // The second pass reaches buttons that the first pass revealed (a sheet, a panel).
    static constexpr int kPasses = 2;

    void SetUp() override {
        game::GlobalStats::ClearStatistics();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        const auto error = game::UnitDataRegistry::Shipped().LoadShipped();
        ASSERT_FALSE(error.has_value()) << error->Line();

        engine::PrefsStore edited = engine::OpenPrefsFolder(dir_.path());
        edited.SetInt("FirstLaunch", 1);
        for (const OddValue& v : GetParam().values) Write(edited, v);
        ASSERT_TRUE(edited.Flush()) << edited.LastFlushError();
    }
    void TearDown() override {
        game::GlobalStats::ClearStatistics();
        engine::SetPurchaseService(nullptr);
        engine::Time::SetTimeScale(1);
        engine::Log::SetEcho(true);
    }

    // Clicks every button of scene `index` in tree order, `kPasses` times over. A click that
    // leads to another screen is followed there, and then the scene under test is built again.
    void ClickEveryButton(engine::Engine& eng, engine::PrefsStore& store, int index) {
        const auto load = [&] {
            eng.scenes().LoadSceneNow(index);
            eng.Advance(kFramesAfterLoad);
        };
        load();
        const std::string scene_name = eng.scenes().activeScene()->name();
        for (int pass = 0; pass < kPasses; ++pass) {
            for (size_t i = 0;; ++i) {
                std::vector<engine::Ref<engine::ui::Button>> buttons;
                for (engine::GameObject* root : eng.scenes().activeScene()->roots()) CollectButtons(*root, buttons);
                if (i >= buttons.size()) break;
                engine::ui::Button* button = buttons[i].get();
                if (!button) continue;
                const std::string name = button->gameObject().name();
                // Every scene makes its own scene flow object (the menu music may outlive a load).
                game::ScenesManager* flow = game::ScenesManager::scenes_manager.get();
                const engine::Ref<engine::GameObject> scene_marker(flow ? &flow->gameObject() : nullptr);

                const Balances before = ReadBalances(store);
                button->Click();
                const bool marked = scene_marker.get() != nullptr;
                for (int f = 0; f < kFramesAfterClick && (!marked || scene_marker.get()); ++f) eng.Advance(1);
                const Balances after = ReadBalances(store);
                EXPECT_GE(after.gold, std::min(before.gold, 0)) << scene_name << ": " << name << " took gold below 0";
                EXPECT_GE(after.gems, std::min(before.gems, 0)) << scene_name << ": " << name << " took gems below 0";

                if ((marked && !scene_marker.get()) || eng.scenes().activeIndex() != index) {
                    eng.Advance(kFramesAfterLoad);  // the other screen runs a while, then back
                    load();
                }
            }
        }
    }

    // After the clicks, the battle runs on by itself for a while (enemies come, fight and die,
    // allies that were summoned strike back) with its unit cards and lanes tapped now and then,
    // and the same balance rule holds throughout.
    void PlayOn(engine::Engine& eng, engine::PrefsStore& store, const char* what) {
        if (eng.scenes().activeIndex() != game::kBattleScene) eng.scenes().LoadSceneNow(game::kBattleScene);
        const Balances before = ReadBalances(store);
        for (int second = 0; second < kBattleSeconds; ++second) {
            for (const char* name : {"Slot1", "SpawnBtn1", "ManaButton"}) {
                if (engine::GameObject* o = eng.scenes().activeScene()->Find(name))
                    if (auto* button = o->GetComponent<engine::ui::Button>()) button->Click();
            }
            eng.Advance(60);
        }
        const Balances after = ReadBalances(store);
        EXPECT_GE(after.gold, std::min(before.gold, 0)) << what;
        EXPECT_GE(after.gems, std::min(before.gems, 0)) << what;
    }

    static constexpr int kBattleSeconds = 30;

    lanebound_test::TempDir dir_;
};

TEST_P(OddStoreTest, EveryScreenStartsPlaysAndSavesAndTheStoreStillLoads) {
    Balances start{};
    {
        engine::PrefsStore store = engine::OpenPrefsFolder(dir_.path());
        ASSERT_EQ(store.LoadProblem(), engine::PrefsProblem::None) << store.LoadReason();
        start = ReadBalances(store);
        engine::ScopedCurrentPrefs scoped(store);
        engine::HeadlessPlatform platform;
        engine::Engine eng(platform, &store);
        content::RegisterScenes(eng.scenes());
        for (const Visit& visit : kVisits) {
            SCOPED_TRACE(visit.what);
            // The menu's mode buttons leave whichever mode they clicked last, so the battle is
            // also fought once in each mode on purpose; an odd stored mode gets the first visit.
            if (visit.game_mode) store.SetInt("GameMode", *visit.game_mode);
            ClickEveryButton(eng, store, visit.scene);
            if (visit.scene == game::kBattleScene) PlayOn(eng, store, visit.what);
        }
        ASSERT_TRUE(store.Flush()) << store.LastFlushError();
    }

    const engine::PrefsStore reopened = engine::OpenPrefsFolder(dir_.path());
    EXPECT_EQ(reopened.LoadProblem(), engine::PrefsProblem::None) << reopened.LoadReason();
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("FirstLaunch"), 1) << "the edited store must not count as a first launch";
    const Balances end = ReadBalances(reopened);
    EXPECT_GE(end.gold, std::min(start.gold, 0));
    EXPECT_GE(end.gems, std::min(start.gems, 0));
}

// A profile the game must not write: left by a newer version, one the player may not read, a
// FIFO in its place, or one another copy of the game is playing on. The real game starts on it
// and plays the menu and a battle; it runs from an empty store, says so in one line at the start
// and one at the end, and the profile is exactly as it was. Each game runs in a child process,
// so the unreadable case can give up root (which reads everything).
struct UnusableProfile {
    const char* name;
    std::function<void(const std::filesystem::path& prefs)> make;
    bool as_player;  // played by an ordinary user rather than root
    bool held;       // this test process holds the profile while the game plays
};

std::string SealedFile(std::string body) {
    char trailer[16];
    std::snprintf(trailer, sizeof trailer, "end %08x\n", engine::PrefsChecksum(body));
    return body + trailer;
}

const UnusableProfile kUnusableProfiles[] = {
    {"newer version",
     [](const std::filesystem::path& p) { lanebound_test::WriteFileBytes(p, SealedFile("lanebound-prefs 2\ni Gold 9\n")); },
     false, false},
    {"unreadable",
     [](const std::filesystem::path& p) {
         lanebound_test::WriteFileBytes(p, SealedFile("lanebound-prefs 1\ni FirstLaunch 1\ni Gold 9\n"));
         std::filesystem::permissions(p, std::filesystem::perms::none);
     },
     true, false},
    {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false, false},
    {"in use",
     [](const std::filesystem::path& p) {
         lanebound_test::WriteFileBytes(p, SealedFile("lanebound-prefs 1\ni FirstLaunch 1\ni Gold 9\n"));
     },
     false, true},
};

// What stands at `path`: its kind, and its bytes when it is a file.
std::string Standing(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    std::string shot = std::to_string(static_cast<int>(status.type())) + " " +
                       std::to_string(static_cast<unsigned>(status.permissions()));
    if (std::filesystem::is_regular_file(status)) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
        shot += " " + lanebound_test::ReadFileBytes(path);
        std::filesystem::permissions(path, status.permissions());
    }
    return shot;
}

enum ChildFault { kChildOk = 0, kNoPlayer = 10, kSaved = 11, kNoGame = 12 };

[[noreturn]] void PlayOnUnusable(const std::filesystem::path& dir, bool as_player, const std::string& err_file) {
    if (!std::freopen(err_file.c_str(), "w", stderr)) _exit(kNoGame);
    if (as_player && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(kNoPlayer);
    engine::Log::SetEcho(false);
    {
        engine::PrefsStore store = engine::OpenPrefsFolder(dir);
        {
            engine::HeadlessPlatform platform;
            engine::Engine eng(platform, &store);
            content::RegisterScenes(eng.scenes());
            eng.scenes().LoadSceneNow(game::kMenuScene);
            eng.Advance(60);
            eng.scenes().LoadSceneNow(game::kBattleScene);
            for (int second = 0; second < 10; ++second) {
                for (const char* name : {"Slot1", "SpawnBtn1", "ManaButton"})
                    if (engine::GameObject* o = eng.scenes().activeScene()->Find(name))
                        if (auto* button = o->GetComponent<engine::ui::Button>()) button->Click();
                eng.Advance(60);
            }
            if (!eng.scenes().activeScene()) _exit(kNoGame);
        }
        // Something this run must lose, whatever the battle happened to write.
        store.AddInt("StatsKilled", 1);
        if (store.Flush()) _exit(kSaved);
        store.ReportUnsaved();
    }
    std::fflush(stderr);
    _exit(kChildOk);
}

TEST(UnusableProfileTest, TheGamePlaysOnAProfileItMustNotWriteAndLeavesItAsItWas) {
    const auto error = game::UnitDataRegistry::Shipped().LoadShipped();
    ASSERT_FALSE(error.has_value()) << error->Line();
    for (const UnusableProfile& c : kUnusableProfiles) {
        SCOPED_TRACE(c.name);
        lanebound_test::TempDir dir;
        lanebound_test::TempDir scratch;
        std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
        c.make(dir.prefs_file());
        std::optional<engine::PrefsStore> holder;
        if (c.held) holder.emplace(engine::OpenPrefsFolder(dir.path()));
        const std::string before = Standing(dir.prefs_file());

        const std::string err_file = (scratch.path() / "stderr").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayOnUnusable(dir.path(), c.as_player, err_file);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the game died on signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), kChildOk) << "10 no player, 11 it saved, 12 no game";

        const std::string err = lanebound_test::ReadFileBytes(err_file);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
        EXPECT_NE(err.find("this run's progress will not be saved\n"), std::string::npos) << err;
        EXPECT_NE(err.find(" of this run not saved ("), std::string::npos) << err;
        EXPECT_EQ(Standing(dir.prefs_file()), before);
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename() != "prefs" && entry.path().filename() != "prefs.lock")
                others.push_back(entry.path().filename().string());
        EXPECT_EQ(others, std::vector<std::string>{}) << "nothing set aside, no temporary";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, OddStoreTest, ::testing::ValuesIn(kOddStores),
                         [](const ::testing::TestParamInfo<OddStore>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content::testing
