/*
 * Each hard-edged shape gives Shade a pixel box and a function for the signed distance from a
 * point to its edge, negative inside. Shade clips the box, turns distance into coverage and blends
 * into the premultiplied buffer. Soft ellipses compute their own falloff, and Fill overwrites
 * instead of blending. ToImage only reads the buffer, so it can be taken at any stage of drawing.
 */
#include "content/art/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game::art {
namespace {

using engine::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

struct Segment {
    Vec2 a, ab;
    float invLen2;
    // A segment of no length keeps invLen2 at 0, which pins t to 0: the distance is then to the
    // point `a`, and a stroke of it is a round dot.
    explicit Segment(Vec2 from, Vec2 to) : a(from), ab(to - from) {
        const float l2 = Dot(ab, ab);
        invLen2 = l2 > 0 ? 1 / l2 : 0;
    }
    float Distance2(Vec2 p) const {
        const Vec2 ap = p - a;
        // Clamping to the ends is what makes caps and joints round. For (0,0) to (10,0) and p =
        // (13,4), t is 1.3, held to 1, and the squared distance is 9 + 16 = 25.
        const float t = std::clamp(Dot(ap, ab) * invLen2, 0.0f, 1.0f);
        const Vec2 d = ap - ab * t;
        return Dot(d, d);
    }
};

// Measures to an inner box shrunk by `radius`, then takes `radius` off. With half = (10,6), radius
// 2 and a point 11 right of the centre, qx is 3 and qy is -4, so the result is 3 - 2 = 1 outside.
float RoundedRectDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - (half.x - radius), qy = std::fabs(p.y - centre.y) - (half.y - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

Raster::Raster(int width, int height)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), px_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

template <class Distance>
void Raster::Shade(Vec2 min, Vec2 max, engine::Color c, Distance distance) {
    if (c.a <= 0) return;
    // One spare pixel on each side, because partial coverage reaches half a pixel past the edge.
    // The clip to the buffer lets callers draw shapes that lie partly or wholly off the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(w_, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(h_, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y < y1; ++y) {
        float* row = &px_[(static_cast<size_t>(y) * w_) * 4];
        const float py = y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            // Coverage ramps over one pixel across the edge: a centre 0.25 inside gets 0.75, and
            // one 0.5 or more outside gets none.
            const float coverage = 0.5f - distance(Vec2{x + 0.5f, py});
            if (coverage > 0) BlendAt(row + x * 4, c, coverage > 1 ? 1 : coverage);
        }
    }
}

// Stores colour already multiplied by alpha, as BlendAt expects to find it.
void Raster::Fill(engine::Color c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Raster::FillCircle(Vec2 centre, float radius, engine::Color c) {
    if (radius <= 0) return;
    const Vec2 r{radius, radius};
    Shade(centre - r, centre + r, c, [&](Vec2 p) { return (p - centre).Length() - radius; });
}

void Raster::FillEllipse(Vec2 centre, Vec2 radii, engine::Color c, float degrees) {
    if (radii.x <= 0 || radii.y <= 0) return;
    // The longer radius in both directions holds the ellipse at any turn.
    const float reach = std::max(radii.x, radii.y);
    const float cs = std::cos(degrees * engine::kDegToRad), sn = std::sin(degrees * engine::kDegToRad);
    const float ix = 1 / radii.x, iy = 1 / radii.y, ix2 = ix * ix, iy2 = iy * iy;
    Shade(centre - Vec2{reach, reach}, centre + Vec2{reach, reach}, c, [&](Vec2 p) {
        const Vec2 d = p - centre;
        // Turns the offset back by the angle, so the test runs along the ellipse's own axes.
        const float lx = d.x * cs + d.y * sn, ly = -d.x * sn + d.y * cs;
        // The implicit function over its gradient: close to the true distance near the edge.
        const float k0 = std::sqrt(lx * lx * ix2 + ly * ly * iy2);
        const float k1 = std::sqrt(lx * lx * ix2 * ix2 + ly * ly * iy2 * iy2);
        // k1 is 0 at the centre, where the division would be 0 / 0; the shorter radius is the true
        // depth there. Elsewhere, radii (20,10) and an unturned offset of (22,0) give k0 = 1.1, k1
        // = 0.055 and a distance of 2.
        if (k1 == 0) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1) / k1;
    });
}

void Raster::FillRoundedRect(Vec2 min, Vec2 max, float radius, engine::Color c) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // A radius beyond half the shorter side would turn the inner box inside out; a 40 x 10 box
    // asked for 9 gets 5.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Shade(min, max, c, [&](Vec2 p) { return RoundedRectDistance(p, centre, half, radius); });
}

