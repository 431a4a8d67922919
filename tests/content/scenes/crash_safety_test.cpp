// The real game, killed without warning. A child process plays the real scenes on the headless
// backend with a file-backed store, clicking buttons at random from a seed (guild purchases and
// upgrades, slot changes, settings, screen changes, battles when it reaches one); the parent
// sends SIGKILL at a random moment, then opens the store and checks that it is one consistent
// state. Each child starts from what the previous one left, so the states build on each other,
// and the first child starts on an empty store so a kill can land inside the first launch.
//
// Consistent means: the file loads without being moved aside; the first launch is all there or
// not at all; every slot is empty or names a known unit class; and the money adds up. The child
// can get gold and gems only from battles (both balance and statistic rise in one step), spend
// gold only on unlocks and gems only on upgrades (the desktop's store sells nothing and the debug
// grant is never clicked), so "gold earned" minus "gold" is exactly the price of the kinds
// unlocked, and "gems collected" minus "gems" is exactly what their levels cost.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes/guild_scene.h"
#include "content/scenes/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/data/global_stats.h"
#include "game/menus/guild_manager.h"
#include "game/menus/scenes_manager.h"
#include "tests/engine/prefs/temp_dir.h"

namespace content::testing {
namespace {

using engine::PrefsProblem;
using engine::PrefsStore;

constexpr int kChildSawDamage = 3;
constexpr int kKills = 24;
// Past the start-up of a child (the art is made once, in the parent, before the first fork);
// a child that fights lives longer, since a battle takes thousands of frames to pay anything.
constexpr int kLongestLifeMs = 500;
constexpr int kLongestFightingLifeMs = 1500;
constexpr int kLongestFight = 6000;  // frames
// Balances as if won in earlier battles: enough for many unlocks and upgrades.
constexpr int32_t kStartingGold = 60000;
constexpr int32_t kStartingGems = 60;
// The debug grant adds gold and gems outside the ledger; it has tests of its own.
constexpr std::string_view kNeverClicked = "BtnCheat";

void CollectClickable(engine::GameObject& o, std::vector<engine::ui::Button*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* button = o.GetComponent<engine::ui::Button>();
        button && button->isActiveAndEnabled() && button->interactable && o.name() != kNeverClicked)
        out.push_back(button);
    for (engine::GameObject* child : o.transform().children()) CollectClickable(*child, out);
}

// The battle controls a player uses to fight: unit cards, lane buttons and the mana boost.
bool FightsWith(const engine::ui::Button& button) {
    const std::string& name = button.gameObject().name();
    return name.starts_with("Slot") || name.starts_with("SpawnBtn") || name == "ManaButton";
}

// Runs in the forked child until it is killed: no gtest, no destructors, only _exit. A child
// that starts in the battle fights for `fighting_frames` before it clicks anything else, so
// kills land in the middle of fights, at their ends and on the way out through the menu.
// With `ready_fd`, the child first signs the profile as its own ("CopySeed", its seed), saves
// if it may, and writes one byte there: a second copy of the game is then started.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, uint64_t seed, int first_scene,
                                  int fighting_frames, int ready_fd = -1) {
    PrefsStore store = engine::OpenPrefsFolder(dir);
    if (store.LoadProblem() != PrefsProblem::None) _exit(kChildSawDamage);
    if (ready_fd >= 0) {
        store.SetInt("CopySeed", static_cast<int32_t>(seed));
        store.Flush();
        const char ready = 1;
        if (::write(ready_fd, &ready, 1) != 1) _exit(kChildSawDamage);
        ::close(ready_fd);
    }
    engine::ScopedCurrentPrefs scoped(store);
    engine::Random::Seed(seed);
    std::mt19937_64 clicks(seed);
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, &store);
    content::RegisterScenes(eng.scenes());
    eng.scenes().LoadSceneNow(first_scene);
    for (int frame = 0;;) {
        const int frames = static_cast<int>(clicks() % 12) + 1;
        eng.Advance(frames);
        frame += frames;
        std::vector<engine::ui::Button*> buttons;
        for (engine::GameObject* root : eng.scenes().activeScene()->roots()) CollectClickable(*root, buttons);
        if (frame < fighting_frames) std::erase_if(buttons, [](const auto* b) { return !FightsWith(*b); });
        if (!buttons.empty()) buttons[clicks() % buttons.size()]->Click();
    }
}

