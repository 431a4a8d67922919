// Lane wandering: a "Witch" carries UnitLaneSwap from its first tick, picks a new target lane
// every 3 to 4 seconds (the first after 3 to 5), never the one it is heading for, and drifts to
// the three lane heights while it walks on along x.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "game/battle/units/unit_lane_swap.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class AbilityLaneSwapTest : public testing::LaneTest {
protected:
    GameObject& Witch(float x = 0, int lane = 1) {
        GameObject& o = Spawn("Witch", x, lane);
        Frames(2);  // the unit's first tick attaches the wanderer; the wanderer's comes next
        return o;
    }
    static UnitLaneSwap& Swap(GameObject& o) { return *o.GetComponent<UnitLaneSwap>(); }
};

TEST_F(AbilityLaneSwapTest, OnlyLaneWanderersGetTheBehaviourWithTheirWalkingSpeed) {
    GameObject& witch = Witch();
    UnitLaneSwap* swap = witch.GetComponent<UnitLaneSwap>();
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->MoveSpeed, Unit(witch).BasicMS);
    EXPECT_GT(swap->MoveSpeed, 0);
    EXPECT_EQ(swap->lane_num, 0) << "no target before the first wait";

    GameObject& warrior = Spawn("Warrior", -4);
    Frames(2);
    EXPECT_EQ(warrior.GetComponent<UnitLaneSwap>(), nullptr);
}

// A pick draws until the lane differs from the current target: scripted draws that repeat it are
// skipped. From no target yet, any lane is fine, even the one the unit stands on.
TEST_F(AbilityLaneSwapTest, APickNeverRepeatsTheCurrentTarget) {
    struct Case {
        int current;
        std::vector<int> draws;
        int picked;
    };
    const Case cases[] = {
        {0, {2}, 2}, {0, {1}, 1}, {0, {3}, 3},
        {2, {2, 2, 3}, 3}, {1, {1, 2}, 2}, {3, {3, 3, 3, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.current << " picking " << c.picked);
        GameObject& witch = Witch();
        UnitLaneSwap& swap = Swap(witch);
        swap.StopAllRoutines();  // only the pick under test draws
        swap.lane_num = c.current;
        engine::Random::ClearScript();
        for (int d : c.draws) engine::Random::ScriptInts({d});
        swap.StartRoutine(swap.ChangeLane(0));
        Frames(1);
        EXPECT_EQ(swap.lane_num, c.picked);
        engine::Random::ClearScript();
        scene().Destroy(witch);
        Frames(1);
    }
}

// Over a long walk: the first pick comes 3 to 5 seconds after the first tick, the next ones 3 to
// 4 seconds apart, and no pick is the lane already targeted.
TEST_F(AbilityLaneSwapTest, PicksComeEveryThreeToFourSecondsAndAlwaysChangeLane) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        GameObject& witch = Witch(-30);
        UnitLaneSwap& swap = Swap(witch);
        const double started = engine::Time::time();
        std::vector<double> at;
        std::vector<int> lanes;
        int last = 0;
        for (int f = 0; f < 60 * 40; ++f) {
            Frames(1);
            if (swap.lane_num != last) {
                EXPECT_NE(swap.lane_num, 0);
                at.push_back(engine::Time::time());
                lanes.push_back(swap.lane_num);
                last = swap.lane_num;
            }
        }
        ASSERT_GE(at.size(), 9u) << "a pick at least every 4 seconds after the first";
        constexpr double kFrame = 1.0 / 60 + 1e-6;
        EXPECT_GE(at[0] - started, 3 - kFrame);
        EXPECT_LE(at[0] - started, 5 + kFrame);
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], 3 - kFrame);
            EXPECT_LE(at[i] - at[i - 1], 4 + kFrame);
            EXPECT_NE(lanes[i], lanes[i - 1]);
        }
        scene().Destroy(witch);
        Frames(1);
    }
}

// Toward each lane height at the walking speed, diagonally, until it stands exactly on it.
TEST_F(AbilityLaneSwapTest, ItDriftsToTheLaneHeightsWhileWalking) {
    const auto& heights = testing::kLaneY;
    for (int lane = 1; lane <= 3; ++lane) {
        SCOPED_TRACE(lane);
        const int from = lane == 1 ? 2 : 0;  // start on a lane of another height
        GameObject& witch = Witch(0, from);
        UnitLaneSwap& swap = Swap(witch);
        swap.StopAllRoutines();
        swap.lane_num = lane;
        const engine::Vec3 p0 = witch.transform().position();
        Frames(30);
        const engine::Vec3 p1 = witch.transform().position();
        const float expectedStep = swap.MoveSpeed * 0.5f;
        EXPECT_NEAR(std::fabs(p1.y - p0.y), expectedStep, 1e-3f);
        EXPECT_LT(std::fabs(p1.y - heights[lane - 1]), std::fabs(p0.y - heights[lane - 1])) << "toward the lane";
        EXPECT_LT(p1.x, p0.x) << "walks on along x meanwhile";
        Frames(60 * 12);
        EXPECT_FLOAT_EQ(witch.transform().position().y, heights[lane - 1]);
        EXPECT_FLOAT_EQ(swap.newY, heights[lane - 1]);
        scene().Destroy(witch);
        Frames(1);
    }
}

TEST_F(AbilityLaneSwapTest, AStunnedOrDeadWandererStaysOnItsHeight) {
    struct Case {
        const char* name;
        void (*stop)(GameObject& witch);
    };
    const Case cases[] = {
        {"stunned", [](GameObject& w) { Unit(w).AddEffect(EffectOf("Stunned"), 10); }},
        {"dead", [](GameObject& w) { Unit(w).Health = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& witch = Witch(0, 1);
        UnitLaneSwap& swap = Swap(witch);
        swap.lane_num = 1;
        c.stop(witch);
        Frames(1);
        const float y = witch.transform().position().y;
        Frames(60);
        EXPECT_EQ(witch.transform().position().y, y);
        scene().Destroy(witch);
        Frames(1);
    }
}

}  // namespace
}  // namespace game