void Raster::FillPolygon(std::span<const Vec2> points, engine::Color c) {
    if (points.size() < 3) return;
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, max{-min.x, -min.y};
    std::vector<Segment> edges;
    edges.reserve(points.size());
    // `j` trails `i` and starts at the last point, so the first edge built is the closing one.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        edges.emplace_back(points[j], points[i]);
        min = {std::min(min.x, points[i].x), std::min(min.y, points[i].y)};
        max = {std::max(max.x, points[i].x), std::max(max.y, points[i].y)};
    }
    Shade(min, max, c, [&](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (const Segment& e : edges) {
            nearest = std::min(nearest, e.Distance2(p));
            const Vec2 a = e.a, b = e.a + e.ab;
            // Each edge crossed to the right of p flips `inside`. The one-sided comparison counts
            // a vertex shared by two edges correctly, and it rejects level edges before the
            // division by e.ab.y.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.ab.x / e.ab.y) inside = !inside;
        }
        const float d = std::sqrt(nearest);
        return inside ? -d : d;
    });
}

void Raster::StrokeLine(Vec2 a, Vec2 b, float width, engine::Color c) {
    const float h = width * 0.5f;
    const Segment s(a, b);
    Shade({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h}, {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, c,
          [&](Vec2 p) { return std::sqrt(s.Distance2(p)) - h; });
}

void Raster::StrokePolygon(std::span<const Vec2> points, float width, engine::Color c, bool closed) {
    if (points.size() < 2) return;
    const float h = width * 0.5f;
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, max{-min.x, -min.y};
    std::vector<Segment> edges;
    for (size_t i = 1; i < points.size(); ++i) edges.emplace_back(points[i - 1], points[i]);
    // With two points the closing segment would only repeat the first.
    if (closed && points.size() > 2) edges.emplace_back(points.back(), points.front());
    for (Vec2 p : points) {
        min = {std::min(min.x, p.x - h), std::min(min.y, p.y - h)};
        max = {std::max(max.x, p.x + h), std::max(max.y, p.y + h)};
    }
    // One pass over the union of segments, so joints are not blended twice.
    Shade(min, max, c, [&](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (const Segment& e : edges) nearest = std::min(nearest, e.Distance2(p));
        return std::sqrt(nearest) - h;
    });
}

void Raster::FillSoftEllipse(Vec2 centre, Vec2 radii, engine::Color c) {
    if (radii.x <= 0 || radii.y <= 0 || c.a <= 0) return;
    const int x0 = std::max(0, static_cast<int>(centre.x - radii.x)), x1 = std::min(w_, static_cast<int>(centre.x + radii.x) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - radii.y)), y1 = std::min(h_, static_cast<int>(centre.y + radii.y) + 1);
    const float ix = 1 / radii.x, iy = 1 / radii.y;
    for (int y = y0; y < y1; ++y) {
        float* row = &px_[(static_cast<size_t>(y) * w_) * 4];
        const float dy = (y + 0.5f - centre.y) * iy;
        for (int x = x0; x < x1; ++x) {
            const float dx = (x + 0.5f - centre.x) * ix;
            const float q = 1 - (dx * dx + dy * dy);
            // Squaring flattens the fade at the rim, so no edge shows: halfway out q is 0.75 and
            // the coverage 0.5625.
            if (q > 0) BlendAt(row + x * 4, c, q * q);
        }
    }
}

engine::Image Raster::ToImage(float shadeTop, float shadeBottom) const {
    engine::Image out(w_, h_);
    auto byte = [](float v) {
        // Adds a half to round to nearest. The clamp comes before the cast because a shade factor
        // above 1 can pass 255, and converting an out-of-range float is undefined.
        const float b = v * 255.0f + 0.5f;
        return static_cast<uint8_t>(b < 0 ? 0 : (b > 255 ? 255 : b));
    };
    for (int y = 0; y < h_; ++y) {
        // A single row takes `shadeTop`, since h_ - 1 would divide by zero.
        const float f = h_ > 1 ? shadeTop + (shadeBottom - shadeTop) * (static_cast<float>(y) / (h_ - 1)) : shadeTop;
        const float* p = &px_[(static_cast<size_t>(y) * w_) * 4];
        for (int x = 0; x < w_; ++x, p += 4) {
            const float a = p[3];
            // Nothing was drawn here, and dividing by this alpha would fail; the pixel keeps the
            // new Image's initial value.
            if (a <= 0) continue;
            const float k = a >= 1 ? f : f / a;  // back to straight colour
            out.Set(x, y, {byte(p[0] * k), byte(p[1] * k), byte(p[2] * k), byte(a)});
        }
    }
    return out;
}

}  // namespace game::art
