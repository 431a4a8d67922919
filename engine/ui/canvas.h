#pragma once
// The root of an interface: its children are laid out in canvas pixels on a reference
// resolution of 1280 x 720 and scaled to the window.
//
// Scaling: by default (Expand) the canvas takes the smaller of the width and height ratios, so
// the whole reference layout always fits the window: on screens wider than 16:9 the height is
// matched and the canvas grows wider; on narrower ones (4:3) the width is matched and it grows
// taller. Elements anchored to an edge stay on that edge either way.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/creation_ticket.h"

namespace engine::ui {

enum class CanvasScaleMode : uint8_t { Expand, MatchWidth, MatchHeight };

class Canvas : public BehaviourOf<Canvas> {
public:
    Vec2 referenceResolution{1280, 720};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    int sortingOrder = 0;  // a larger order is drawn later, on top, and hit first

    // Screen pixels per canvas pixel for the current window.
    float scaleFactor() const;
    // The canvas in canvas pixels (the window divided by the scale).
    Vec2 size() const;
    static float ScaleFor(Vec2 screen, Vec2 reference, CanvasScaleMode mode);

    void OnEnable() override;
    void OnDisable() override;
    uint64_t creationOrder() const { return ticket_.value(); }

private:
    CreationTicket ticket_;
};

}  // namespace engine::ui
