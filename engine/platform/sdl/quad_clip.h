#pragma once
// Cuts a textured quad in screen pixels down to the part inside the output, its texture
// coordinates carried along. The drawing backend hands the GL driver only triangles that lie
// inside the viewport: a single vertex outside it sends a whole draw call down the driver's
// clipping path, which on a software rasterizer costs about a millisecond a frame in a battle
// (the background and lane strips reach past the screen edges, units walk in from beyond them).
// Plain maths without SDL, so the tests check it directly.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct ClipVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
};

struct ClipRect {
    Vec2 min, max;
};

// A quad cut by four edges gains at most one corner per edge.
inline constexpr int kMaxClippedVertices = 8;

enum class QuadPlacement { Inside, Outside, Crossing };

// Inside: every corner lies in the rectangle; Outside: the quad's bounding box misses it (or a
// corner is not a number); Crossing: the rest, which ClipQuad cuts.
inline QuadPlacement PlaceQuad(const Vec2 (&corners)[4], const ClipRect& r) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        // A NaN corner fails every comparison below; it is caught here rather than drawn.
        if (!(p.x == p.x) || !(p.y == p.y)) return QuadPlacement::Outside;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (hi.x <= r.min.x || lo.x >= r.max.x || hi.y <= r.min.y || lo.y >= r.max.y) return QuadPlacement::Outside;
    if (lo.x >= r.min.x && hi.x <= r.max.x && lo.y >= r.min.y && hi.y <= r.max.y) return QuadPlacement::Inside;
    return QuadPlacement::Crossing;
}

namespace quad_clip_detail {

// Keeps the part of polygon `in` on the inner side of one edge of the rectangle: `axis` 0 is x,
// 1 is y; `keepBelow` keeps coordinates <= `edge`, otherwise >= `edge`. Writes at most `capacity`.
inline int ClipEdge(const ClipVertex* in, int n, int axis, float edge, bool keepBelow, ClipVertex* out, int capacity) {
    auto coord = [axis](const ClipVertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const ClipVertex& v) { return keepBelow ? coord(v) <= edge : coord(v) >= edge; };
    int count = 0;
    for (int i = 0; i < n && count < capacity; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out[count++] = a;
        if (aIn != bIn && count < capacity) {
            const float t = (edge - coord(a)) / (coord(b) - coord(a));
            ClipVertex v{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
            // Exactly on the edge, so rounding never puts the new corner a hair outside.
            (axis == 0 ? v.position.x : v.position.y) = edge;
            out[count++] = v;
        }
    }
    return count;
}

}  // namespace quad_clip_detail

// The convex polygon (corners in the quad's order) of the part of the quad inside `r`; returns
// its vertex count, 0 when nothing is left. `out` holds kMaxClippedVertices.
inline int ClipQuad(const Vec2 (&corners)[4], const Vec2 (&uv)[4], const ClipRect& r, ClipVertex* out) {
    ClipVertex a[kMaxClippedVertices], b[kMaxClippedVertices];
    for (int i = 0; i < 4; ++i) {
        // A corner that is not a number would make every cut through its edges one as well.
        if (!(corners[i].x == corners[i].x) || !(corners[i].y == corners[i].y)) return 0;
        a[i] = {corners[i], uv[i]};
    }
    int n = 4;
    n = quad_clip_detail::ClipEdge(a, n, 0, r.min.x, false, b, kMaxClippedVertices);
    n = quad_clip_detail::ClipEdge(b, n, 0, r.max.x, true, a, kMaxClippedVertices);
    n = quad_clip_detail::ClipEdge(a, n, 1, r.min.y, false, b, kMaxClippedVertices);
    n = quad_clip_detail::ClipEdge(b, n, 1, r.max.y, true, out, kMaxClippedVertices);
    return n >= 3 ? n : 0;
}

// Whether the quad (a parallelogram, corners in order) covers all of `r` with at least
// `marginU` of its width and `marginV` of its height to spare on every side: then no edge of
// the quad, nor the texels just outside its picture that filtering reads at an edge, shows
// inside `r`.
inline bool QuadCoversRect(const Vec2 (&corners)[4], const ClipRect& r, float marginU, float marginV) {
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    const Vec2 skew = corners[2] - (corners[1] + e2);
    if (std::fabs(skew.x) > 0.01f || std::fabs(skew.y) > 0.01f) return false;  // not a parallelogram
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::fabs(det) > 1e-6f)) return false;  // flat, or not a number
    const Vec2 rectCorners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (const Vec2& p : rectCorners) {
        const Vec2 d = p - corners[0];
        const float u = (d.x * e2.y - d.y * e2.x) / det;
        const float v = (e1.x * d.y - e1.y * d.x) / det;
        if (!(u >= marginU && u <= 1 - marginU && v >= marginV && v <= 1 - marginV)) return false;
    }
    return true;
}

}  // namespace engine
