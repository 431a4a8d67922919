#pragma once
// A picture inside one of the texture atlases: a small value that behaviours hold and copy.
#include <string>

#include "engine/core/math.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // y down, as in the atlas image
    constexpr bool operator==(const PixelRect&) const = default;
};

struct Sprite {
    int atlas = -1;  // -1: no picture (draws nothing)
    PixelRect rect;
    Vec2 uvMin{}, uvMax{};          // texture coordinates of the rect's top-left and bottom-right
    Vec2 pivot{0.5f, 0.5f};         // 0..1 across the rect, from its bottom-left corner
    // The part of the rect a world quad has to cover, in the pivot's fractions: the texels that
    // are not wholly transparent and one more on every side, which filtering still reads.
    // Outside it every sample is transparent, so the quad is cut to it and a shadow or a slash
    // mostly made of margin costs the rasterizer only its visible part.
    Vec2 shownMin{0, 0}, shownMax{1, 1};
    float pixelsPerUnit = 100;
    std::string name;

    bool valid() const { return atlas >= 0 && rect.w > 0 && rect.h > 0; }
    explicit operator bool() const { return valid(); }
    // Size in world units at scale 1.
    Vec2 worldSize() const {
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
        return {rect.w / ppu, rect.h / ppu};
    }
    bool operator==(const Sprite& o) const { return atlas == o.atlas && rect == o.rect && name == o.name; }
};

}  // namespace engine
