#pragma once
// Engine-internal: the fat box the broad-phase keeps for a shape, and when a move keeps it.
//
// Each shape is kept in a fat box: kFatBoxMargin around it, stretched ahead by kFatBoxLead times
// the displacement the move reported. While the shape stays inside, a move costs nothing; once it
// leaves, its box is re-filed and looked at for new partners (for thousands of walkers, most of
// the step's broad-phase time). A teleport has no displacement of its own, so reported as none a
// walker or projectile left its box every few steps. A move is reported with a hint in the
// direction it goes: the box then reaches further ahead and is left several times less often.
// The hint is small: a box stretched further meets more shapes it never touches, each one a
// contact tested every step (twice the hint already costs more than it saves). A fat box decides
// only which pairs are tested; whether two shapes touch is still decided on the shapes, so the
// events are the same.
#include "engine/core/math.h"
#include "engine/physics/bounding_box.h"
#include "engine/physics/physics_constants.h"

namespace engine {

constexpr float kMoveHint = 0.5f * kFatBoxMargin;

inline float HintOf(float d) { return d > 0 ? kMoveHint : d < 0 ? -kMoveHint : 0.0f; }

// The hint for a move from `from` to `to`: kMoveHint along each axis it went.
inline Vec2 HintFor(Vec2 from, Vec2 to) { return {HintOf(to.x - from.x), HintOf(to.y - from.y)}; }

inline BoundingBox FatBoxFor(const BoundingBox& box, Vec2 hint) {
    const Vec2 r{kFatBoxMargin, kFatBoxMargin};
    BoundingBox fat{box.lower - r, box.upper + r};
    const Vec2 d = hint * kFatBoxLead;
    (d.x < 0.0f ? fat.lower.x : fat.upper.x) += d.x;
    (d.y < 0.0f ? fat.lower.y : fat.upper.y) += d.y;
    return fat;
}

// Whether a shape keeps its fat box for a move to `box` with `hint`: the fat box still holds the
// shape and is not too large for it (more than four margins beyond a fresh one).
inline bool KeepsFatBox(const BoundingBox& fat, const BoundingBox& box, Vec2 hint) {
    if (!fat.Contains(box)) return false;
    const Vec2 r4 = Vec2{kFatBoxMargin, kFatBoxMargin} * 4.0f;
    const BoundingBox stretched = FatBoxFor(box, hint);
    const BoundingBox huge{stretched.lower - r4, stretched.upper + r4};
    return huge.Contains(fat);
}

}  // namespace engine