// Gems an upgrade path to `level` cost: level 1 to 2 costs 1, 2 to 3 costs 2, and so on.
int64_t GemsSpentToReach(int32_t level) {
    return level <= 1 ? 0 : static_cast<int64_t>(level) * (level - 1) / 2;
}

void ExpectConsistent(const PrefsStore& store) {
    const auto& known = game::UnitDataRegistry::Shipped();
    for (int n = 1; n <= 6; ++n) {
        const std::string slot = store.GetString("Slot" + std::to_string(n));
        EXPECT_TRUE(slot.empty() || known.FindUnitData(slot)) << "Slot" << n << " holds \"" << slot << "\"";
    }

    if (store.GetInt("FirstLaunch") == 0) {
        // Killed before the first launch was saved: none of it may be there.
        EXPECT_EQ(store.GetInt("StatsUnitsUnlocked"), 0);
        EXPECT_EQ(store.GetInt("Warrior"), 0);
        EXPECT_EQ(store.GetString("Slot1"), "");
        return;
    }
    EXPECT_GE(store.GetInt("PlayerLvl"), 1);
    EXPECT_GE(store.GetInt("Warrior"), 1);
    const std::string language = store.GetString("Language");
    EXPECT_TRUE(language == "en" || language == "ru") << language;
    bool any_slot = false;
    for (int n = 1; n <= 6; ++n) any_slot = any_slot || !store.GetString("Slot" + std::to_string(n)).empty();
    EXPECT_TRUE(any_slot) << "every slot is empty";

    int64_t gold_spent = 0;
    int64_t gems_spent = 0;
    int32_t unlocked = 1;  // the Warrior, owned from the first launch
    for (std::string_view kind : content::GuildUnitClasses()) {
        const int32_t level = store.GetInt(kind);
        EXPECT_GE(level, 0) << kind;
        if (level <= 0) continue;
        gems_spent += GemsSpentToReach(level);
        if (kind == "Warrior") continue;
        gold_spent += game::GuildManager::GetUnitGoldCost(kind);
        ++unlocked;
    }
    const int32_t gold = store.GetInt("Gold");
    const int32_t gems = store.GetInt("Gems");
    EXPECT_GE(gold, 0);
    EXPECT_GE(gems, 0);
    EXPECT_GE(store.GetInt("StatsGoldEarned"), gold) << "gold without its statistics";
    EXPECT_GE(store.GetInt("StatsGemsCollected"), gems) << "gems without their statistics";
    EXPECT_EQ(store.GetInt("StatsGoldEarned") - int64_t{gold}, gold_spent) << "gold and unlocks disagree";
    EXPECT_EQ(store.GetInt("StatsGemsCollected") - int64_t{gems}, gems_spent) << "gems and levels disagree";
    EXPECT_EQ(store.GetInt("StatsUnitsUnlocked"), unlocked) << "unlock count and owned kinds disagree";
}

bool HasMovedAsideFile(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.corrupt-")) return true;
    return false;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GlobalStats::ClearStatistics();
        engine::Log::SetEcho(false);
        const auto error = game::UnitDataRegistry::Shipped().LoadShipped();
        ASSERT_FALSE(error.has_value()) << error->Line();
        // Builds every scene once so the art and sounds are made here, before the forks, and
        // each child is playing within milliseconds of its start.
        PrefsStore scratch = PrefsStore::InMemory();
        engine::ScopedCurrentPrefs scoped(scratch);
        engine::HeadlessPlatform platform;
        engine::Engine eng(platform, &scratch);
        content::RegisterScenes(eng.scenes());
        for (int index = game::kMenuScene; index <= game::kDonationScene; ++index) {
            eng.scenes().LoadSceneNow(index);
            eng.Advance(1);
        }
    }
    void TearDown() override {
        game::GlobalStats::ClearStatistics();
        engine::Log::SetEcho(true);
    }

    lanebound_test::TempDir dir_;
};

