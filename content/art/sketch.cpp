/*
 * A Sketch records shapes in design units, y up, and draws nothing until Paint replays them in the
 * order they were added. Append copies another sketch's shapes in, moved, turned and scaled, so
 * figures can be built from parts. PaintSketch measures the result, sizes a Raster to fit, paints
 * it and returns a Picture whose pivot is the design origin. Bounds and Paint must be given the
 * same outline, or the ink would be cut off at the border.
 */
#include "content/art/sketch.h"

#include <algorithm>
#include <cmath>

#include "content/art/art_palette.h"

namespace game::art {
namespace {

using engine::Vec2;

Vec2 Turn(Vec2 p, float degrees) { return degrees == 0 ? p : engine::Rotate(p, degrees); }

// A rounded rectangle as a polygon, so it can be turned.
std::vector<Vec2> RoundedRectPoints(Vec2 min, Vec2 max, float radius) {
    // Half the shorter side is the most a corner can take before neighbouring arcs overlap.
    radius = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    // The order matches the angles below: corner 0 is top right and sweeps 0 to 90 degrees, corner
    // 1 is top left and sweeps 90 to 180. Changing it would make the outline cross itself.
    const Vec2 centres[4] = {{max.x - radius, max.y - radius}, {min.x + radius, max.y - radius},
                             {min.x + radius, min.y + radius}, {max.x - radius, min.y + radius}};
    std::vector<Vec2> out;
    constexpr int kSteps = 4;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Both ends of each arc are included, so a corner has 5 points, 22.5 degrees apart,
            // and the whole outline has 20.
            const float a = (corner * 90.0f + i * 90.0f / kSteps) * engine::kDegToRad;
            out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    return out;
}

}  // namespace

void SketchBounds::Include(Vec2 p, float margin) {
    const Vec2 lo = p - Vec2{margin, margin}, hi = p + Vec2{margin, margin};
    // The first point replaces the box instead of widening it, otherwise the default corners would
    // count as part of the drawing.
    if (empty) {
        min = lo;
        max = hi;
        empty = false;
        return;
    }
    min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
    max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
}

Sketch& Sketch::Circle(Vec2 centre, float radius, engine::Color fill, Outline outline) {
    shapes_.push_back({Kind::Circle, {centre}, {radius, radius}, 0, fill, outline});
    return *this;
}
Sketch& Sketch::Ellipse(Vec2 centre, Vec2 radii, engine::Color fill, float degrees, Outline outline) {
    shapes_.push_back({Kind::Ellipse, {centre}, radii, degrees, fill, outline});
    return *this;
}
Sketch& Sketch::Poly(std::vector<Vec2> points, engine::Color fill, Outline outline) {
    shapes_.push_back({Kind::Polygon, std::move(points), {}, 0, fill, outline});
    return *this;
}
Sketch& Sketch::Capsule(Vec2 a, Vec2 b, float width, engine::Color fill, Outline outline) {
    // For a capsule `radii` holds the full width, not half of it; Bounds halves it and PaintShape
    // passes it on as a stroke width.
    shapes_.push_back({Kind::Capsule, {a, b}, {width, width}, 0, fill, outline});
    return *this;
}
Sketch& Sketch::Rect(Vec2 min, Vec2 max, float radius, engine::Color fill, Outline outline) {
    shapes_.push_back({Kind::Rect, {min, max}, {radius, radius}, 0, fill, outline});
    return *this;
}

// Points are scaled, then turned, then moved, so `offset` is in this sketch's units and is not
// itself scaled. `other` must be a different sketch, because shapes are pushed here while its list
// is being walked.
Sketch& Sketch::Append(const Sketch& other, Vec2 offset, float degrees, float scale) {
    for (Shape s : other.shapes_) {
        // A Rect is just two corners and cannot hold a turn, so it becomes a polygon first. This
        // happens before scaling, while the corners and the radius are still in the same units.
        if (s.kind == Kind::Rect && degrees != 0) {
            s.points = RoundedRectPoints(s.points[0], s.points[1], s.radii.x);
            s.kind = Kind::Polygon;
        }
        for (Vec2& p : s.points) p = Turn(p * scale, degrees) + offset;
        if (s.kind == Kind::Rect) {
            // Scaling by a negative factor would swap the corners.
            const Vec2 a = s.points[0], b = s.points[1];
            s.points = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        }
        // A negative scale mirrors the points, but sizes must stay positive or the shapes would
        // not be drawn.
        s.radii = s.radii * std::fabs(scale);
        s.degrees += degrees;
        shapes_.push_back(std::move(s));
    }
    return *this;
}

SketchBounds Sketch::Bounds(float outline) const {
    SketchBounds b;
    for (const Shape& s : shapes_) {
        const float grow = s.outline == Outline::None ? 0 : outline;
        switch (s.kind) {
            case Kind::Circle: b.Include(s.points[0], s.radii.x + grow); break;
            // Uses the longer radius both ways, which holds the ellipse at any angle, though the
            // box may be looser than needed.
            case Kind::Ellipse: b.Include(s.points[0], std::max(s.radii.x, s.radii.y) + grow); break;
            case Kind::Capsule:
                b.Include(s.points[0], s.radii.x * 0.5f + grow);
                b.Include(s.points[1], s.radii.x * 0.5f + grow);
                break;
            case Kind::Rect:
            case Kind::Polygon:
                for (Vec2 p : s.points) b.Include(p, grow);
                break;
        }
    }
    return b;
}

void Sketch::PaintShape(Raster& p, const Mapping& m, const Shape& s, float grow,
                        engine::Color c) const {
    const float k = m.scale;
    switch (s.kind) {
        case Kind::Circle: p.FillCircle(m.ToPixels(s.points[0]), (s.radii.x + grow) * k, c); break;
        case Kind::Ellipse:
            // The painter turns clockwise on screen (its y runs down); ours turn counter-clockwise.
            p.FillEllipse(m.ToPixels(s.points[0]), Vec2{s.radii.x + grow, s.radii.y + grow} * k, c, -s.degrees);
            break;
        case Kind::Capsule:
            // The outline lies on both sides of the capsule, hence twice `grow`: width 6 with grow
            // 2 is stroked at 10.
            p.StrokeLine(m.ToPixels(s.points[0]), m.ToPixels(s.points[1]), (s.radii.x + 2 * grow) * k, c);
            break;
        case Kind::Rect: {
            const Vec2 a = m.ToPixels({s.points[0].x - grow, s.points[1].y + grow});
            const Vec2 b = m.ToPixels({s.points[1].x + grow, s.points[0].y - grow});
            p.FillRoundedRect(a, b, (s.radii.x + grow) * k, c);
            break;
        }
        case Kind::Polygon: {
            std::vector<Vec2> px;
            px.reserve(s.points.size());
            for (Vec2 q : s.points) px.push_back(m.ToPixels(q));
            // With `grow` only the rim is inked, half of it inside the edge; the later fill pass
            // covers that half and the interior.
            if (grow > 0)
                p.StrokePolygon(px, 2 * grow * k, c);
            else
                p.FillPolygon(px, c);
            break;
        }
    }
}

// All outlines go down before any fill, so a later part's ink cannot cross an earlier part's fill.
// Shapes marked Full are inked again just before their own fill, which separates them from the
// parts beneath: an outline of 4 gives 2.8 there.
void Sketch::Paint(Raster& painter, const Mapping& mapping, float outline, engine::Color ink) const {
    for (const Shape& s : shapes_)
        if (s.outline != Outline::None) PaintShape(painter, mapping, s, outline, ink);
    for (const Shape& s : shapes_) {
        // The inner outline is a little thinner, so overlapping pieces stay light.
        if (s.outline == Outline::Full) PaintShape(painter, mapping, s, outline * 0.7f, ink);
        PaintShape(painter, mapping, s, 0, s.fill);
    }
}

Picture PaintSketch(std::string name, const Sketch& sketch, float pixelsPerDesignUnit, float outline,
                    float worldPerDesignUnit, bool shaded) {
    constexpr int kPad = 1;
    const SketchBounds b = sketch.Bounds(outline);
    if (b.empty) return {std::move(name), engine::Image(1, 1)};
    const float s = pixelsPerDesignUnit;
    // Rounds up and adds a pixel on each side, leaving room for the softened edge beyond the
    // bounds.
    const int w = static_cast<int>(std::ceil((b.max.x - b.min.x) * s)) + 2 * kPad;
    const int h = static_cast<int>(std::ceil((b.max.y - b.min.y) * s)) + 2 * kPad;
    // The origin is where design (0,0) lands in pixels. It uses max.y because rows run down from
    // the top of the drawing.
    Sketch::Mapping m{{kPad - b.min.x * s, kPad + b.max.y * s}, s};
    Raster raster(w, h);
    sketch.Paint(raster, m, outline, kInk);
    // The pivot is a fraction of the picture with y up. Bounds of -10 to 10 at 2 pixels per unit
    // give origin.x = 21 in a width of 42, so 0.5; a sketch that lies away from (0,0) gets a pivot
    // outside 0 to 1.
    const engine::Vec2 pivot{m.origin.x / w, 1 - m.origin.y / h};
    // Dividing by the world size of a design unit makes the world size independent of resolution:
    // 2 pixels per unit at 0.01 world units each is 200 pixels per world unit.
    return {std::move(name), shaded ? raster.ToImage(1.07f, 0.84f) : raster.ToImage(), pivot, s / worldPerDesignUnit};
}

}  // namespace game::art
