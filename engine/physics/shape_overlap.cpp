#include "engine/physics/shape_overlap.h"

#include <limits>

#include "engine/physics/physics_constants.h"

namespace engine {
namespace {

struct WorldCore {
    Vec2 v[ConvexShape::kMaxCorners];
    int32_t count;
};

WorldCore InWorld(const ConvexShape& s, const Pose& pose) {
    WorldCore w{{}, s.count};
    for (int32_t i = 0; i < s.count; ++i) w.v[i] = pose.Apply(s.core[i]);
    return w;
}

// Whether a side of the convex polygon `p` has every point of `q` strictly outside it. For two
// convex cores, one that has such a side against the other (either way round) keeps them apart;
// without one they overlap.
bool HasSeparatingSide(const WorldCore& p, const WorldCore& q) {
    for (int32_t i = 0; i < p.count; ++i) {
        const Vec2 from = p.v[i];
        const Vec2 side = p.v[(i + 1) % p.count] - from;
        bool allOutside = true;
        for (int32_t j = 0; j < q.count && allOutside; ++j) allOutside = Cross(side, q.v[j] - from) < 0.0f;
        if (allOutside) return true;
    }
    return false;
}

// The squared distance from point p to the segment from a to b.
float SquaredDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    const float along = Dot(ap, ab);
    if (along <= 0.0f) return Dot(ap, ap);
    const float length2 = Dot(ab, ab);
    if (along >= length2) {
        const Vec2 bp = p - b;
        return Dot(bp, bp);
    }
    const Vec2 d = p - (a + ab * (along / length2));
    return Dot(d, d);
}

// The squared distance from each point of q to the outline of the polygon p, the smallest.
float SquaredDistanceToOutline(const WorldCore& q, const WorldCore& p, float best) {
    for (int32_t j = 0; j < q.count; ++j)
        for (int32_t i = 0; i < p.count; ++i)
            best = std::min(best, SquaredDistanceToSegment(q.v[j], p.v[i], p.v[(i + 1) % p.count]));
    return best;
}

}  // namespace

// Two convex cores that do not overlap are closest at a corner of one and a side (or a corner)
// of the other, so the distance is the least over the corners of each against the other's sides.
float CoreDistance(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB) {
    const WorldCore wa = InWorld(a, poseA);
    const WorldCore wb = InWorld(b, poseB);
    if (wa.count == 1 && wb.count == 1) return (wb.v[0] - wa.v[0]).Length();
    const bool apart = (wa.count > 1 && HasSeparatingSide(wa, wb)) || (wb.count > 1 && HasSeparatingSide(wb, wa));
    if (!apart) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    if (wb.count > 1) best = SquaredDistanceToOutline(wa, wb, best);
    if (wa.count > 1) best = SquaredDistanceToOutline(wb, wa, best);
    return std::sqrt(best);
}

bool Touching(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB) {
    return (CoreDistance(a, poseA, b, poseB) - a.radius) - b.radius < kTouchTolerance;
}

}  // namespace engine
