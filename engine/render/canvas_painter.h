#pragma once
// Anti-aliased shapes for drawing pictures by code. Every shape is a signed distance to its edge,
// so a pixel half covered gets half the alpha: soft edges without supersampling. Coordinates are
// image pixels (y down); a pixel's centre is at (x + 0.5, y + 0.5).
#include <span>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class CanvasPainter {
public:
    explicit CanvasPainter(Image& target) : image_(target) {}

    void FillRect(Vec2 min, Vec2 max, Color c);
    void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    // An ellipse with radii along its own axes, turned by `degrees` (clockwise on screen, as y is down).
    void FillEllipse(Vec2 centre, Vec2 radii, Color c, float degrees = 0);
    // Any simple or self-crossing polygon (even-odd rule).
    void FillPolygon(std::span<const Vec2> points, Color c);

    void StrokeCircle(Vec2 centre, float radius, float width, Color c);
    void StrokeLine(Vec2 a, Vec2 b, float width, Color c);
    void StrokePolygon(std::span<const Vec2> points, float width, Color c, bool closed = true);
    void StrokeRoundedRect(Vec2 min, Vec2 max, float radius, float width, Color c);

    // A vertical gradient over a rectangle, top colour to bottom colour (skies, bars).
    void FillVerticalGradient(Vec2 min, Vec2 max, Color top, Color bottom);

    Image& image() { return image_; }

private:
    // Blends `c` over every pixel of the box [min, max] whose centre lies inside the shape,
    // with coverage taken from the signed distance (negative inside).
    template <class Distance>
    void Shade(Vec2 min, Vec2 max, Color c, Distance distance);

    Image& image_;
};

}  // namespace engine
