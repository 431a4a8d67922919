#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_constants.h"

namespace engine {
namespace {

// Most contacts a step tests are shapes whose fat boxes meet while the shapes stay clearly
// apart. A side that holds the other core off by more than both skins and this margin settles
// them without the exact distance. The margin is far above the rounding of a battle's
// coordinates (a few last bits of numbers under a thousand), so the shortcut answers as the
// exact distance would.
constexpr float kClearMargin = 1e-3f;

struct WorldCore {
    Vec2 v[ConvexShape::kMaxCorners];
    int32_t count;
};

WorldCore InWorld(const ConvexShape& s, const Pose& pose) {
    WorldCore w{{}, s.count};
    for (int32_t i = 0; i < s.count; ++i) w.v[i] = pose.Apply(s.core[i]);
    return w;
}

// How two convex cores lie: overlapping, apart, or apart by more than a given reach. They are
// apart when a side of one has every point of the other strictly outside it (for convex cores,
// either way round; without such a side they overlap), and the distance between them is at
// least how far outside that side the nearest of those points lies.
enum class Separation { Overlapping, Apart, ClearlyApart };

Separation BySidesOf(const WorldCore& p, const WorldCore& q, float reach) {
    Separation found = Separation::Overlapping;
    for (int32_t i = 0; i < p.count; ++i) {
        const Vec2 from = p.v[i];
        const Vec2 side = p.v[(i + 1) % p.count] - from;
        // How far outside the side's line the nearest point of q lies, times the side's length.
        float nearest = std::numeric_limits<float>::infinity();
        bool allOutside = true;
        for (int32_t j = 0; j < q.count && allOutside; ++j) {
            const float outside = -Cross(side, q.v[j] - from);
            allOutside = outside > 0.0f;
            nearest = std::min(nearest, outside);
        }
        if (!allOutside) continue;
        if (nearest * nearest > reach * reach * Dot(side, side)) return Separation::ClearlyApart;
        found = Separation::Apart;
    }
    return found;
}

Separation SeparationOf(const WorldCore& a, const WorldCore& b, float reach) {
    const Separation byA = a.count > 1 ? BySidesOf(a, b, reach) : Separation::Overlapping;
    if (byA == Separation::ClearlyApart || b.count == 1) return byA;
    return std::max(byA, BySidesOf(b, a, reach));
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

// Two convex cores that do not overlap are closest at a corner of one and a side (or a corner)
// of the other, so the distance is the least over the corners of each against the other's sides.
float DistanceApart(const WorldCore& a, const WorldCore& b) {
    float best = std::numeric_limits<float>::infinity();
    if (b.count > 1) best = SquaredDistanceToOutline(a, b, best);
    if (a.count > 1) best = SquaredDistanceToOutline(b, a, best);
    return std::sqrt(best);
}

}  // namespace

float CoreDistance(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB) {
    const WorldCore wa = InWorld(a, poseA);
    const WorldCore wb = InWorld(b, poseB);
    if (wa.count == 1 && wb.count == 1) return (wb.v[0] - wa.v[0]).Length();
    const float anyReach = std::numeric_limits<float>::infinity();
    return SeparationOf(wa, wb, anyReach) == Separation::Overlapping ? 0.0f : DistanceApart(wa, wb);
}

bool Touching(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB) {
    const WorldCore wa = InWorld(a, poseA);
    const WorldCore wb = InWorld(b, poseB);
    float distance = 0;
    if (wa.count == 1 && wb.count == 1) {
        distance = (wb.v[0] - wa.v[0]).Length();
    } else {
        const float reach = a.radius + b.radius + kTouchTolerance + kClearMargin;
        const Separation s = SeparationOf(wa, wb, reach);
        if (s == Separation::ClearlyApart) return false;
        if (s == Separation::Apart) distance = DistanceApart(wa, wb);
    }
    return (distance - a.radius) - b.radius < kTouchTolerance;
}

}  // namespace engine
