// Routines wait scaled game time or frames, belong to the behaviour that started them and die
// with it.
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class Waiter : public BehaviourOf<Waiter> {
public:
    int finishedAtFrame = -1;
    int steps = 0;
    Routine WaitThenMark(float seconds) {
        co_await WaitSeconds(seconds);
        finishedAtFrame = static_cast<int>(Time::frameCount());
    }
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitFrames(1);
            ++steps;
        }
    }
    Routine WaitFlag(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        finishedAtFrame = static_cast<int>(Time::frameCount());
    }
    Routine StopSelfMidway() {
        ++steps;
        StopAllRoutines();
        co_await WaitFrames(1);
        ++steps;  // never reached: the routine was stopped before this wait ended
    }
};

class RoutineTest : public EngineTest {
protected:
    Waiter& NewWaiter() { return scene().CreateObject("w").AddComponent<Waiter>(); }
};

struct ScaleCase {
    float timeScale;
    float seconds;
    int expectedFrame;  // frame in which a 60 fps run resumes the routine
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, WaitSecondsCountsScaledGameTime) {
    const ScaleCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Waiter& w = NewWaiter();
    w.StartRoutine(w.WaitThenMark(c.seconds));
    Frames(400);
    EXPECT_EQ(w.finishedAtFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 0.5f, 30}, ScaleCase{1.0f, 0.2f, 12},
                                           ScaleCase{0.3f, 1.0f, 200}, ScaleCase{0.0f, 0.1f, -1},
                                           ScaleCase{1.0f, 0.0f, 1}));

TEST_F(RoutineTest, PauseHoldsAWaitAndResumeContinuesIt) {
    Waiter& w = NewWaiter();
    w.StartRoutine(w.WaitThenMark(1.0f));
    Frames(30);
    Time::SetTimeScale(0);
    Frames(300);
    EXPECT_EQ(w.finishedAtFrame, -1);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(w.finishedAtFrame, 360);
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrameEvenWhilePaused) {
    Time::SetTimeScale(0);
    Waiter& w = NewWaiter();
    w.StartRoutine(w.CountFrames(5));
    Frames(3);
    EXPECT_EQ(w.steps, 3);
    Frames(10);
    EXPECT_EQ(w.steps, 5);
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesTheFrameAfterTheConditionHolds) {
    bool done = false;
    Waiter& w = NewWaiter();
    w.StartRoutine(w.WaitFlag(&done));
    Frames(5);
    done = true;
    Frames(1);
    EXPECT_EQ(w.finishedAtFrame, 6);
}

TEST_F(RoutineTest, StoppingOneBehavioursRoutinesLeavesAnothersRunning) {
    Waiter& a = NewWaiter();
    Waiter& b = NewWaiter();
    a.StartRoutine(a.CountFrames(10));
    b.StartRoutine(b.CountFrames(10));
    Frames(2);
    a.StopAllRoutines();
    Frames(3);
    EXPECT_EQ(a.steps, 2);
    EXPECT_EQ(b.steps, 5);
}

