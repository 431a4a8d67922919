#pragma once
// A button's pulse: pressed, it swells by `size` on both scale axes and shrinks back to its rest
// size. Steps are per frame tick, not per second. Other controls start a pulse without a click by
// setting `isAnimated`, and set `size` and `anim_speed` before its first tick.
#include "engine/core/behaviour.h"

namespace game {

class ButtonClickAnimation : public engine::BehaviourOf<ButtonClickAnimation> {
public:
    float size = 0.22f;        // growth added to each scale component at the top of the pulse
    float anim_speed = 0.04f;  // change of each scale component per frame tick
    bool isAnimated = false;   // growing; false while shrinking or at rest
    float startX_size = 0;     // the rest scale, recorded at first tick
    float startY_size = 0;
    float currentX = 0;  // the scale being shown
    float currentY = 0;

    void Start() override;
    void Update() override;

    // The button's click starts the pulse growing (again from the current size mid-pulse).
    void TaskOnClick();
    // Back to rest at once: not growing, scale values at the rest size.
    void ResetAnimation();
};

}  // namespace game
