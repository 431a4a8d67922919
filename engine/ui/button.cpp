/*
 * Calls a button's listeners and picks its tint; the interface system, where the button is
 * registered while enabled, is asked for the pressed state.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

bool Button::Click() {
    if (!isActiveAndEnabled()) return false;
    const Ref<Button> self(this);
    const bool acts = interactable;  // a listener may destroy the button
    const std::vector<std::function<void()>> calls = (acts ? onClick : onRefusedClick).listeners();
    for (const auto& call : calls) {
        // The reference turns empty once a listener destroys the button, which ends the calls.
        if (!self) break;
        call();
    }
    return acts;
}

bool Button::isPressed() const { return Engine::exists() && Engine::current().ui().IsPressed(*this); }

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

Color Button::currentTint() const {
    // Comes before the pressed test, so a finger held on a non-interactable button still shows the
    // disabled colour.
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::OnEnable() {
    if (Engine::exists()) Engine::current().ui().Register(*this);
}

void Button::OnDisable() {
    if (Engine::exists()) Engine::current().ui().Unregister(*this);
}

}  // namespace engine::ui
