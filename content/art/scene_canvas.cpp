/*
 * World-space drawing for large pictures, with world y up and pixel rows running down. SceneCanvas
 * fixes one scale from its width, and its layers blend whole rows into a Raster. SceneDetails
 * holds references to that canvas and its Raster, so the canvas must outlive it, and whatever is
 * drawn later covers what came before. Outlined shapes are laid down as ink first and fill second.
 */
#include "content/art/scene_canvas.h"

#include <algorithm>
#include <cmath>

#include "content/art/art_palette.h"

namespace game::art {

float ArtRandom::Next() {
    // xorshift32: tiny, fast and good enough for scattering flowers.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return (state_ >> 8) * (1.0f / 16777216.0f);
}

SceneCanvas::SceneCanvas(int width, engine::Vec2 min, engine::Vec2 max, bool transparent)
    : w_(std::max(width, 1)), min_(min), max_(max), ppu_(w_ / std::max(max.x - min.x, 1e-3f)), raster_(0, 0) {
    h_ = std::max(1, static_cast<int>(std::lround((max.y - min.y) * ppu_)));
    raster_ = Raster(w_, h_);
    // A scenery is opaque from the start, whatever its layers leave uncovered.
    raster_.Fill(transparent ? Hex(0x000000, 0) : Hex(0x000000));
}

void SceneCanvas::Gradient(float yTop, float yBottom, engine::Color top, engine::Color bottom) {
    // `yTop` is the greater world height and so the smaller row. Clamping comes before the colours
    // are spread, so the whole run from `top` to `bottom` falls on the visible rows.
    const int r0 = std::clamp(static_cast<int>(std::floor(ToPixels({0, yTop}).y)), 0, h_);
    const int r1 = std::clamp(static_cast<int>(std::ceil(ToPixels({0, yBottom}).y)), 0, h_);
    for (int y = r0; y < r1; ++y) {
        // Both end rows get their pure colour: for rows 10 to 14, row 12 has t = 2 / 4. A single
        // row takes `top` instead of dividing by zero.
        const float t = r1 > r0 + 1 ? float(y - r0) / float(r1 - r0 - 1) : 0.0f;
        const engine::Color c = Mix(top, bottom, t);
        for (int x = 0; x < w_; ++x) raster_.Blend(x, y, c, 1);
    }
}

// Both layers are walked row by row over a per-column table of edges: the buffer is several
// megabytes, and going down columns would miss the cache on every pixel.
void SceneCanvas::FillBelow(const std::function<float(float)>& edge, engine::Color top, engine::Color bottom,
                            float yBottom) {
    const float bottomPx = ToPixels({0, yBottom}).y;
    std::vector<float> edges(static_cast<size_t>(w_));
    float highest = static_cast<float>(h_);
    for (int x = 0; x < w_; ++x) {
        // Only y is used, so the x passed in doesn't matter. The curve is called once per column
        // here, not once per pixel.
        edges[x] = ToPixels({0, edge(WorldX(x))}).y;
        highest = std::min(highest, edges[x]);
    }
    // The gradient runs from the highest point of the edge, so a row has one colour.
    const float span = std::max(bottomPx - highest, 1.0f);
    for (int y = std::max(0, static_cast<int>(std::floor(highest))); y < h_; ++y) {
        // `yBottom` ends the fade and not the fill: rows under it keep the `bottom` colour down to
        // the foot of the picture.
        const engine::Color c = Mix(top, bottom, std::clamp((y + 0.5f - highest) / span, 0.0f, 1.0f));
        for (int x = 0; x < w_; ++x) {
            // The row whose centre is at the edge is half covered: a soft, even edge.
            const float coverage = y + 1.0f - edges[x];
            if (coverage > 0) raster_.Blend(x, y, c, coverage > 1 ? 1 : coverage);
        }
    }
}

void SceneCanvas::Band(const std::function<float(float)>& centre, float halfWidth, float soft, engine::Color c) {
    // `soft` is held to half a pixel or more, which keeps `inv` finite when the caller asks for a
    // hard edge.
    const float hw = ToPixels(halfWidth), sp = std::max(ToPixels(soft), 0.5f);
    std::vector<float> centres(static_cast<size_t>(w_));
    float lo = static_cast<float>(h_), hi = 0;
    for (int x = 0; x < w_; ++x) {
        centres[x] = ToPixels({0, centre(WorldX(x))}).y;
        lo = std::min(lo, centres[x]);
        hi = std::max(hi, centres[x]);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(lo - hw - sp)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(hi + hw + sp)));
    const float inv = 1 / sp;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w_; ++x) {
            const float d = std::fabs(y + 0.5f - centres[x]) - hw;  // outside the strip when positive
            // The ramp is centred on the strip's edge: with sp = 4 pixels, coverage is full 2
            // pixels inside, half at the edge and gone 2 pixels outside.
            const float coverage = 0.5f - d * inv;
            if (coverage > 0) raster_.Blend(x, y, c, coverage > 1 ? 1 : coverage);
        }
}

