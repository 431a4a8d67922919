// Trigger events between shapes: their order within a step, how contacts end, filtering, and
// hooks that remove things while events are being delivered.
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using testing::PhysicsTest;
using testing::TriggerProbe;

using TriggerEventsTest = PhysicsTest;

TEST_F(TriggerEventsTest, EnterThenStayEveryStepThenExitWhenMovedApart) {
    // B starts 3 units away to show that mere existence logs nothing. At 0.5 units the shapes
    // touch, and at 5 they are apart again.
    Unit("A", {0, 0});
    GameObject& b = Unit("B", {3, 0});
    Frames(1);
    EXPECT_THAT(log, IsEmpty());

    MoveTo(b, {0.5f, 0});
    Frames(1);
    // Enters come before the stays of the same step.
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
    log.clear();
    // Two frames run two steps, so each side hears one Stay per step and no second Enter.
    Frames(2);
    EXPECT_THAT(log, ElementsAre("A Stay B", "B Stay A", "A Stay B", "B Stay A"));
    log.clear();

    // The step that first finds them apart sends only the exits. A Stay in the same step would
    // fail the exact list below.
    MoveTo(b, {5, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Exit B", "B Exit A"));
    log.clear();
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerEventsTest, DisabledBehavioursHearNothing) {
    Unit("A", {0, 0});
    GameObject& b = Unit("B", {0.5f, 0});
    // Only B's probe is switched off. Its shape stays enabled, so A still meets it and hears both
    // events, while the lines B would have written are missing.
    b.GetComponent<TriggerProbe>()->SetEnabled(false);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "A Stay B"));
}

struct EndingCase {
    const char* name;
    // Receives A alone. B is never touched by the case, so B's exit has to come from the contact
    // ending and not from anything done to B.
    std::function<void(GameObject&)> end;
    bool atOnce;  // the exits arrive inside the call, not at the end of the frame
};

class EndingAContactTest : public PhysicsTest, public ::testing::WithParamInterface<EndingCase> {};

