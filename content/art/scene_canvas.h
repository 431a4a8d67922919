#pragma once
// A painter for large pictures (map backgrounds) in world units. Full-width layers (skies, hills,
// ground, paths) are filled row by row into a float buffer, which is far cheaper than shape
// distance tests over half a million pixels; details are then drawn as shapes over them.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "content/art/raster.h"
#include "engine/render/image.h"

namespace game::art {

// A small deterministic source of variety, so generated art is the same on every run and never
// draws from the game's own random numbers.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next();                       // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

class SceneCanvas {
public:
    // A picture `width` pixels wide covering the world box [min, max], opaque black where no
    // layer covers it, or clear with `transparent` (an overlay such as the lanes' paths).
    SceneCanvas(int width, engine::Vec2 min, engine::Vec2 max, bool transparent = false);

    int width() const { return w_; }
    int height() const { return h_; }
    float pixelsPerUnit() const { return ppu_; }
    engine::Vec2 ToPixels(engine::Vec2 world) const { return {(world.x - min_.x) * ppu_, (max_.y - world.y) * ppu_}; }
    float ToPixels(float worldLength) const { return worldLength * ppu_; }
    float WorldX(int column) const { return min_.x + (column + 0.5f) / ppu_; }

    // Rows between two heights, coloured top to bottom.
    void Gradient(float yTop, float yBottom, engine::Color top, engine::Color bottom);
    // Everything below the curve y = edge(x), fading from `top` at the curve to `bottom` at
    // `yBottom`.
    void FillBelow(const std::function<float(float)>& edge, engine::Color top, engine::Color bottom, float yBottom);
    // A horizontal strip centred on y = centre(x), `halfWidth` thick, its edges softened over
    // `soft` world units.
    void Band(const std::function<float(float)>& centre, float halfWidth, float soft, engine::Color c);

    Raster& raster() { return raster_; }
    engine::Image ToImage() const { return raster_.ToImage(); }

private:
    int w_, h_;
    engine::Vec2 min_, max_;
    float ppu_;
    Raster raster_;
};

// Shapes in world units over a SceneCanvas's layers (y up, converted to pixels).
class SceneDetails {
public:
    explicit SceneDetails(SceneCanvas& canvas) : painter_(canvas.raster()), canvas_(canvas) {}

    void Circle(engine::Vec2 c, float r, engine::Color fill);
    void Ellipse(engine::Vec2 c, engine::Vec2 radii, engine::Color fill, float degrees = 0);
    void Poly(std::vector<engine::Vec2> pts, engine::Color fill);
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c);
    void Rect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color fill);
    // The same shapes with the game's dark outline of `outline` world units.
    void OutlinedCircle(engine::Vec2 c, float r, engine::Color fill, float outline);
    void OutlinedPoly(std::vector<engine::Vec2> pts, engine::Color fill, float outline);
    void OutlinedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color fill, float outline);
    void OutlinedEllipse(engine::Vec2 c, engine::Vec2 radii, engine::Color fill, float outline, float degrees = 0);

private:
    Raster& painter_;
    const SceneCanvas& canvas_;
};

}  // namespace game::art
