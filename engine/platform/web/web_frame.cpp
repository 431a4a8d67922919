/*
 * Turns the interface items Build collected into draws: the merger orders them, then each text or
 * run of quads sharing an atlas goes to AddQuads with y flipped.
 */
#include "engine/platform/web/web_frame.h"

#include <algorithm>

namespace engine {
namespace {
uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColour(Color c) { return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24; }

void WebFrame::AddInterface(float H) {
    uiMerger_.Order(uiItems_, 1.0f, uiOrder_);
    auto screen = [=](Vec2 p) { return Vec2{p.x, H - p.y}; };
    for (size_t i = 0; i < uiOrder_.size();) {
        const DrawQuad& first = uiItems_[uiOrder_[i]];
        if (first.atlas < 0) {
            // Undoes Build's numbering: atlas -3 is label 2.
            AddQuads(
                1, [&](uint32_t) -> const DrawQuad& { return first; }, WebDraw::kText,
                uiLabels_[static_cast<size_t>(-1 - first.atlas)], screen);
            ++i;
            continue;
        }
        // A text's negative atlas also ends the run.
        const size_t start = i;
        while (i < uiOrder_.size() && uiItems_[uiOrder_[i]].atlas == first.atlas) ++i;
        AddQuads(
            static_cast<uint32_t>(i - start), [&](uint32_t q) -> const DrawQuad& { return uiItems_[uiOrder_[start + q]]; },
            WebDraw::kAtlas, first.atlas, screen);
    }
}

}  // namespace engine