// The log is cleared after the first contact, so what follows comes from ending it. Three more
// frames then show that no exit is repeated and no stay trails behind, and the pair count at the
// end checks the world's own bookkeeping as well as the messages.
TEST_P(EndingAContactTest, BothSidesGetOneExitAndNothingAfter) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Frames(1);
    log.clear();

    GetParam().end(a);
    if (GetParam().atOnce) {
        // Either side may hear its exit first when the call itself ends the contact, so the order
        // is left open here. The deferred branch does fix it.
        EXPECT_THAT(log, UnorderedElementsAre("A Exit B", "B Exit A"));
        log.clear();
        Frames(3);
        EXPECT_THAT(log, IsEmpty());
    } else {
        Frames(1);  // this frame's step still sees them together; the removal ends it
        EXPECT_THAT(log, ElementsAre("A Stay B", "B Stay A", "A Exit B", "B Exit A"));
        log.clear();
        Frames(3);
        EXPECT_THAT(log, IsEmpty());
    }
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingAContactTest,
    ::testing::Values(EndingCase{"DisableCollider", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
                      EndingCase{"DeactivateObject", [](GameObject& o) { o.SetActive(false); }, true},
                      EndingCase{"DisableBodyThenCollider", [](GameObject& o) {
                                     // The body goes first, as when a unit is destroyed.
                                     o.GetComponent<RigidBody>()->SetEnabled(false);
                                     // Switching off the body alone sends no exits, as
                                     // DisablingTheBodyAloneKeepsTheContactWithoutEvents shows, so
                                     // the exits of this case come from this second call.
                                     o.GetComponent<BoxCollider>()->SetEnabled(false);
                                 }, true},
                      EndingCase{"DestroyObject", [](GameObject& o) { Destroy(o); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An exit and a fresh enter while the shape changes bodies would show up in the log ahead of the
// stays, so the exact list proves that the contact carried over unbroken.
TEST_F(TriggerEventsTest, DisablingTheBodyAloneKeepsTheContactWithoutEvents) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Frames(1);
    log.clear();
    a.GetComponent<RigidBody>()->SetEnabled(false);
    Frames(1);
    // The shape moved to a still body of its own, which still meets B's dynamic one.
    EXPECT_THAT(log, ElementsAre("A Stay B", "B Stay A"));
    EXPECT_EQ(a.GetComponent<BoxCollider>()->attachedRigidBody(), nullptr);
}

TEST_F(TriggerEventsTest, ReEnablingAShapeGivesAFreshEnter) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Frames(1);
    auto* box = a.GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Frames(1);
    // Dropping the exits that disabling sent leaves only what the re-enabled shape causes. Nothing
    // has moved, so the new enter is due to the shape coming back alone.
    log.clear();
    box->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
}

TEST_F(TriggerEventsTest, ReEnablingInsideTheExitHookGivesAFreshEnterLater) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Frames(1);
    // B turns A's shape back on the moment it hears A leave.
    class Revive : public BehaviourOf<Revive> {
    public:
        // Runs while the SetEnabled(false) call that ended the contact is still in progress, so
        // the shape is switched on again from inside its own switching off.
        void OnTriggerExit(Collider& other) override { other.SetEnabled(true); }
    };
    scene().Find("B")->AddComponent<Revive>();
    a.GetComponent<BoxCollider>()->SetEnabled(false);
    // The hook's SetEnabled(true) has already run when the outer call returns, and the outer call
    // must not overwrite it with its own false.
    EXPECT_TRUE(a.GetComponent<BoxCollider>()->enabled());
    // Discards the exits, so the enters below belong to the next step and not to the hook.
    log.clear();
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
}

struct FilterCase {
    const char* name;
    uint16_t categoryA, maskA, categoryB, maskB;
    bool meet;
};

class FilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, PairsMeetOnlyWhenEachMaskHasTheOthersCategory) {
    const FilterCase& c = GetParam();
    auto* a = Unit("A", {0, 0}).GetComponent<BoxCollider>();
    auto* b = Unit("B", {0.5f, 0}).GetComponent<BoxCollider>();
    // The bits are set before the first frame, so the first step that could pair the shapes
    // already sees them.
    a->categoryBits = c.categoryA;
    a->maskBits = c.maskA;
    b->categoryBits = c.categoryB;
    b->maskBits = c.maskB;
    Frames(1);
    // Checks both the pair count and the log, because a filtered pair must be neither tracked nor
    // reported.
    EXPECT_EQ(physics().touchingPairCount(), c.meet ? 1u : 0u);
    EXPECT_EQ(!log.empty(), c.meet);
}

