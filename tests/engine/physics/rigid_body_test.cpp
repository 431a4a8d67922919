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

struct ImpulseCase {
    const char* name;
    Vec2 impulse;
    float mass;
    float damping;
    Vec2 travel;
};

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, DampingDecidesHowFarAnImpulseCarries) {
    const ImpulseCase& c = GetParam();
    GameObject& u = Unit("U", {1, 2});
    auto* body = u.GetComponent<RigidBody>();
    body->mass = c.mass;
    body->linearDamping = c.damping;
    body->AddImpulse(c.impulse);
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
    EXPECT_NEAR(u.transform().position().x, 120 * 0.01f + 0.5f, 0.03f);
}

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
    EXPECT_EQ(box.attachedRigidBody(), &body);

    Frames(1);
    EXPECT_THAT(log, UnorderedElementsAre("Hitbox Enter Zone", "Unit Enter Zone", "Zone Enter Hitbox",
                                          "Hitbox Stay Zone", "Unit Stay Zone", "Zone Stay Hitbox"));
    // Knock-back moves the body, and the child's shape with it.
    body.AddImpulse({-20, 0});
    log.clear();
    Frames(120);
    EXPECT_NEAR(hitbox.transform().position().x, 2 - 2.0f, 0.03f);
    EXPECT_THAT(physics().OverlapPoint({0, 0}), ElementsAre(&box));
    EXPECT_THAT(std::vector<std::string>(log.end() - 3, log.end()),
                UnorderedElementsAre("Hitbox Exit Zone", "Unit Exit Zone", "Zone Exit Hitbox"));

    // The child moved relative to its body: the shape is rebuilt where it now is.
    hitbox.transform().localPosition = {2, 4, 0};
    EXPECT_THAT(physics().OverlapPoint({0, 4}), ElementsAre(&box));
    EXPECT_TRUE(physics().OverlapPoint({0, 0}).empty());
}

TEST_F(RigidBodyTest, AColliderAddedBeforeItsBodyStillMovesWithIt) {
    GameObject& u = scene().CreateObject("U");
    auto& box = u.AddComponent<BoxCollider>();
    u.AddComponent<TriggerProbe>().log = &log;
    auto& body = u.AddComponent<RigidBody>();
    Unit("Zone", {0.5f, 0}, false);
    EXPECT_EQ(box.attachedRigidBody(), &body);
    Frames(1);
    // A still zone only meets moving bodies, so this proves the shape sits on the body.
    EXPECT_THAT(log, ElementsAre("U Enter Zone", "Zone Enter U", "U Stay Zone", "Zone Stay U"));
}

TEST_F(RigidBodyTest, CopiesStartAtRestWithTheirOwnBody) {
    GameObject& u = Unit("U", {0, 0});
    u.GetComponent<RigidBody>()->mass = 2;
    Frames(1);
    u.GetComponent<RigidBody>()->SetVelocity({3, 0});
    GameObject& copy = scene().Instantiate(u, Vec3{0, 10, 0});
    auto* body = copy.GetComponent<RigidBody>();
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->attachedRigidBody(), body);
    body->AddImpulse({0, 5});
    Frames(180);
    EXPECT_NEAR(copy.transform().position().y, 10.25f, 0.02f);
}

}  // namespace
}  // namespace engine
