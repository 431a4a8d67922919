/*
 * Swells and shrinks a button around the scale recorded in Start. A click only sets isAnimated;
 * Update then grows the scale until it passes the top, clears the flag, and its other branch
 * shrinks the button back.
 */
#include "game/presentation/button_click_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

void ButtonClickAnimation::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        button->AddListener([self = engine::Ref<ButtonClickAnimation>(this)] {
            if (ButtonClickAnimation* pulse = self.get()) pulse->TaskOnClick();
        });
    }
    const engine::Vec2 scale = transform().localScale;
    startX_size = scale.x;
    startY_size = scale.y;
    currentX = startX_size;
    currentY = startY_size;
}

void ButtonClickAnimation::Update() {
    if (isAnimated) {
        currentX += anim_speed;
        currentY += anim_speed;
        // From a rest scale of 1, the sixth step gives 1.24, past 1.22, and is cut to 1.22.
        if (currentX > startX_size + size) {
            currentX = startX_size + size;
            currentY = startY_size + size;
            isAnimated = false;
        }
    } else {
        // At rest this branch still runs each tick: 1 - 0.04 falls below 1 and is clamped back to
        // 1.
        currentX -= anim_speed;
        currentY -= anim_speed;
        if (currentX < startX_size) {
            currentX = startX_size;
            currentY = startY_size;
        }
    }
    transform().localScale = {currentX, currentY};
}

void ButtonClickAnimation::TaskOnClick() { isAnimated = true; }

void ButtonClickAnimation::ResetAnimation() {
    isAnimated = false;
    currentX = startX_size;
    currentY = startY_size;
}

}  // namespace game
