/*
 * Computes an element's rectangle around its own pivot, and where that pivot lies in the parent.
 * Layout needs both: one gives the extent, the other the translation.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Depth (z) is left as it was.
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    SetAnchoredPosition({0, 0});
}

UiRect RectTransform::LocalRect(const UiRect& parent) const {
    const Vec2 span = parent.size();
    const Vec2 extent{span.x * (anchorMax.x - anchorMin.x) + size.x, span.y * (anchorMax.y - anchorMin.y) + size.y};
    const Vec2 lo{-pivot.x * extent.x, -pivot.y * extent.y};
    return {lo, lo + extent};
}

Vec2 RectTransform::PivotInParent(const UiRect& parent) const {
    const Vec2 span = parent.size();
    const Vec2 lo{parent.min.x + span.x * anchorMin.x, parent.min.y + span.y * anchorMin.y};
    const Vec2 hi{parent.min.x + span.x * anchorMax.x, parent.min.y + span.y * anchorMax.y};
    // The pivot picks a point between the anchors: in that example 640, before the anchored offset
    // is added.
    return Vec2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} + anchoredPosition();
}

void RectTransform::OnEnable() {
    if (Engine::exists()) Engine::current().ui().Register(*this);
}

void RectTransform::OnDisable() {
    if (Engine::exists()) Engine::current().ui().Unregister(*this);
}

}  // namespace engine::ui