void SceneDetails::Circle(engine::Vec2 c, float r, engine::Color fill) {
    painter_.FillCircle(canvas_.ToPixels(c), canvas_.ToPixels(r), fill);
}
void SceneDetails::Ellipse(engine::Vec2 c, engine::Vec2 radii, engine::Color fill, float degrees) {
    // The sign flips because Raster turns clockwise on screen, while angles here run
    // counter-clockwise with y up.
    painter_.FillEllipse(canvas_.ToPixels(c), {canvas_.ToPixels(radii.x), canvas_.ToPixels(radii.y)}, fill, -degrees);
}
void SceneDetails::Poly(std::vector<engine::Vec2> pts, engine::Color fill) {
    for (auto& p : pts) p = canvas_.ToPixels(p);
    painter_.FillPolygon(pts, fill);
}
void SceneDetails::Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c) {
    painter_.StrokeLine(canvas_.ToPixels(a), canvas_.ToPixels(b), canvas_.ToPixels(width), c);
}
void SceneDetails::Rect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color fill) {
    // World top is pixel top, so the y values trade places; unswapped, the height would be
    // negative and FillRoundedRect would draw nothing.
    painter_.FillRoundedRect(canvas_.ToPixels({min.x, max.y}), canvas_.ToPixels({max.x, min.y}),
                             canvas_.ToPixels(radius), fill);
}
void SceneDetails::OutlinedCircle(engine::Vec2 c, float r, engine::Color fill, float outline) {
    // The ink is a full larger disc under the fill, so a translucent fill would show it through.
    Circle(c, r + outline, kInk);
    Circle(c, r, fill);
}
void SceneDetails::OutlinedEllipse(engine::Vec2 c, engine::Vec2 radii, engine::Color fill, float outline,
                                   float degrees) {
    Ellipse(c, radii + engine::Vec2{outline, outline}, kInk, degrees);
    Ellipse(c, radii, fill, degrees);
}
void SceneDetails::OutlinedPoly(std::vector<engine::Vec2> pts, engine::Color fill, float outline) {
    std::vector<engine::Vec2> px = pts;
    for (auto& p : px) p = canvas_.ToPixels(p);
    // A stroke is centred on the edge, so it is drawn twice as wide and the fill then hides the
    // inner half. An outline of 0.05 is stroked at 0.1 and shows as 0.05.
    painter_.StrokePolygon(px, canvas_.ToPixels(outline) * 2, kInk);
    painter_.FillPolygon(px, fill);
}
void SceneDetails::OutlinedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color fill, float outline) {
    // The corner radius grows with the box, which keeps the rim equally thick round the corners.
    Rect(min - engine::Vec2{outline, outline}, max + engine::Vec2{outline, outline}, radius + outline, kInk);
    Rect(min, max, radius, fill);
}

}  // namespace game::art
