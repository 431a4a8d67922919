#pragma once
// An axis-aligned box in the world. Boxes that share only an edge or a corner overlap.
#include "engine/core/math.h"

namespace engine {

struct BoundingBox {
    Vec2 lower, upper;

    bool Contains(const BoundingBox& o) const {
        return lower.x <= o.lower.x && lower.y <= o.lower.y && o.upper.x <= upper.x && o.upper.y <= upper.y;
    }
};

inline bool Overlap(const BoundingBox& a, const BoundingBox& b) {
    return !(b.lower.x > a.upper.x || b.lower.y > a.upper.y || a.lower.x > b.upper.x || a.lower.y > b.upper.y);
}

}  // namespace engine
