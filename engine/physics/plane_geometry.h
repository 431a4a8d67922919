#pragma once
// The plane geometry of the collision code: products of vectors, a rotation kept as its sine and
// cosine (computed once, applied to every corner), and a pose: where a body is and how it is
// turned.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/portable_math.h"

namespace engine {

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
inline Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

struct Rotation {
    float s = 0, c = 1;  // sine and cosine of the angle
    Rotation() = default;
    // Through our own sine and cosine, so that a shape turns to the same bits in every build.
    static Rotation Degrees(float degrees) {
        const SinCos sc = SinCosDegrees(degrees);
        Rotation r;
        r.s = sc.sin;
        r.c = sc.cos;
        return r;
    }
    Vec2 Apply(Vec2 v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
    Vec2 Undo(Vec2 v) const { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }
};

struct Pose {
    Vec2 position;
    Rotation rotation;
    // A point of the body's frame in the world, and back.
    Vec2 Apply(Vec2 local) const {
        return {(rotation.c * local.x - rotation.s * local.y) + position.x,
                (rotation.s * local.x + rotation.c * local.y) + position.y};
    }
    Vec2 Undo(Vec2 world) const { return rotation.Undo(world - position); }
};

}  // namespace engine
