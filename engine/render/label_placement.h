#pragma once
// Where a text's picture goes on the output, shared by every drawing backend so that a label
// sits on the same pixels whichever one rasterised it. The picture is made at `pixels` per em,
// wrapped at the rectangle's width when the text wraps, its lines aligned as the anchor says;
// it may overflow the rectangle, placed at the anchor's side (or centred) and rounded to whole
// pixels.
#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/text_anchor.h"

namespace engine {

struct LabelRequest {
    int pixels = 0;     // font size in pixels, at least 1
    bool bold = false;
    int wrapWidth = 0;  // 0: lines break only at "\n"
    int align = 0;      // of the lines: 0 left, 1 centre, 2 right
};

inline LabelRequest LabelRequestOf(const DrawText& t, int maxPixels) {
    const float width = t.rectMax.x - t.rectMin.x;
    LabelRequest r;
    r.pixels = std::clamp(static_cast<int>(std::lround(t.fontSize)), 1, maxPixels);
    r.bold = t.bold;
    r.wrapWidth = t.wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
    r.align = HorizontalSlot(t.alignment);
    return r;
}

// The picture's top-left corner in output pixels with the origin at the top left.
struct LabelSpot {
    float x = 0, y = 0;
};

inline LabelSpot PlaceLabel(const DrawText& t, float outputHeight, int width, int height) {
    const float left = t.rectMin.x, right = t.rectMax.x;
    const float top = outputHeight - t.rectMax.y, bottom = outputHeight - t.rectMin.y;
    const float w = float(width), h = float(height);
    const float xs[3] = {left, (left + right - w) * 0.5f, right - w};
    const float ys[3] = {top, (top + bottom - h) * 0.5f, bottom - h};
    return {std::round(xs[HorizontalSlot(t.alignment)]), std::round(ys[VerticalSlot(t.alignment)])};
}

}  // namespace engine
