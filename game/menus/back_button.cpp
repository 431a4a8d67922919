#include "game/menus/back_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace game {

namespace {

// The first button of the list that is showing and can take a tap, and its name's place.
engine::ui::Button* FirstTappable(engine::Scene* scene, const std::vector<std::string>& names, size_t& at) {
    if (!scene) return nullptr;
    for (at = 0; at < names.size(); ++at) {
        // Find gives the first active object of the name: the one on screen when several panels
        // have a button of the same name.
        engine::GameObject* object = scene->Find(names[at]);
        engine::ui::Button* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (button && button->isActiveAndEnabled() && button->interactable) return button;
    }
    return nullptr;
}

}  // namespace

void BackButton::Update() {
    if (engine::Input::backPressed()) {
        Press();
        return;
    }
    if (!engine::Input::suspended()) return;
    size_t at = 0;
    engine::ui::Button* button = FirstTappable(gameObject().scene(), buttons, at);
    if (button && std::find(onSuspend.begin(), onSuspend.end(), buttons[at]) != onSuspend.end()) button->Click();
}

bool BackButton::Press() {
    size_t at = 0;
    engine::ui::Button* button = FirstTappable(gameObject().scene(), buttons, at);
    return button && button->Click();
}

}  // namespace game
