/*
 * Turns a label into a text request for the draw list, skipping one that would show nothing.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/render/draw_list.h"

namespace engine::ui {

void Label::Emit(DrawList& list, const Affine2D& toScreen, const UiRect& local, Color tint) const {
    const Color c = Tinted(color, tint);
    if (text.empty() || c.a <= 0 || !(fontSize > 0)) return;
    // Text is laid out upright in the screen box of the (possibly scaled) rectangle.
    const Vec2 corners[4] = {toScreen.Apply(local.min), toScreen.Apply({local.max.x, local.min.y}),
                             toScreen.Apply(local.max), toScreen.Apply({local.min.x, local.max.y})};
    // The box grows to enclose the four mapped corners, because rotation or a negative scale can
    // make any of them the lowest or highest.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    DrawText t;
    t.text = text;
    t.rectMin = lo;
    t.rectMax = hi;
    // Font size follows the vertical scale: 24 at scale 1.5 asks for 36 screen pixels. Results
    // under one pixel are dropped below.
    t.fontSize = fontSize * toScreen.ScaleY();
    t.color = c;
    t.alignment = alignment;
    t.bold = bold;
    t.wrap = wrap;
    if (t.fontSize < 1) return;
    list.AddText(std::move(t));
}

}  // namespace engine::ui
