// Random taps, drags and multi-finger touches over every screen, from odd starting profiles. The
// suite runs under AddressSanitizer and UndefinedBehaviorSanitizer, so any bad access the chaos
// provokes ends it; on top of that no balance may go below zero (or below where a hand-edited
// file started it), every store must load again from its file, and the chaos itself must keep
// its promises: every screen gets time, the gestures come at the asked rate, no finger stays down.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/scene_registry.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/file_prefs_storage.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "tools/sim/input_chaos.h"
#include "tools/sim/input_chaos_run.h"
#include "tests/engine/prefs/temp_dir.h"

namespace game::sim {
namespace {

std::string Faults(const ChaosReport& r) {
    std::string all;
    for (const std::string& f : r.faults) all += "\n  " + f;
    return all;
}

class InputChaosTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalStats::ClearStatistics();
        engine::Log::SetEcho(false);
        const auto error = UnitDataRegistry::Shipped().LoadShipped();
        ASSERT_FALSE(error.has_value()) << error->Line();
    }
    void TearDown() override {
        GlobalStats::ClearStatistics();
        engine::Time::SetTimeScale(1);
        engine::Log::SetEcho(true);
    }
};

struct ChaosCase {
    const char* name;
    uint64_t seed;
    double seconds;
    std::vector<std::string> profiles;  // empty: every profile
    std::vector<std::string> stops;     // empty: the whole rotation
    // Screens of the rotation that must each have had time.
    bool every_screen;
    // The interface must have taken gold or gems: the taps reached the guild and bought there.
    bool purchases;
    // A battle must have been won or lost, its end panel tapped.
    bool battle_ends;
};

const ChaosCase kCases[] = {
    {"EveryProfile", 11, 70, {}, {}, true, false, false},
    {"RichPlayerBuys", 12, 45, {"rich"}, {}, true, true, false},
    {"BrokePlayerIsRefused", 13, 25, {"broke"}, {}, true, false, false},
    {"EditedBelowZero", 14, 15, {"edited below zero"}, {}, false, false, false},
    // Earnings land on balances already at the int32 limit when the battle ends.
    {"BattlesEndAtTheInt32Limit", 15, 60, {"at the limit"}, {"battle in Classic to its end"}, false, false, true},
};

TEST_F(InputChaosTest, BalancesStayAboveZeroAndEveryStoreLoadsAgain) {
    const double rate = InputChaosSettings{}.gestures_per_second;
    for (const ChaosCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ChaosRunOptions options;
        options.seed = c.seed;
        options.seconds = c.seconds;
        options.profiles = c.profiles;
        options.settings.stops = c.stops;
        const ChaosReport r = RunInputChaos(options);
        EXPECT_TRUE(r.ok()) << ChaosSummaryText(r) << Faults(r);

        const size_t profiles = c.profiles.empty() ? ChaosProfiles().size() : c.profiles.size();
        EXPECT_EQ(r.profiles, static_cast<int>(profiles));
        // The asked time, plus the one frame per profile that lifts the last fingers.
        EXPECT_EQ(r.frames, static_cast<uint64_t>(c.seconds * 60 + 0.5) + profiles);
        // Gestures and the odd platform events together come at the asked rate.
        const double started = static_cast<double>(r.counts.gestures + r.counts.odd_events);
        EXPECT_NEAR(started / r.seconds, rate, rate * 0.1) << ChaosSummaryText(r);
        EXPECT_GT(r.counts.taps, 0u);
        EXPECT_GT(r.counts.drags, 0u);
        EXPECT_GT(r.counts.multi_touches, 0u);
        // Back would pause a battle that is to be fought to its end: such a stop spares it.
        if (!c.battle_ends) {
            EXPECT_GT(r.counts.backs, 0u);
        }
        // About the asked share aims at buttons (a screen with none takes its share elsewhere).
        EXPECT_GT(static_cast<double>(r.counts.aimed), 0.4 * static_cast<double>(r.counts.gestures));
        EXPECT_GT(r.counts.scene_changes, r.counts.rotation_loads) << "the taps never left a screen by themselves";

        if (c.every_screen) {
            for (const char* screen : {"Menu", "Battle/Classic", "Battle/Arena", "Inventory", "Guild", "Stats", "Donation"})
                EXPECT_GT(r.scene_seconds.count(screen) ? r.scene_seconds.at(screen) : 0.0, 0.0)
                    << screen << " got no time: " << ChaosSummaryText(r);
        }
        if (c.battle_ends) {
            EXPECT_GE(r.battles_ended, 1) << ChaosSummaryText(r);
        }
        if (c.purchases) {
            EXPECT_GT(r.gold_spent + r.gems_spent, 0) << ChaosSummaryText(r);
        }
    }
}

