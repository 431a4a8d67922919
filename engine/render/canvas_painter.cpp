/*
 * Draws shapes by handing Shade a bounding box and a function that gives the signed distance from
 * a pixel centre to the shape's edge, negative inside. Shade clips the box to the image, turns
 * distance into coverage and blends, so a new shape needs a box that encloses it and such a
 * function. Outlines come from the distance to an edge or segment less half the line width. The
 * vertical gradient bypasses Shade and blends whole pixels. Results go straight into the borrowed
 * image, so later calls lie on top of earlier ones.
 */
#include "engine/render/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    // Projects p onto the line and clamps to the ends, which gives strokes round caps. A segment
    // of zero length would divide by zero, so it is measured as the point a.
    const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The box is shrunk by the radius, measured as a sharp one and grown back by subtracting the
    // radius at the end. For a box from 0 to 10 on both axes with radius 2, the point (10, 5)
    // gives q = (2, -3), outside length 2 and a distance of 2 - 2 = 0, on the edge.
    const Vec2 q{std::fabs(p.x - centre.x) - (half.x - radius), std::fabs(p.y - centre.y) - (half.y - radius)};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The middle term is non-zero just when both parts of q are negative, where the nearer side
    // sets the depth.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

template <class Distance>
void CanvasPainter::Shade(Vec2 min, Vec2 max, Color c, Distance distance) {
    // One pixel of margin for the soft edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    // The upper bounds are exclusive and stop at the image size, so a shape partly or wholly
    // outside costs no time there.
    const int x1 = std::min(image_.width(), static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(image_.height(), static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = distance(Vec2{x + 0.5f, y + 0.5f});
            // The edge is a ramp one pixel wide: distance 0 gives half coverage, -0.5 or less
            // gives full, 0.5 or more gives none.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) image_.Blend(x, y, c, coverage);
        }
}

void CanvasPainter::FillRect(Vec2 min, Vec2 max, Color c) { FillRoundedRect(min, max, 0, c); }

void CanvasPainter::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c) {
    Shade(min, max, c, [&](Vec2 p) { return RoundedRectDistance(p, min, max, radius); });
}

void CanvasPainter::StrokeRoundedRect(Vec2 min, Vec2 max, float radius, float width, Color c) {
    const float h = width * 0.5f;
    // The absolute distance less h is negative in a band of the given width centred on the
    // outline, so the box must grow by h on each side.
    Shade(min - Vec2{h, h}, max + Vec2{h, h}, c,
          [&](Vec2 p) { return std::fabs(RoundedRectDistance(p, min, max, radius)) - h; });
}

void CanvasPainter::FillCircle(Vec2 centre, float radius, Color c) {
    const Vec2 r{radius, radius};
    Shade(centre - r, centre + r, c, [&](Vec2 p) { return (p - centre).Length() - radius; });
}

void CanvasPainter::StrokeCircle(Vec2 centre, float radius, float width, Color c) {
    const float h = width * 0.5f;
    const Vec2 r{radius + h, radius + h};
    Shade(centre - r, centre + r, c, [&](Vec2 p) { return std::fabs((p - centre).Length() - radius) - h; });
}

void CanvasPainter::FillEllipse(Vec2 centre, Vec2 radii, Color c, float degrees) {
    if (radii.x <= 0 || radii.y <= 0) return;
    // The longer radius in both directions encloses the ellipse at any rotation.
    const float reach = std::max(radii.x, radii.y);
    const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    Shade(centre - Vec2{reach, reach}, centre + Vec2{reach, reach}, c, [&](Vec2 p) {
        const Vec2 d = p - centre;
        // Turns the point back by the angle, so the test below can treat the ellipse as aligned
        // with the axes.
        const Vec2 local{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
        // The ellipse's implicit function scaled by its gradient: close to the true distance
        // near the edge, which is all the soft edge needs.
        const float k0 = Vec2{local.x / radii.x, local.y / radii.y}.Length();
        const float k1 = Vec2{local.x / (radii.x * radii.x), local.y / (radii.y * radii.y)}.Length();
        // At the exact centre the gradient vanishes and the quotient would be 0 / 0; the shorter
        // radius is the true depth there.
        if (k1 == 0) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1) / k1;
    });
}

void CanvasPainter::FillPolygon(std::span<const Vec2> points, Color c) {
    if (points.size() < 3) return;
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The box starts inside out, so the first point sets both corners.
    Vec2 max{-min.x, -min.y};
    for (Vec2 p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Shade(min, max, c, [&](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included without
        // repeating the first point in the input.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j], b = points[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Counts the edges that a ray to the right of p crosses. Comparing both ends with the
            // same strict test makes a vertex level with p count consistently for its two edges,
            // and a horizontal edge fails it, so b.y - a.y is never zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

void CanvasPainter::StrokeLine(Vec2 a, Vec2 b, float width, Color c) {
    const float h = width * 0.5f;
    const Vec2 min{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h};
    const Vec2 max{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
    Shade(min, max, c, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void CanvasPainter::StrokePolygon(std::span<const Vec2> points, float width, Color c, bool closed) {
    if (points.size() < 2) return;
    const float h = width * 0.5f;
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{-min.x, -min.y};
    for (Vec2 p : points) {
        min = {std::min(min.x, p.x - h), std::min(min.y, p.y - h)};
        max = {std::max(max.x, p.x + h), std::max(max.y, p.y + h)};
    }
    // One pass over the union of segments, so joints are not blended twice.
    Shade(min, max, c, [&](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 1; i < points.size(); ++i) nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
        // With two points the closing segment would retrace the only one, so it is skipped.
        if (closed && points.size() > 2) nearest = std::min(nearest, SegmentDistance(p, points.back(), points.front()));
        return nearest - h;
    });
}

void CanvasPainter::FillVerticalGradient(Vec2 min, Vec2 max, Color top, Color bottom) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    const int x1 = std::min(image_.width(), static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(image_.height(), static_cast<int>(std::ceil(max.y)));
    // A span of at least one pixel keeps the division finite for a flat rectangle.
    const float span = std::max(max.y - min.y, 1.0f);
    for (int y = y0; y < y1; ++y) {
        // The colour is taken at the row's centre: over a height of 4 starting at 0, the rows get
        // t = 0.125, 0.375, 0.625 and 0.875.
        const float t = std::clamp((y + 0.5f - min.y) / span, 0.0f, 1.0f);
        const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = x0; x < x1; ++x) image_.Blend(x, y, c);
    }
}

}  // namespace engine
