// Faults of the calling code at the physics world's boundary: a debug build stops at the call
// that made the fault, naming it; a release build ignores the bad value and the world carries on
// with the last good one.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/debug_check.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ::testing::Contains;
using testing::PhysicsTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadCall {
    const char* name;
    std::function<void(GameObject& unit, PhysicsWorld& physics)> call;
    const char* stop;  // what the debug build says
};

class PhysicsChecksDeathTest : public PhysicsTest {};

// A unit at the origin takes each bad call in turn: in a debug build each one stops the program;
// in a release build the unit is still found where it was after every one of them.
TEST_F(PhysicsChecksDeathTest, BadValuesStopADebugBuildAndAreIgnoredInRelease) {
    const auto body = [](GameObject& u) -> RigidBody& { return *u.GetComponent<RigidBody>(); };
    const BadCall calls[] = {
        {"a mass that is not a number",
         [&](GameObject& u, PhysicsWorld&) {
             body(u).mass = kNaN;
             body(u).AddImpulse({1, 0});
             body(u).mass = 1;
         },
         "mass is not a finite number"},
        {"an infinite mass",
         [&](GameObject& u, PhysicsWorld&) {
             body(u).mass = kInf;
             body(u).AddImpulse({1, 0});
             body(u).mass = 1;
         },
         "mass is not a finite number"},
        {"an infinite impulse", [&](GameObject& u, PhysicsWorld&) { body(u).AddImpulse({kInf, 0}); },
         "impulse is not finite"},
        {"a velocity that is not a number", [&](GameObject& u, PhysicsWorld&) { body(u).SetVelocity({0, kNaN}); },
         "velocity is not finite"},
        {"a position that is not a number",
         [&](GameObject& u, PhysicsWorld&) {
             MoveTo(u, {kNaN, 1});
             Frames(1);
             MoveTo(u, {0, 0});
         },
         "rigid body's transform is not finite"},
        {"a point query that is not a number",
         [](GameObject&, PhysicsWorld& physics) { physics.OverlapPoint({kNaN, 0}); }, "point query is not finite"},
        {"a negative box size",
         [&](GameObject& u, PhysicsWorld&) {
             u.GetComponent<BoxCollider>()->size = {-1, 1};
             Frames(1);
         },
         "size or radius is negative"},
    };
    GameObject& u = Unit("U", {0, 0});
    Frames(1);
    for (const BadCall& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_DEBUG_DEATH(c.call(u, physics()), c.stop);
        Frames(2);
        EXPECT_THAT(physics().OverlapPoint({0, 0}), Contains(u.GetComponent<BoxCollider>()));
    }
}

TEST_F(PhysicsChecksDeathTest, ShapesWithoutARigidBodyAreCheckedToo) {
    GameObject& still = Unit("Still", {0, 0}, false);
    GameObject& round = scene().CreateObject("Round");
    round.transform().localPosition = {5, 0, 0};
    auto& circle = round.AddComponent<CircleCollider>();
    Frames(1);
    EXPECT_DEBUG_DEATH(
        {
            MoveTo(still, {0, kInf});
            Frames(1);
        },
        "collider's transform is not finite");
    EXPECT_DEBUG_DEATH(
        {
            circle.radius = -0.5f;
            Frames(1);
        },
        "size or radius is negative");
    MoveTo(still, {0, 0});
    circle.radius = 0.5f;
    Frames(1);
    EXPECT_THAT(physics().OverlapPoint({0, 0}), Contains(still.GetComponent<BoxCollider>()));
    EXPECT_THAT(physics().OverlapPoint({5.4f, 0}), Contains(&circle));
}

TEST(PhysicsChecksNoEngineDeathTest, EnablingAColliderOrABodyNeedsAnEngine) {
    ASSERT_FALSE(Engine::exists());
    BoxCollider box;
    RigidBody rigidBody;
    EXPECT_DEBUG_DEATH(box.OnEnable(), "collider was enabled with no engine running");
    EXPECT_DEBUG_DEATH(rigidBody.OnEnable(), "rigid body was enabled with no engine running");
    // Release: nothing happened, and the two never reach a world.
    EXPECT_EQ(box.attachedRigidBody(), nullptr);
    EXPECT_EQ(rigidBody.velocity(), Vec2{});
}

}  // namespace
}  // namespace engine
