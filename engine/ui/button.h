#pragma once
// A clickable element. A touch that begins on the button presses it; the click fires when that
// finger lifts over the same button. Its target graphic is tinted while pressed and while not
// interactable (a non-interactable button still catches the touch, so nothing beneath reacts).
#include "engine/core/ref.h"
#include "engine/ui/click_event.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Button : public BehaviourOf<Button> {
public:
    ClickEvent onClick;
    // Called instead when a tap lands while the button is not interactable: the game answers
    // with why nothing happened (too little mana, too few gems) instead of staying silent.
    ClickEvent onRefusedClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the first graphic on this object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }

    // A tap from code (tests, the simulator's bot): calls the listeners when the button is
    // active, enabled and interactable, and returns whether it did; a button that is active and
    // enabled but not interactable calls its refused-click listeners and returns false. A listener may destroy the
    // button, load a scene or change the listeners: the rest are called from a copy, and none
    // after the button's object has gone.
    bool Click();

    bool isPressed() const;
    Graphic* graphic() const;
    // The tint of the target graphic for the button's current state.
    Color currentTint() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
