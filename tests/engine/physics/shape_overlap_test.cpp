// The collision code on hand-worked placements. Boxes carry a skin of 0.01 on every side and
// circles none, so two boxes touch while the gap between their outlines is below 0.02, a box and
// a circle below 0.01: each pair of cases sits either side of that line, where a test that
// forgets a skin, counts one twice, or measures a gap per axis instead of the true distance
// gives the wrong answer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/convex_shape.h"
#include "engine/physics/physics_constants.h"
#include "engine/physics/shape_overlap.h"

namespace engine {
namespace {

constexpr float kRight = 90;  // degrees
constexpr float kEighth = 45;
const float kHalfDiagonal = 0.5f * std::sqrt(2.0f);  // a unit box's corner from its centre

struct Placed {
    ConvexShape shape;
    Pose pose;
};

// A box of full size w x h: `turn` turns the box on its body, `bodyTurn` the body; `center` is
// where the box sits on its body.
Placed Box(Vec2 at, float w, float h, float turn = 0, Vec2 center = {}, float bodyTurn = 0) {
    return {MakeBox(0.5f * w, 0.5f * h, center, Rotation::Degrees(turn)), {at, Rotation::Degrees(bodyTurn)}};
}
Placed Circle(Vec2 at, float radius) { return {MakeCircle({}, radius), {at, Rotation()}}; }

// A point at `distance` from a unit box's upper right corner, straight out along the diagonal.
Vec2 OffCorner(float distance) {
    const float d = 0.5f + distance / std::sqrt(2.0f);
    return {d, d};
}

struct OverlapCase {
    const char* name;
    Placed a, b;
    bool touching;
};

TEST(ShapeOverlapTest, TouchingCountsBothSkinsAndTheTrueDistance) {
    const OverlapCase cases[] = {
        // Two unit boxes side by side, their outlines `gap` apart.
        {"boxes meeting edge to edge", Box({0, 0}, 1, 1), Box({1.0f, 0}, 1, 1), true},
        {"boxes within one skin", Box({0, 0}, 1, 1), Box({1.008f, 0}, 1, 1), true},
        {"boxes within both skins", Box({0, 0}, 1, 1), Box({1.019f, 0}, 1, 1), true},
        {"boxes just beyond both skins", Box({0, 0}, 1, 1), Box({1.021f, 0}, 1, 1), false},
        {"boxes apart", Box({0, 0}, 1, 1), Box({1.5f, 0.3f}, 1, 1), false},
        // Corner to corner along the diagonal: each axis's gap is under 0.02, the distance is not.
        {"box corners within both skins", Box({0, 0}, 1, 1), Box({1.013f, 1.013f}, 1, 1), true},
        {"box corners apart, each axis close", Box({0, 0}, 1, 1), Box({1.0145f, 1.0145f}, 1, 1), false},
        // A box turned 45 degrees reaches its corner out to 0.7071 along x.
        {"turned box's corner within the skins", Box({0, 0}, 1, 1, kEighth), Box({kHalfDiagonal + 0.519f, 0}, 1, 1),
         true},
        {"turned box's corner apart", Box({0, 0}, 1, 1, kEighth), Box({kHalfDiagonal + 0.522f, 0}, 1, 1), false},
        {"two turned boxes corner to corner", Box({0, 0}, 1, 1, kEighth),
         Box({2 * kHalfDiagonal + 0.018f, 0}, 1, 1, 0, {}, kEighth), true},
        {"two turned boxes corners apart", Box({0, 0}, 1, 1, kEighth),
         Box({2 * kHalfDiagonal + 0.022f, 0}, 1, 1, 0, {}, kEighth), false},
        // A 1 x 0.2 box sitting 1 to the right on a body turned 90 degrees: in the world it stands
        // upright from y 0.5 to 1.5, so a unit box above it at 2 + gap meets it at the gap.
        {"box placed on a turned body, within the skins", Box({0, 0}, 1, 0.2f, 0, {1, 0}, kRight),
         Box({0, 2.015f}, 1, 1), true},
        {"box placed on a turned body, apart", Box({0, 0}, 1, 0.2f, 0, {1, 0}, kRight), Box({0, 2.025f}, 1, 1), false},
        // Overlapping cores: one inside the other, or a cross where no corner is inside the other.
        {"box inside a box", Box({0, 0}, 4, 4), Box({0.5f, -0.5f}, 1, 1), true},
        {"crossing boxes", Box({0, 0}, 4, 0.2f), Box({0, 0}, 0.2f, 4), true},
        // A circle has no skin of its own; the box's counts once.
        {"circle inside a box", Box({0, 0}, 2, 2), Circle({0.3f, 0.2f}, 0.1f), true},
        {"circle within the box's skin of its side", Box({0, 0}, 1, 1), Circle({0.805f, 0}, 0.3f), true},
        {"circle beyond the box's skin of its side", Box({0, 0}, 1, 1), Circle({0.815f, 0}, 0.3f), false},
        {"circle within the box's skin of its corner", Box({0, 0}, 1, 1), Circle(OffCorner(0.305f), 0.3f), true},
        {"circle off the box's corner, each axis close", Box({0, 0}, 1, 1), Circle(OffCorner(0.4f), 0.3f), false},
        {"circles meeting", Circle({0, 0}, 0.5f), Circle({0.75f, 0}, 0.25f), true},
        {"circles a skin apart", Circle({0, 0}, 0.5f), Circle({0.755f, 0}, 0.25f), false},
        {"circle inside a circle", Circle({0, 0}, 1), Circle({0.2f, 0.1f}, 0.1f), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Touching(c.a.shape, c.a.pose, c.b.shape, c.b.pose), c.touching);
        EXPECT_EQ(Touching(c.b.shape, c.b.pose, c.a.shape, c.a.pose), c.touching);
    }
}

TEST(ShapeOverlapTest, CoreDistanceIsZeroForOverlapAndTheGapOtherwise) {
    const Placed unit = Box({0, 0}, 1, 1);
    EXPECT_EQ(CoreDistance(unit.shape, unit.pose, Box({0.5f, 0.5f}, 1, 1).shape, Box({0.5f, 0.5f}, 1, 1).pose), 0);
    const Placed right = Box({1.25f, 0.3f}, 1, 1);
    EXPECT_NEAR(CoreDistance(unit.shape, unit.pose, right.shape, right.pose), 0.25f, 1e-6f);
    const Placed corner = Circle(OffCorner(0.4f), 0.3f);
    EXPECT_NEAR(CoreDistance(unit.shape, unit.pose, corner.shape, corner.pose), 0.4f, 1e-6f);
}

struct PointCase {
    const char* name;
    Placed shape;
    float facing;  // the turn the box was made with
    Vec2 point;
    bool inside;
};

TEST(ShapeOverlapTest, PointsInsideTheCoreOrTheCircle) {
    const PointCase cases[] = {
        {"box centre", Box({0, 0}, 1, 1), 0, {0, 0}, true},
        {"box, just inside its side", Box({0, 0}, 1, 1), 0, {0.495f, 0.2f}, true},
        // The skin is for touching only: a point on it is not in the box.
        {"box, on its skin", Box({0, 0}, 1, 1), 0, {0.505f, 0.2f}, false},
        {"turned box, towards its corner", Box({0, 0}, 1, 1, kEighth), kEighth, {0.65f, 0}, true},
        {"turned box, beside its corner", Box({0, 0}, 1, 1, kEighth), kEighth, {0.6f, 0.3f}, false},
        {"box on a moved, turned body", Box({3, 1}, 1, 0.2f, 0, {1, 0}, kRight), 0, {3.05f, 2.4f}, true},
        {"box on a moved, turned body, where it would be unturned", Box({3, 1}, 1, 0.2f, 0, {1, 0}, kRight), 0,
         {4.4f, 1.05f}, false},
        {"circle rim", Circle({1, 1}, 0.5f), 0, {1.5f, 1}, true},
        {"circle, just outside", Circle({1, 1}, 0.5f), 0, {1.36f, 1.36f}, false},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContainsPoint(c.shape.shape, Rotation::Degrees(c.facing), c.shape.pose, c.point), c.inside);
    }
}

TEST(ShapeOverlapTest, BoundsHoldTheCoreAndItsSkin) {
    const Placed turned = Box({2, 0}, 1, 1, kEighth);
    const BoundingBox b = BoundsAt(turned.shape, turned.pose);
    const float reach = kHalfDiagonal + kBoxSkin;
    EXPECT_NEAR(b.lower.x, 2 - reach, 1e-6f);
    EXPECT_NEAR(b.upper.x, 2 + reach, 1e-6f);
    EXPECT_NEAR(b.lower.y, -reach, 1e-6f);
    EXPECT_NEAR(b.upper.y, reach, 1e-6f);
    const Placed circle = Circle({-1, 1}, 0.25f);
    const BoundingBox c = BoundsAt(circle.shape, circle.pose);
    EXPECT_FLOAT_EQ(c.lower.x, -1.25f);
    EXPECT_FLOAT_EQ(c.upper.y, 1.25f);
}

}  // namespace
}  // namespace engine
