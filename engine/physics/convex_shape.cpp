#include "engine/physics/convex_shape.h"

#include "engine/physics/physics_constants.h"

namespace engine {
namespace {

// A box's corners in its own frame and the outward directions of the sides that start at them,
// in the same counter-clockwise order.
constexpr Vec2 kBoxCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr Vec2 kBoxSides[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

ConvexShape MakeBox(float halfWidth, float halfHeight, Vec2 center, Rotation facing) {
    const Pose frame{center, facing};
    ConvexShape box;
    for (int32_t i = 0; i < 4; ++i)
        box.core[i] = frame.Apply({kBoxCorners[i].x * halfWidth, kBoxCorners[i].y * halfHeight});
    box.count = 4;
    box.radius = kBoxSkin;
    return box;
}

ConvexShape MakeCircle(Vec2 center, float radius) {
    ConvexShape circle;
    circle.core[0] = center;
    circle.count = 1;
    circle.radius = radius;
    return circle;
}

bool ContainsPoint(const ConvexShape& shape, Rotation facing, const Pose& pose, Vec2 world) {
    if (shape.IsCircle()) {
        const Vec2 d = world - pose.Apply(shape.core[0]);
        return Dot(d, d) <= shape.radius * shape.radius;
    }
    // Inside unless the point lies beyond one of the sides.
    const Vec2 local = pose.Undo(world);
    for (int32_t i = 0; i < shape.count; ++i)
        if (Dot(facing.Apply(kBoxSides[i]), local - shape.core[i]) > 0.0f) return false;
    return true;
}

}  // namespace engine
