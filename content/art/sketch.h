#pragma once
// A picture described as a list of flat shapes in design units (y up, the origin at the joint
// the picture turns about), painted later at any size. Shapes marked `Silhouette` get one shared
// dark outline around their union, so a head and its helmet read as one outlined shape; `Full`
// also draws the outline over what lies beneath (a helmet rim over the face); `None` is for
// details (eyes, highlights, stitches).
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "content/art/raster.h"
#include "content/art/picture_jobs.h"

namespace game::art {

enum class Outline { None, Silhouette, Full };

struct SketchBounds {
    engine::Vec2 min{}, max{};
    bool empty = true;
    void Include(engine::Vec2 p, float margin);
};

class Sketch {
public:
    Sketch& Circle(engine::Vec2 centre, float radius, engine::Color fill, Outline outline = Outline::Silhouette);
    // Turned counter-clockwise by `degrees`, as rotations are everywhere in the game's world.
    Sketch& Ellipse(engine::Vec2 centre, engine::Vec2 radii, engine::Color fill, float degrees = 0,
                    Outline outline = Outline::Silhouette);
    Sketch& Poly(std::vector<engine::Vec2> points, engine::Color fill, Outline outline = Outline::Silhouette);
    // A thick line with round ends (limbs, handles, staffs).
    Sketch& Capsule(engine::Vec2 a, engine::Vec2 b, float width, engine::Color fill,
                    Outline outline = Outline::Silhouette);
    Sketch& Rect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color fill,
                 Outline outline = Outline::Silhouette);
    // A thin detail line, never outlined.
    Sketch& Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color colour) {
        return Capsule(a, b, width, colour, Outline::None);
    }

    // Adds `other`'s shapes turned by `degrees` about its origin, scaled, then moved by `offset`.
    Sketch& Append(const Sketch& other, engine::Vec2 offset = {}, float degrees = 0, float scale = 1);

    // Everything the sketch covers, outlines of width `outline` included.
    SketchBounds Bounds(float outline) const;

    // Design point (x, y) lands on pixel (origin.x + x * scale, origin.y - y * scale).
    struct Mapping {
        engine::Vec2 origin{};
        float scale = 1;
        engine::Vec2 ToPixels(engine::Vec2 p) const { return {origin.x + p.x * scale, origin.y - p.y * scale}; }
    };
    // `outline` is in design units.
    void Paint(Raster& raster, const Mapping& mapping, float outline, engine::Color ink) const;

    bool empty() const { return shapes_.empty(); }

private:
    enum class Kind : uint8_t { Circle, Ellipse, Polygon, Capsule, Rect };
    struct Shape {
        Kind kind;
        std::vector<engine::Vec2> points;  // circle/ellipse: centre; capsule: ends; rect: min, max; polygon
        engine::Vec2 radii{};              // circle: radius in x; capsule: width in x; rect: corner radius in x
        float degrees = 0;
        engine::Color fill;
        Outline outline;
    };
    void PaintShape(Raster& r, const Mapping& m, const Shape& s, float grow, engine::Color c) const;

    std::vector<Shape> shapes_;
};

// Paints `sketch` at `pixelsPerDesignUnit` as the picture `name`, with its pivot on the sketch's
// origin and a world size of `worldPerDesignUnit` per design unit. Shaded pictures are lit a
// little at the top and darkened at the bottom.
Picture PaintSketch(std::string name, const Sketch& sketch, float pixelsPerDesignUnit, float outline,
                    float worldPerDesignUnit, bool shaded = true);

}  // namespace game::art