TEST_F(CrashSafetyTest, AGameKilledAtAnyMomentLeavesAConsistentStore) {
    {
        PrefsStore earned = engine::OpenPrefsFolder(dir_.path());
        earned.SetInt("Gold", kStartingGold);
        earned.SetInt("StatsGoldEarned", kStartingGold);
        earned.SetInt("Gems", kStartingGems);
        earned.SetInt("StatsGemsCollected", kStartingGems);
        ASSERT_TRUE(earned.Flush());
    }
    std::mt19937 timing(std::random_device{}());
    std::uniform_int_distribution<int> life_ms(0, kLongestLifeMs);
    std::uniform_int_distribution<int> fighting_life_ms(0, kLongestFightingLifeMs);
    std::uniform_int_distribution<int> fight_frames(0, kLongestFight);
    int32_t last_unlocked = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const uint64_t seed = 1000 + static_cast<uint64_t>(kill);
        // Every other child after the first starts in the battle.
        const bool fights = kill % 2 == 1;
        const int life = fights ? fighting_life_ms(timing) : life_ms(timing);
        const int fight = fights ? fight_frames(timing) : 0;
        SCOPED_TRACE("kill " + std::to_string(kill) + ", click seed " + std::to_string(seed) + ", after " +
                     std::to_string(life) + " ms" + (fights ? ", fighting " + std::to_string(fight) + " frames" : ""));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilKilled(dir_.path(), seed, fights ? game::kBattleScene : game::kMenuScene, fight);

        std::this_thread::sleep_for(std::chrono::milliseconds(life));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == kChildSawDamage)
            << "the child found the store damaged when it started";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself (a crash or a sanitizer report): status " << status;

        const PrefsStore store = engine::OpenPrefsFolder(dir_.path());
        ASSERT_EQ(store.LoadProblem(), PrefsProblem::None) << store.LoadReason();
        ASSERT_FALSE(HasMovedAsideFile(dir_.path()));
        ExpectConsistent(store);
        if (HasFailure()) return;
        EXPECT_GE(store.GetInt("StatsUnitsUnlocked"), last_unlocked) << "an unlock was lost";
        last_unlocked = store.GetInt("StatsUnitsUnlocked");
    }
    // The walk must have reached the store at all, or the checks above prove nothing.
    EXPECT_EQ(engine::OpenPrefsFolder(dir_.path()).GetInt("FirstLaunch"), 1);
}

// Two copies of the game on one profile at once, each signing it as it starts: the first is the
// profile's writer and the second never saves, so the profile stays the first one's, consistent,
// however long the second plays on after the first was killed.
TEST_F(CrashSafetyTest, TwoGamesOnOneProfileNeverOverwriteEachOther) {
    std::mt19937 timing(std::random_device{}());
    std::uniform_int_distribution<int> life_ms(50, kLongestLifeMs);
    int32_t last_unlocked = 0;
    for (int round = 0; round < 6; ++round) {
        const uint64_t first_seed = 2000 + 2 * static_cast<uint64_t>(round);
        const int life = life_ms(timing);
        SCOPED_TRACE("round " + std::to_string(round) + ", after " + std::to_string(life) + " ms");
        pid_t children[2] = {-1, -1};
        for (int copy = 0; copy < 2; ++copy) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            children[copy] = ::fork();
            ASSERT_GE(children[copy], 0);
            if (children[copy] == 0) {
                ::close(ready[0]);
                PlayUntilKilled(dir_.path(), first_seed + static_cast<uint64_t>(copy),
                                copy == 0 ? game::kMenuScene : game::kGuildScene, 0, ready[1]);
            }
            ::close(ready[1]);
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "copy " << copy << " did not start";
            ::close(ready[0]);
        }
        // The first copy goes at once and the second plays on: whatever the second saved would
        // be the last word on the profile.
        for (const pid_t child : children) {
            if (child == children[1]) std::this_thread::sleep_for(std::chrono::milliseconds(life));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        }

        const PrefsStore store = engine::OpenPrefsFolder(dir_.path());
        ASSERT_EQ(store.LoadProblem(), PrefsProblem::None) << store.LoadReason();
        ASSERT_FALSE(HasMovedAsideFile(dir_.path()));
        EXPECT_EQ(store.GetInt("CopySeed"), static_cast<int32_t>(first_seed)) << "the second copy saved";
        ExpectConsistent(store);
        if (HasFailure()) return;
        EXPECT_GE(store.GetInt("StatsUnitsUnlocked"), last_unlocked) << "an unlock was lost";
        last_unlocked = store.GetInt("StatsUnitsUnlocked");
    }
}

}  // namespace
}  // namespace content::testing
