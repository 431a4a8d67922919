#pragma once
// Where an interface element sits in its parent's rectangle, in canvas pixels.
//
// The anchors are points of the parent rectangle (0..1 on each axis). The element's pivot is
// placed at the anchor point plus the anchored position, which is the object's local position
// (so code that moves or scales an element's transform moves or scales the element). On an axis
// where anchorMin and anchorMax differ the element stretches with the parent: its extent is the
// anchors' span plus `size` on that axis.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine::ui {

// A rectangle in an element's own space (its pivot at the origin), canvas pixels.
struct UiRect {
    Vec2 min{}, max{};
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public BehaviourOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent exactly.
    void StretchToParent();

    // The element's rectangle and its placement given the parent's rectangle.
    UiRect LocalRect(const UiRect& parent) const;
    Vec2 PivotInParent(const UiRect& parent) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
