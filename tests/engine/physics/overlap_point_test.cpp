// Point queries (taps): which shapes lie under a world point, in a stable order.
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/debug_check.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;

using OverlapPointTest = PhysicsTest;

// No frame runs anywhere in this test, so each query has to pick up shapes just added, disabled or
// deactivated on its own.
TEST_F(OverlapPointTest, ReportsEveryShapeUnderThePointInCreationOrder) {
    auto& a = Unit("A", {0, 0}).GetComponent<BoxCollider>()[0];
    GameObject& bo = scene().CreateObject("B");
    bo.transform().localPosition = {0.4f, 0, 0};
    auto& b = bo.AddComponent<CircleCollider>();
    auto& c = Unit("C", {-0.3f, 0.2f}, false).GetComponent<BoxCollider>()[0];
    // Taking A out and back in must not move it behind the others.
    a.SetEnabled(false);
    a.SetEnabled(true);

    // A covers x up to 0.5, C spans x from -0.8 to 0.2, and B's centre is about 0.32 away, so
    // (0.1, 0.1) lies in all three. At x = 0.8 just the circle still reaches. ElementsAre compares
    // order as well as content.
    EXPECT_THAT(physics().OverlapPoint({0.1f, 0.1f}), ElementsAre(&a, &b, &c));
    EXPECT_THAT(physics().OverlapPoint({0.8f, 0}), ElementsAre(&b));
    EXPECT_THAT(physics().OverlapPoint({3, 3}), IsEmpty());
    c.SetEnabled(false);
    EXPECT_THAT(physics().OverlapPoint({0.1f, 0.1f}), ElementsAre(&a, &b));
    // Deactivating the whole object must hide its collider just as disabling the collider does.
    bo.SetActive(false);
    EXPECT_THAT(physics().OverlapPoint({0.1f, 0.1f}), ElementsAre(&a));
}

// Each case pairs a point just within the expected outline with one just beyond it, both in world
// space. The offset is in the object's own space, and the rotation is in degrees.
struct PlacementCase {
    const char* name;
    bool circle;
    Vec2 scale;
    float rotation;
    Vec2 offset;
    Vec2 inside, outside;
};

class ShapePlacementTest : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

// A unit-sized shape at the origin, placed through its object's scale, rotation and offset.
TEST_P(ShapePlacementTest, TheWorldShapeFollowsScaleRotationAndOffset) {
    const PlacementCase& c = GetParam();
    GameObject& o = scene().CreateObject("O");
    o.transform().localScale = c.scale;
    o.transform().localRotation = c.rotation;
    Collider* shape = nullptr;
    if (c.circle)
        shape = &o.AddComponent<CircleCollider>();
    else
        shape = &o.AddComponent<BoxCollider>();
    // The offset is set after the collider is added, so the query must use the value as it is now
    // and not the one at creation.
    shape->offset = c.offset;
    EXPECT_THAT(physics().OverlapPoint(c.inside), ElementsAre(shape));
    EXPECT_THAT(physics().OverlapPoint(c.outside), IsEmpty());
}