TEST_F(RoutineTest, StopRoutineById) {
    Waiter& w = NewWaiter();
    const RoutineId first = w.StartRoutine(w.CountFrames(10));
    w.StartRoutine(w.CountFrames(10));
    Frames(1);
    w.StopRoutine(first);
    Frames(2);
    EXPECT_EQ(w.steps, 2 + 2);  // both ran one frame, then only the second
    EXPECT_EQ(w.routineCount(), 1u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnersObject) {
    Waiter& w = NewWaiter();
    w.StartRoutine(w.CountFrames(100));
    w.StartRoutine(w.WaitThenMark(0.5f));
    Frames(1);
    Destroy(w.gameObject());
    Frames(60);  // would touch freed memory if the frames outlived their owner (ASan)
    EXPECT_EQ(eng.routines().waitingCount(), 0u);
}

// Hundreds of routines of many owners start and end over many frames, as in a long battle:
// stopping one routine, or all of one owner's, old and new ones mixed with everyone else's, stops
// exactly those, and the count of waiting routines always matches what is left.
TEST_F(RoutineTest, StoppingAmongManyRoutinesStopsExactlyTheOnesAsked) {
    std::vector<Waiter*> owners;
    for (int i = 0; i < 6; ++i) owners.push_back(&NewWaiter());
    std::vector<RoutineId> longOnes;  // per owner, one that runs for the whole test
    for (Waiter* w : owners) longOnes.push_back(w->StartRoutine(w->CountFrames(1000)));
    for (int round = 0; round < 20; ++round) {
        // Short routines of everyone, finishing at different frames.
        for (size_t k = 0; k < owners.size(); ++k)
            for (int j = 0; j < 10; ++j) owners[k]->StartRoutine(owners[k]->CountFrames(1 + (j + round) % 4));
        Frames(2);
    }
    Frames(5);  // every short one is over
    for (Waiter* w : owners) ASSERT_EQ(w->routineCount(), 1u);
    EXPECT_EQ(eng.routines().waitingCount(), owners.size());

    // Owner 1: all its routines, the old one and fresh ones; owner 2: only its old one.
    for (int j = 0; j < 3; ++j) owners[1]->StartRoutine(owners[1]->CountFrames(50));
    owners[1]->StopAllRoutines();
    owners[2]->StopRoutine(longOnes[2]);
    owners[3]->StartRoutine(owners[3]->CountFrames(50));
    std::vector<int> before;
    for (Waiter* w : owners) before.push_back(w->steps);
    Frames(3);
    const std::vector<int> expected = {3, 0, 0, 6, 3, 3};
    for (size_t k = 0; k < owners.size(); ++k)
        EXPECT_EQ(owners[k]->steps - before[k], expected[k]) << "owner " << k;
    EXPECT_EQ(owners[1]->routineCount(), 0u);
    EXPECT_EQ(owners[2]->routineCount(), 0u);
    EXPECT_EQ(eng.routines().waitingCount(), owners.size() - 2 + 1);
}

// Two owners start routines of every length (some end inside StartRoutine), stop single ones in
// any order and all of one owner's at once, frames passing in between: every step matches a
// plain model of who is still running, so no stop misses or takes a routine of the wrong owner.
TEST_F(RoutineTest, StopsInAnyOrderMatchAModelOfWhoIsRunning) {
    Waiter* owners[2] = {&NewWaiter(), &NewWaiter()};
    struct Running {
        int owner;
        int framesLeft;
    };
    std::map<RoutineId, Running> model;
    int steps[2] = {0, 0};
    std::vector<RoutineId> started;
    std::mt19937 rng(5);
    for (int op = 0; op < 600; ++op) {
        const int who = static_cast<int>(rng() % 2);
        switch (rng() % 6) {
            case 0:
            case 1: {
                const int frames = static_cast<int>(rng() % 6);
                const RoutineId id = owners[who]->StartRoutine(owners[who]->CountFrames(frames));
                ASSERT_EQ(id != 0, frames > 0);
                if (id) {
                    model[id] = {who, frames};
                    started.push_back(id);
                }
                break;
            }
            case 2:
                if (!started.empty()) {
                    const RoutineId id = started[rng() % started.size()];
                    if (const auto it = model.find(id); it != model.end()) owners[it->second.owner]->StopRoutine(id);
                    else owners[who]->StopRoutine(id);  // over already: nothing happens
                    model.erase(id);
                }
                break;
            case 3:
                if (rng() % 4 == 0) {
                    owners[who]->StopAllRoutines();
                    std::erase_if(model, [&](const auto& r) { return r.second.owner == who; });
                }
                break;
            default:
                Frames(1);
                for (auto it = model.begin(); it != model.end();) {
                    ++steps[it->second.owner];
                    it = --it->second.framesLeft == 0 ? model.erase(it) : std::next(it);
                }
        }
        size_t running[2] = {0, 0};
        for (const auto& r : model) ++running[r.second.owner];
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(owners[k]->routineCount(), running[k]) << "owner " << k << " after step " << op;
            ASSERT_EQ(owners[k]->steps, steps[k]) << "owner " << k << " after step " << op;
        }
        ASSERT_EQ(eng.routines().waitingCount(), model.size()) << "after step " << op;
    }
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnerEndsAtItsNextWait) {
    Waiter& w = NewWaiter();
    w.StartRoutine(w.StopSelfMidway());
    Frames(3);
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDoNotStartOnInactiveObjects) {
    Waiter& w = NewWaiter();
    w.gameObject().SetActive(false);
    EXPECT_EQ(w.StartRoutine(w.CountFrames(3)), 0u);
    Frames(5);
    EXPECT_EQ(w.steps, 0);
}

TEST_F(RoutineTest, InvokeCallsAfterScaledDelayAndNotAfterItsOwnerIsGone) {
    Waiter& a = NewWaiter();
    Waiter& b = NewWaiter();
    int calls = 0;
    a.Invoke(0.5f, [&] { ++calls; });
    b.Invoke(0.5f, [&] { calls += 100; });
    Destroy(b.gameObject());
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DelayedRemovalFollowsGameTime) {
    auto& o = scene().CreateObject("dying");
    Ref<GameObject> ref(o);
    Destroy(o, 4.0f);
    Time::SetTimeScale(0.5f);
    Frames(479);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, FrameTimeIsClampedAfterAStall) {
    eng.Tick(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
    Time::SetTimeScale(0.3f);
    eng.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.3f / 60);
}

}  // namespace
}  // namespace engine
