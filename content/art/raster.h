#pragma once
// The drawing surface of generated art: a premultiplied float RGBA buffer with anti-aliased
// shapes, each a signed distance to its edge (a pixel half covered gets half the alpha).
// Premultiplied blending needs no division per pixel, which is most of what it costs to draw a
// few hundred pictures at start-up; the buffer becomes an engine::Image once at the end.
// Coordinates are pixels, y down; a pixel's centre is at (x + 0.5, y + 0.5).
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace game::art {

class Raster {
public:
    Raster(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    void Fill(engine::Color c);
    void FillCircle(engine::Vec2 centre, float radius, engine::Color c);
    // Turned by `degrees` clockwise on screen (y runs down).
    void FillEllipse(engine::Vec2 centre, engine::Vec2 radii, engine::Color c, float degrees = 0);
    void FillRoundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color c);
    void FillPolygon(std::span<const engine::Vec2> points, engine::Color c);  // even-odd
    void StrokeLine(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c);
    void StrokePolygon(std::span<const engine::Vec2> points, float width, engine::Color c, bool closed = true);
    // A blob whose alpha fades smoothly from `c.a` at the centre to nothing at the rim (fog, glows).
    void FillSoftEllipse(engine::Vec2 centre, engine::Vec2 radii, engine::Color c);

    // Source-over of straight colour `c` with its alpha scaled by `coverage`.
    void Blend(int x, int y, engine::Color c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        BlendAt(&px_[(static_cast<size_t>(y) * w_ + x) * 4], c, coverage);
    }

    // The picture, its colour multiplied by a factor running from `shadeTop` on the first row to
    // `shadeBottom` on the last (a hint of volume on flat shapes; 1 and 1 leave it flat).
    engine::Image ToImage(float shadeTop = 1, float shadeBottom = 1) const;

private:
    static void BlendAt(float* p, engine::Color c, float coverage) {
        float a = c.a * coverage;
        a = a < 0 ? 0 : (a > 1 ? 1 : a);
        const float keep = 1 - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }
    template <class Distance>
    void Shade(engine::Vec2 min, engine::Vec2 max, engine::Color c, Distance distance);

    int w_, h_;
    std::vector<float> px_;
};

}  // namespace game::art