// A unit box reaches 0.5 from its centre, so a scale of 3 puts its edge at 1.5, and turning it 90
// degrees moves that reach to y. A mirrored x turns an offset of 2 into -2. The circle takes the
// larger scale: 0.5 * 3 = 1.5, between the probes at 1.4 and 1.6. A zero scale still leaves
// something to hit at the exact centre.
INSTANTIATE_TEST_SUITE_P(
    Placements, ShapePlacementTest,
    ::testing::Values(PlacementCase{"WideBox", false, {3, 1}, 0, {}, {1.4f, 0}, {0, 0.6f}},
                      PlacementCase{"RotatedWideBox", false, {3, 1}, 90, {}, {0, 1.4f}, {1.4f, 0}},
                      PlacementCase{"OffsetBox", false, {1, 1}, 0, {2, 0}, {2.4f, 0}, {0, 0}},
                      PlacementCase{"MirroredUnitFlipsItsOffset", false, {-1, 1}, 0, {2, 0}, {-2, 0}, {2, 0}},
                      PlacementCase{"CircleFollowsTheLargerAxis", true, {1, 3}, 0, {}, {0, 1.4f}, {0, 1.6f}},
                      PlacementCase{"ZeroScaleIsASpeck", false, {0, 0}, 0, {}, {0, 0}, {0.1f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Collider classes of a game's own: the world builds the outline the class gives (and keeps
// following it), whether the class derives from a shipped shape or straight from Collider.
class DoubleBox : public BehaviourOf<DoubleBox, BoxCollider> {
public:
    // The box is given by its full width and height, so the default unit size yields a 2 by 2
    // outline that reaches 1 from the centre.
    ColliderShape localShape() const override { return {ColliderShape::Kind::Box, {size.x * 2, size.y * 2}, 0}; }
};
class Reach : public BehaviourOf<Reach, Collider> {
public:
    float reach = 1;
    ColliderShape localShape() const override { return {ColliderShape::Kind::Circle, {}, reach}; }
};

// Both classes start with a reach of 1 and double to 2, which is why the same probes at 0.9, 1.1,
// 1.9 and 2.1 serve both cases.
TEST_F(OverlapPointTest, ShapesOfAGamesOwnClassesHaveTheOutlineTheirClassGives) {
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> add;
        std::function<void(Collider&)> grow;  // doubles the outline
    };
    const Case cases[] = {
        {"a box class of its own", [](GameObject& o) -> Collider& { return o.AddComponent<DoubleBox>(); },
         [](Collider& c) { static_cast<DoubleBox&>(c).size = {2, 2}; }},
        {"a class straight from Collider", [](GameObject& o) -> Collider& { return o.AddComponent<Reach>(); },
         [](Collider& c) { static_cast<Reach&>(c).reach = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene().CreateObject("O");
        o.AddComponent<RigidBody>();
        Collider& shape = c.add(o);
        EXPECT_THAT(physics().OverlapPoint({0.9f, 0}), ElementsAre(&shape));
        EXPECT_THAT(physics().OverlapPoint({1.1f, 0}), IsEmpty());
        // A frame passes before the outline grows, so the growth is a change to a shape on a body
        // that has already been through a frame.
        Frames(1);
        c.grow(shape);
        Frames(1);
        EXPECT_THAT(physics().OverlapPoint({1.9f, 0}), ElementsAre(&shape));
        EXPECT_THAT(physics().OverlapPoint({2.1f, 0}), IsEmpty());
        // The next case probes the same spot and expects only its own shape, so this object has to
        // be gone first.
        scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(OverlapPointTest, SeesShapesWhereTheyAreEvenWhilePaused) {
    GameObject& u = Unit("U", {0, 0});
    Time::SetTimeScale(0);
    Frames(1);
    MoveTo(u, {5, 5});
    u.transform().localScale = {2, 2};
    // At scale 2 around (5, 5) the box spans 4 to 6, so 5.9 is inside only if both the move and
    // the new scale were seen without a physics step.
    EXPECT_THAT(physics().OverlapPoint({5.9f, 5.9f}), ElementsAre(u.GetComponent<BoxCollider>()));
    EXPECT_THAT(physics().OverlapPoint({0, 0}), IsEmpty());
}

TEST_F(OverlapPointTest, BadPositionsNeverReachTheWorld) {
    if (kDebugChecks) GTEST_SKIP() << "a debug build stops at the first bad value (boundary_checks_test.cpp)";
    GameObject& u = Unit("U", {0, 0});
    Frames(1);
    // A NaN position and an infinite impulse hit the same body, so neither the transform nor the
    // velocity may carry the value into the world.
    MoveTo(u, {std::nanf(""), 1});
    u.GetComponent<RigidBody>()->AddImpulse({std::numeric_limits<float>::infinity(), 0});
    Frames(2);
    EXPECT_THAT(physics().OverlapPoint({std::nanf(""), 0}), IsEmpty());
    // The body stayed where it last was good.
    EXPECT_THAT(physics().OverlapPoint({0, 0}), ElementsAre(u.GetComponent<BoxCollider>()));
    // A good position after a rejected one must be taken up again; the body may not stay stuck at
    // its last good place.
    MoveTo(u, {3, 0});
    Frames(1);
    EXPECT_THAT(physics().OverlapPoint({3, 0}), ElementsAre(u.GetComponent<BoxCollider>()));
}

}  // namespace
}  // namespace engine
