// Bodies: knock-back travel, walking by transform, and colliders that move with a body.
#include <gmock/gmock.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing::PhysicsTest;
using testing::TriggerProbe;

using RigidBodyTest = PhysicsTest;

// Travel is the whole displacement from the start, measured once the body has come to rest.
struct ImpulseCase {
    const char* name;
    Vec2 impulse;
    float mass;
    float damping;
    Vec2 travel;
};

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// A step divides the velocity by (1 + h * d) and then moves by h * v. Summed over all steps this
// comes to exactly v / d, whatever the step length, so the expected travel needs no allowance for
// the step size.
TEST_P(ImpulseTest, DampingDecidesHowFarAnImpulseCarries) {
    const ImpulseCase& c = GetParam();
    GameObject& u = Unit("U", {1, 2});
    auto* body = u.GetComponent<RigidBody>();
    body->mass = c.mass;
    body->linearDamping = c.damping;
    body->AddImpulse(c.impulse);
    // Three seconds are enough even for the lowest damping here: at 5 the speed shrinks by 1 / (1
    // + 5 / 60), about 0.923, each step and ends far below the 1e-3 checked.
    Frames(180);
    const Vec2 moved = u.transform().position().xy() - Vec2{1, 2};
    EXPECT_NEAR(moved.x, c.travel.x, 0.02f);
    EXPECT_NEAR(moved.y, c.travel.y, 0.02f);
    EXPECT_NEAR(body->velocity().Length(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Knockback, ImpulseTest,
    ::testing::Values(ImpulseCase{"DefaultUnit", {5, 0}, 1, RigidBody::kDefaultLinearDamping, {0.5f, 0}},
                      ImpulseCase{"Backwards", {-5, 0}, 1, RigidBody::kDefaultLinearDamping, {-0.5f, 0}},
                      ImpulseCase{"HeavyUnit", {5, 0}, 2, RigidBody::kDefaultLinearDamping, {0.25f, 0}},
                      ImpulseCase{"LessDamping", {0, 5}, 1, 5, {0, 1}},
                      ImpulseCase{"BadMassCountsAsOne", {5, 0}, -3, RigidBody::kDefaultLinearDamping, {0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Mass and damping set while the body stands still (asleep after a few steps) count for the
// push that comes after: an impulse carries (J / m) / d, a velocity v carries v / d.
struct LateSettingsCase {
    const char* name;
    bool impulse;  // else a velocity
    float mass;
    float damping;
    float travel;
};

class LateSettingsTest : public PhysicsTest, public ::testing::WithParamInterface<LateSettingsCase> {};

// The settings are plain fields written with no call to the body, so the push that follows has to
// work with their current values.
TEST_P(LateSettingsTest, SettingsChangedAtRestCountForTheNextPush) {
    const LateSettingsCase& c = GetParam();
    GameObject& u = Unit("U", {0, 0});
    auto* body = u.GetComponent<RigidBody>();
    Frames(10);
    body->mass = c.mass;
    body->linearDamping = c.damping;
    if (c.impulse)
        body->AddImpulse({5, 0});
    else
        body->SetVelocity({5, 0});
    Frames(240);
    EXPECT_NEAR(u.transform().position().x, c.travel, 0.02f);
    // The push has no y part, so y must stay exactly zero, with no tolerance.
    EXPECT_EQ(u.transform().position().y, 0.0f);
}

// SetVelocity sets the speed outright, so with mass 4 the body still goes 5 / 10 = 0.5, where an
// impulse of 5 would carry it only 0.125.
INSTANTIATE_TEST_SUITE_P(
    AtRest, LateSettingsTest,
    ::testing::Values(LateSettingsCase{"HeavierImpulse", true, 2, RigidBody::kDefaultLinearDamping, 0.25f},
                      LateSettingsCase{"LessDampedImpulse", true, 1, 5, 1.0f},
                      LateSettingsCase{"LessDampedVelocity", false, 1, 5, 1.0f},
                      LateSettingsCase{"VelocityIgnoresMass", false, 4, RigidBody::kDefaultLinearDamping, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, DampingChangedMidSlideCountsFromTheNextStep) {
    GameObject& u = Unit("U", {0, 0});
    auto* body = u.GetComponent<RigidBody>();
    body->AddImpulse({5, 0});
    Frames(1);
    // A step damps before it moves: the first step went h * 5 / (1 + h * 10).
    const float h = 1.0f / 60;
    // v1 is 5 / (1 + 10 / 60), about 4.29, so the first step covers about 0.071.
    const float v1 = 5 / (1 + h * RigidBody::kDefaultLinearDamping);
    EXPECT_NEAR(u.transform().position().x, h * v1, 1e-5f);
    body->linearDamping = 40;
    Frames(240);
    // From here the rest of the slide is v1 / 40, about 0.107, for a total near 0.18. Had the old
    // damping stayed in force, the body would have gone 0.5.
    EXPECT_NEAR(u.transform().position().x, h * v1 + v1 / 40, 0.01f);
}

TEST_F(RigidBodyTest, ABodyMovesAtMostTwoUnitsAStep) {
    GameObject& u = Unit("U", {0, 0});
    auto* body = u.GetComponent<RigidBody>();
    // Without damping, the limit on the step is the only thing that changes the speed.
    body->linearDamping = 0;
    body->SetVelocity({600, -800});  // 1000 units a second: 16.7 a step
    Frames(1);
    // Cut to 2 units along the same direction, and the velocity with it.
    EXPECT_NEAR(u.transform().position().x, 1.2f, 1e-4f);
    EXPECT_NEAR(u.transform().position().y, -1.6f, 1e-4f);
    // Two units a step at 60 steps a second is a speed of 120. Along the direction (0.6, -0.8)
    // that gives 72 and -96.
    EXPECT_NEAR(body->velocity().x, 72.0f, 1e-2f);
    EXPECT_NEAR(body->velocity().y, -96.0f, 1e-2f);
}

TEST_F(RigidBodyTest, AShapeLeavingItsBodyLeavesTheOthersOnIt) {
    GameObject& unit = Unit("Unit", {0, 0});
    GameObject& arm = scene().CreateObject("Arm", &unit);
    arm.transform().localPosition = {3, 0, 0};
    auto& armBox = arm.AddComponent<BoxCollider>();
    GameObject& leg = scene().CreateObject("Leg", &unit);
    leg.transform().localPosition = {-3, 0, 0};
    auto& legBox = leg.AddComponent<BoxCollider>();
    Frames(1);
    // The arm is taken off while the body still carries the unit's own box and the leg, and both
    // of those must go on following it.
    armBox.SetEnabled(false);
    unit.GetComponent<RigidBody>()->AddImpulse({0, 20});  // carries the body 2 up
    Frames(120);
    EXPECT_THAT(physics().OverlapPoint({-3, 2}), ElementsAre(&legBox));
    EXPECT_THAT(physics().OverlapPoint({0, 2}), ElementsAre(unit.GetComponent<BoxCollider>()));
    EXPECT_TRUE(physics().OverlapPoint({-3, 0}).empty());
    // The shape left on the body is still looked after: moved on its object, it is rebuilt.
    leg.transform().localPosition = {-3, 2, 0};
    Frames(1);
    // The body stands at y = 2 and the leg is now 2 above it, so its shape belongs at y = 4.
    EXPECT_THAT(physics().OverlapPoint({-3, 4}), ElementsAre(&legBox));
    armBox.SetEnabled(true);
    // The arm comes back at the body's present place, 2 higher than where it was disabled, and the
    // query sees it without a frame in between.
    EXPECT_THAT(physics().OverlapPoint({3, 2}), ElementsAre(&armBox));
}

// An impulse given during a pause is kept, not dropped: nothing moves for 30 frames, then the full
// 0.5 is travelled once time runs again.
TEST_F(RigidBodyTest, NoStepsWhilePausedMeansNoKnockback) {
    GameObject& u = Unit("U", {0, 0});
    Frames(1);
    Time::SetTimeScale(0);
    u.GetComponent<RigidBody>()->AddImpulse({5, 0});
    Frames(30);
    EXPECT_EQ(u.transform().position().x, 0.0f);
    Time::SetTimeScale(1);
    Frames(180);
    EXPECT_NEAR(u.transform().position().x, 0.5f, 0.02f);
}

// Walks the way units do: by setting the position every frame.
class Walker : public BehaviourOf<Walker> {
public:
    float step = 0.01f;
    void Update() override {
        // The position is read back each frame before the step is added. Keeping a position of its
        // own here would overwrite what the knock-back has added.
        Vec3 p = transform().localPosition;
        p.x += step;
        transform().localPosition = p;
    }
};

TEST_F(RigidBodyTest, KnockbackAddsToWalking) {
    GameObject& u = Unit("U", {0, 0});
    u.AddComponent<Walker>();
    u.GetComponent<RigidBody>()->AddImpulse({5, 0});
    Frames(120);
    // Walking gives 120 * 0.01 = 1.2 and the knock-back 0.5, so the unit should end near 1.7.
    EXPECT_NEAR(u.transform().position().x, 120 * 0.01f + 0.5f, 0.03f);
}

// The jump is over 20 units in one frame. The limit of 2 units a step applies to velocity, not to
// positions set by game code, so the body must arrive exactly.
TEST_F(RigidBodyTest, GameCodeTeleportsTheBody) {
    GameObject& u = Unit("U", {0, 0});
    Frames(1);
    MoveTo(u, {20, -3});
    Frames(1);
    EXPECT_EQ(u.transform().position().xy(), (Vec2{20, -3}));
    EXPECT_THAT(physics().OverlapPoint({20, -3}), ElementsAre(u.GetComponent<BoxCollider>()));
    EXPECT_TRUE(physics().OverlapPoint({0, 0}).empty());
}

TEST_F(RigidBodyTest, ABodyUnderAMovingParentFollowsIt) {
    GameObject& lane = scene().CreateObject("Lane");
    GameObject& u = scene().CreateObject("U", &lane);
    u.transform().localPosition = {1, 0, 0};
    u.AddComponent<RigidBody>();
    u.AddComponent<BoxCollider>();
    Frames(1);
    lane.transform().localPosition = {0, 5, 0};
    Frames(1);
    EXPECT_EQ(u.transform().position().xy(), (Vec2{1, 5}));
    // The world position follows the lane while the local one stays as it was. Writing the body's
    // world position into localPosition would count the parent's move twice.
    EXPECT_EQ(u.transform().localPosition.xy(), (Vec2{1, 0}));
}

TEST_F(RigidBodyTest, AColliderOnAChildMovesWithTheBodyAndItsObjectHearsToo) {
    GameObject& unit = scene().CreateObject("Unit");
    auto& body = unit.AddComponent<RigidBody>();
    unit.AddComponent<TriggerProbe>().log = &log;
    GameObject& hitbox = scene().CreateObject("Hitbox", &unit);
    hitbox.transform().localPosition = {2, 0, 0};
    auto& box = hitbox.AddComponent<BoxCollider>();
    hitbox.AddComponent<TriggerProbe>().log = &log;
    Unit("Zone", {2.5f, 0}, false);
    // The collider finds the body on its parent as soon as it is added, before any frame has run.
    EXPECT_EQ(box.attachedRigidBody(), &body);

    Frames(1);
    // The unit has no collider of its own; it hears the contact because its body carries the
    // hitbox. The zone names the object that holds the shape, so it logs Hitbox and not Unit.
    EXPECT_THAT(log, UnorderedElementsAre("Hitbox Enter Zone", "Unit Enter Zone", "Zone Enter Hitbox",
                                          "Hitbox Stay Zone", "Unit Stay Zone", "Zone Stay Hitbox"));
    // Knock-back moves the body, and the child's shape with it.
    body.AddImpulse({-20, 0});
    log.clear();
    Frames(120);
    EXPECT_NEAR(hitbox.transform().position().x, 2 - 2.0f, 0.03f);
    EXPECT_THAT(physics().OverlapPoint({0, 0}), ElementsAre(&box));
    // Stays are logged until the shapes part, so only the last three entries are compared; their
    // order among themselves is left open.
    EXPECT_THAT(std::vector<std::string>(log.end() - 3, log.end()),
                UnorderedElementsAre("Hitbox Exit Zone", "Unit Exit Zone", "Zone Exit Hitbox"));

    // The child moved relative to its body: the shape is rebuilt where it now is.
    hitbox.transform().localPosition = {2, 4, 0};
    // The body came to rest near x = -2, so a local position of (2, 4) puts the shape at about (0,
    // 4). No frame runs before this query.
    EXPECT_THAT(physics().OverlapPoint({0, 4}), ElementsAre(&box));
    EXPECT_TRUE(physics().OverlapPoint({0, 0}).empty());
}

TEST_F(RigidBodyTest, AColliderAddedBeforeItsBodyStillMovesWithIt) {
    GameObject& u = scene().CreateObject("U");
    auto& box = u.AddComponent<BoxCollider>();
    u.AddComponent<TriggerProbe>().log = &log;
    // The box exists before there is a body, so adding one must attach the box already on the
    // object.
    auto& body = u.AddComponent<RigidBody>();
    Unit("Zone", {0.5f, 0}, false);
    EXPECT_EQ(box.attachedRigidBody(), &body);
    Frames(1);
    // A still zone only meets moving bodies, so this proves the shape sits on the body.
    EXPECT_THAT(log, ElementsAre("U Enter Zone", "Zone Enter U", "U Stay Zone", "Zone Stay U"));
}

// Settings such as mass go over to the copy, but motion does not: the original moves at 3 when it
// is copied and the copy starts at zero.
TEST_F(RigidBodyTest, CopiesStartAtRestWithTheirOwnBody) {
    GameObject& u = Unit("U", {0, 0});
    u.GetComponent<RigidBody>()->mass = 2;
    Frames(1);
    u.GetComponent<RigidBody>()->SetVelocity({3, 0});
    GameObject& copy = scene().Instantiate(u, Vec3{0, 10, 0});
    auto* body = copy.GetComponent<RigidBody>();
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    // The copied collider must belong to the copy's body, or pushing the copy would leave its
    // shape with the original.
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->attachedRigidBody(), body);
    body->AddImpulse({0, 5});
    Frames(180);
    // The copied mass of 2 shows in the travel: 5 / 2 / 10 = 0.25 above the starting height of 10.
    EXPECT_NEAR(copy.transform().position().y, 10.25f, 0.02f);
}

}  // namespace
}  // namespace engine