// The same seed plays the same chaos: a fault found in a long run is found again by its seed.
TEST_F(InputChaosTest, TheSameSeedPlaysTheSameRun) {
    ChaosRunOptions options;
    options.seed = 21;
    options.seconds = 12;
    options.profiles = {"rich"};
    const ChaosReport a = RunInputChaos(options);
    const ChaosReport b = RunInputChaos(options);
    ASSERT_TRUE(a.ok()) << Faults(a);
    EXPECT_EQ(ChaosSummaryText(a), ChaosSummaryText(b));
    EXPECT_EQ(a.scene_seconds, b.scene_seconds);
    options.seed = 22;
    EXPECT_NE(ChaosSummaryText(RunInputChaos(options)), ChaosSummaryText(a));
}

// A player's own folder: the chaos plays on that store and leaves it there, loadable, with the
// player's progress intact.
TEST_F(InputChaosTest, APlayersStoreIsPlayedOnAndLeftLoadable) {
    lanebound_test::TempDir dir;
    {
        engine::PrefsStore store = engine::OpenPrefsFolder(dir.path());
        store.SetInt("FirstLaunch", 1);
        store.SetInt("Warrior", 1);
        store.SetString("Slot1", "Warrior");
        store.SetInt("Gold", 777);
        store.SetInt("Gems", 5);
        store.SetInt("MaxLevel", 6);
        ASSERT_TRUE(store.Flush());
    }
    ChaosRunOptions options;
    options.seed = 31;
    options.seconds = 15;
    options.data_dir = dir.path();
    const ChaosReport r = RunInputChaos(options);
    EXPECT_TRUE(r.ok()) << ChaosSummaryText(r) << Faults(r);
    EXPECT_EQ(r.profiles, 1);

    const engine::PrefsStore reopened = engine::OpenPrefsFolder(dir.path());
    EXPECT_EQ(reopened.LoadProblem(), engine::PrefsProblem::None) << reopened.LoadReason();
    EXPECT_EQ(reopened.GetInt("FirstLaunch"), 1);
    EXPECT_GE(reopened.GetInt("MaxLevel"), 6) << "an unlocked level was lost";
    EXPECT_GE(reopened.GetInt("Gold"), 0);
    EXPECT_GE(reopened.GetInt("Gems"), 0);
}

// The driver on its own, frame by frame: every finger it puts down comes up within the longest
// gesture, several are down at once at times, and a release lifts all of them.
TEST_F(InputChaosTest, NoFingerStaysDown) {
    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped(store);
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, &store);
    content::RegisterScenes(eng.scenes());
    InputChaosSettings settings;
    settings.gestures_per_second = 60;  // crowded: many fingers overlap
    InputChaos chaos(eng, platform, 41, settings);
    chaos.Begin();

    std::map<int64_t, int> down_for;  // finger -> frames it has been down
    int most_at_once = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        chaos.Step();
        eng.Tick(settings.frame_seconds);
        std::map<int64_t, int> now;
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
            now[t.fingerId] = down_for.count(t.fingerId) ? down_for[t.fingerId] + 1 : 1;
            ASSERT_LE(now[t.fingerId], InputChaos::kLongestGesture + 1) << "finger " << t.fingerId << " is stuck";
        }
        most_at_once = std::max(most_at_once, static_cast<int>(now.size()));
        down_for = std::move(now);
    }
    EXPECT_GE(most_at_once, 3);
    chaos.ReleaseAll();
    eng.Tick(settings.frame_seconds);
    for (const engine::Touch& t : engine::Input::touches())
        EXPECT_TRUE(t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) << t.fingerId;
    EXPECT_EQ(chaos.liveFingers(), 0);
}

}  // namespace
}  // namespace game::sim
