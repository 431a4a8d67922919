#pragma once
// A collider's outline as the collision code takes it: a convex core with a skin around it. A
// box's core is its four corners (counter-clockwise) with a thin skin of kBoxSkin; a circle's
// core is its centre, its skin its radius. Corners are in the frame of the body the shape moves
// with; a Pose puts them into the world.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/bounding_box.h"
#include "engine/physics/plane_geometry.h"

namespace engine {

struct ConvexShape {
    static constexpr int32_t kMaxCorners = 4;
    Vec2 core[kMaxCorners];
    int32_t count = 0;  // 4: a box, 1: a circle
    float radius = 0;   // the skin

    bool IsCircle() const { return count == 1; }
};

// A box of the given half width and height around `center`, turned by `facing`.
ConvexShape MakeBox(float halfWidth, float halfHeight, Vec2 center, Rotation facing);
ConvexShape MakeCircle(Vec2 center, float radius);

// The box around the shape, skin included, with its body at `pose`. (Inline: every move of a
// walking unit asks for it.)
inline BoundingBox BoundsAt(const ConvexShape& shape, const Pose& pose) {
    Vec2 lower = pose.Apply(shape.core[0]), upper = lower;
    for (int32_t i = 1; i < shape.count; ++i) {
        const Vec2 v = pose.Apply(shape.core[i]);
        lower = Min(lower, v);
        upper = Max(upper, v);
    }
    const Vec2 skin{shape.radius, shape.radius};
    return {lower - skin, upper + skin};
}

// Whether the world point lies in the shape with its body at `pose`: within a circle's radius
// (its rim included), or within a box's corners. A box's skin is a margin for touching, not part
// of what a finger hits. `facing` is the one the box was made with (a circle ignores it).
bool ContainsPoint(const ConvexShape& shape, Rotation facing, const Pose& pose, Vec2 world);

}  // namespace engine