// The values are 2 and 4, and both masks must match. In OneSidedInterestIsNotEnough, A's mask 4
// contains B's category 4, but B's mask 4 lacks A's category 2, so they don't meet. In
// AllyIgnoresAlly each mask 4 lacks the other's category 2.
constexpr uint16_t kAlly = 1 << 1, kEnemy = 1 << 2;
INSTANTIATE_TEST_SUITE_P(Pairs, FilterTest,
                         ::testing::Values(FilterCase{"Defaults", 1, 0xFFFF, 1, 0xFFFF, true},
                                           FilterCase{"AllyMeetsEnemy", kAlly, kEnemy, kEnemy, kAlly, true},
                                           FilterCase{"AllyIgnoresAlly", kAlly, kEnemy, kAlly, kEnemy, false},
                                           FilterCase{"OneSidedInterestIsNotEnough", kAlly, kEnemy, kEnemy, kEnemy, false},
                                           FilterCase{"EmptyMask", kAlly, 0, kEnemy, 0xFFFF, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, ChangingTheMaskOfATouchingShapeEndsThePair) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Frames(1);
    log.clear();
    // This is a plain field write, so the contact ends in the next step, unlike SetEnabled(false),
    // whose exits arrive inside the call. That step sends no Stay first.
    a.GetComponent<BoxCollider>()->maskBits = 0;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Exit B", "B Exit A"));
}

struct BodyCase {
    const char* name;
    bool bodyA, bodyB;
    bool meet;
};

class BodyKindTest : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

// One body on either side is enough for the full set of events, whichever object was made first.
// Only the pair with no body at all stays silent.
TEST_P(BodyKindTest, AStillShapeMeetsOnlyMovingBodies) {
    Unit("A", {0, 0}, GetParam().bodyA);
    Unit("B", {0.5f, 0}, GetParam().bodyB);
    Frames(1);
    if (GetParam().meet)
        EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
    else
        EXPECT_THAT(log, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodyKindTest,
                         ::testing::Values(BodyCase{"BothDynamic", true, true, true},
                                           BodyCase{"ZoneMeetsUnit", false, true, true},
                                           BodyCase{"UnitMeetsZone", true, false, true},
                                           BodyCase{"TwoZonesNeverMeet", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, AStillZoneFollowsItsTransform) {
    GameObject& zone = Unit("Zone", {10, 0}, false);
    Unit("U", {0, 0});
    Frames(1);
    EXPECT_THAT(log, IsEmpty());
    // The zone has no body of its own, yet setting its transform must carry its shape along by the
    // next step. U never moves, so the contact can only come from the zone.
    MoveTo(zone, {0.5f, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Zone Enter U", "U Enter Zone", "Zone Stay U", "U Stay Zone"));
}

// A shape set further along a row of zones every step, as walkers and projectiles are, meets
// each zone once, in order, whatever the size of the steps (up to the 2 units a zone stays in
// reach) and whichever of the two has a body.
struct SweepCase {
    const char* name;
    Vec2 stepMove;
    bool walkerBody;
    bool zoneBodies;
};

class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

// Zones sit 2.5 units apart, from 2.5 to 15 along the direction of travel, and the walker starts
// before the first and ends beyond the last. The log is then reduced to the walker's own enters
// and exits.
TEST_P(SweepTest, AShapeMovedAlongARowMeetsEveryZoneOnceInOrder) {
    const SweepCase& c = GetParam();
    constexpr int kZones = 6;
    // Unit length, so the zones lie on the walker's path at the same spacing for every direction
    // and step size.
    const Vec2 dir = c.stepMove * (1 / c.stepMove.Length());
    std::vector<std::string> zones;
    for (int j = 1; j <= kZones; ++j) {
        zones.push_back("Z" + std::to_string(j));
        Unit(zones.back(), dir * (2.5f * static_cast<float>(j)), c.zoneBodies);
    }
    GameObject& walker = Unit("W", {0, 0}, c.walkerBody);
    // Aims at 17.5 units, rounded down to whole steps. Shot, at 1.9 a step, gets 9 steps and stops
    // at 17.1, which is still 2.1 past the last zone, so its exit is logged too.
    const int steps = static_cast<int>(2.5f * (kZones + 1) / c.stepMove.Length());
    for (int k = 1; k <= steps; ++k) {
        // Each position is computed from the start, not added to the last one, so rounding errors
        // don't pile up over the hundreds of steps of Walking.
        MoveTo(walker, c.stepMove * static_cast<float>(k));
        Frames(1);
    }
    std::vector<std::string> enters, exits;
    for (const std::string& line : log) {
        // Cuts off the prefix, 8 characters here and 7 for the exits, leaving the zone's name.
        // Stays and the zones' own lines are skipped.
        if (line.starts_with("W Enter ")) enters.push_back(line.substr(8));
        if (line.starts_with("W Exit ")) exits.push_back(line.substr(7));
    }
    // Comparing whole lists catches a skipped zone, a repeated one and a wrong order alike.
    EXPECT_EQ(enters, zones);
    EXPECT_EQ(exits, zones);
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, SweepTest,
                         ::testing::Values(SweepCase{"Walking", {0.025f, 0}, true, false},
                                           SweepCase{"WalkingBack", {-0.025f, 0}, true, true},
                                           SweepCase{"Running", {0.3f, 0}, true, true},
                                           SweepCase{"Diagonal", {0.2f, -0.2f}, true, false},
                                           SweepCase{"Shot", {1.9f, 0}, false, true},
                                           SweepCase{"ShotDown", {0, -1.2f}, false, true},
                                           SweepCase{"ShotUpAndBack", {-0.9f, 0.9f}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, TimeScaleZeroRunsNoStepsAndSendsNoEvents) {
    Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    Time::SetTimeScale(0);
    const uint64_t before = physics().stepCount();
    // The shapes overlap from the start, but without a step nothing finds the contact.
    Frames(10);
    EXPECT_EQ(physics().stepCount(), before);
    EXPECT_THAT(log, IsEmpty());
    Time::SetTimeScale(1);
    // One frame gives one Stay per side, so the ten paused frames left no steps to catch up on.
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
}

struct SteppingCase {
    const char* name;
    float timeScale;
    int frames;
    double frameSeconds;
    uint64_t steps;
};

class SteppingTest : public PhysicsTest, public ::testing::WithParamInterface<SteppingCase> {};

// Compares the growth of the step counter, not its value, so steps run before the test don't
// matter.
TEST_P(SteppingTest, FixedStepsOfScaledTime) {
    const SteppingCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    const uint64_t before = physics().stepCount();
    eng.Advance(c.frames, c.frameSeconds);
    EXPECT_EQ(physics().stepCount() - before, c.steps);
}

// The steps are 1/60 s of scaled time: 10 frames of 1/30 s give 20, and at half speed 10 frames of
// 1/60 s give 5. Two limits show at the end. A 5 s frame yields 6 steps, or 0.1 s worth, instead
// of 300, and 0.1 s at fourfold speed is due 24 but runs 8.
INSTANTIATE_TEST_SUITE_P(Clock, SteppingTest,
                         ::testing::Values(SteppingCase{"OneFrameOneStep", 1, 1, 1.0 / 60, 1},
                                           SteppingCase{"SixtyFrames", 1, 60, 1.0 / 60, 60},
                                           SteppingCase{"Paused", 0, 30, 1.0 / 60, 0},
                                           SteppingCase{"HalfSpeedStepsEveryOtherFrame", 0.5f, 10, 1.0 / 60, 5},
                                           SteppingCase{"ThirtyFramesPerSecond", 1, 10, 1.0 / 30, 20},
                                           SteppingCase{"LongFrameIsClamped", 1, 1, 5.0, 6},
                                           SteppingCase{"FastForwardIsCapped", 4, 1, 0.1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, StepsBeyondTheCapAreDroppedNotOwed) {
    Time::SetTimeScale(4);
    eng.Advance(1, 0.1);  // 0.4 s of game time: 24 steps due, 8 run
    Time::SetTimeScale(1);
    const uint64_t before = physics().stepCount();
    // Had the 16 steps that did not run been kept, this frame would run more than its own single
    // step.
    Frames(1);
    EXPECT_EQ(physics().stepCount() - before, 1u);
}

// Takes its partner out the moment they meet, in one of two ways.
class Bouncer : public BehaviourOf<Bouncer> {
public:
    bool disableInstead = false;
    void OnTriggerEnter(Collider& other) override {
        if (disableInstead)
            other.SetEnabled(false);
        else
            Destroy(other.gameObject());
    }
};

TEST_F(TriggerEventsTest, DestroyingThePartnerInsideEnterIsSafe) {
    GameObject& a = Unit("A", {0, 0});
    a.AddComponent<Bouncer>();
    // A Ref, not a plain reference, because the object is gone after the frame and the test has to
    // ask whether it still exists.
    Ref<GameObject> b = &Unit("B", {0.5f, 0});
    Frames(1);
    EXPECT_FALSE(b);
    // Destroy waits for the end of the frame, so B still hears its Enter and both sides get a Stay
    // before the exits. Disabling the shape instead, as in the next test, cuts the step short.
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A", "A Exit B", "B Exit A"));
    log.clear();
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerEventsTest, DisablingThePartnerInsideEnterEndsThePairAtOnce) {
    GameObject& a = Unit("A", {0, 0});
    a.AddComponent<Bouncer>().disableInstead = true;  // after A's probe
    GameObject& b = Unit("B", {0.5f, 0});
    Frames(1);
    // A's probe heard the enter and gets its exit; B's turn never came, so B hears neither.
    EXPECT_THAT(log, ElementsAre("A Enter B", "A Exit B"));
    EXPECT_FALSE(b.GetComponent<BoxCollider>()->enabled());
    log.clear();
    // B's shape stays off, so although the two still overlap there is no new enter for the Bouncer
    // to react to.
    Frames(2);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace engine
