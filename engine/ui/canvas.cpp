/*
 * Turns the window size into a canvas scale and a canvas size, which layout reads afresh. Without
 * an engine the window counts as 1280 x 720.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {
Vec2 Screen() { return Engine::exists() ? Engine::current().platform().screenSize() : Vec2{1280, 720}; }
}  // namespace

// A 1024 x 768 window on a 1280 x 720 reference gives ratios 0.8 and about 1.07; Expand takes 0.8.
// A zero or negative dimension gives 1, so nothing divides by zero.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, CanvasScaleMode mode) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float byWidth = screen.x / reference.x, byHeight = screen.y / reference.y;
    switch (mode) {
        case CanvasScaleMode::MatchWidth: return byWidth;
        case CanvasScaleMode::MatchHeight: return byHeight;
        case CanvasScaleMode::Expand: break;
    }
    return std::min(byWidth, byHeight);
}

float Canvas::scaleFactor() const { return ScaleFor(Screen(), referenceResolution, scaleMode); }

Vec2 Canvas::size() const {
    const Vec2 s = Screen();
    const float k = scaleFactor();
    // At scale 0.8, 1024 x 768 becomes 1280 x 960. The floor of one pixel keeps an empty window
    // from giving an empty canvas.
    return {std::max(s.x, 1.0f) / k, std::max(s.y, 1.0f) / k};
}

void Canvas::OnEnable() {
    if (Engine::exists()) Engine::current().ui().Register(*this);
}

void Canvas::OnDisable() {
    if (Engine::exists()) Engine::current().ui().Unregister(*this);
}

}  // namespace engine::ui
