#include "game/menus/back_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace game {

void BackButton::Update() {
    if (engine::Input::backPressed()) Press();
}

bool BackButton::Press() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return false;
    for (const std::string& name : buttons) {
        // Find gives the first active object of the name: the one on screen when several panels
        // have a button of the same name.
        engine::GameObject* object = scene->Find(name);
        engine::ui::Button* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (button && button->Click()) return true;
    }
    return false;
}

}  // namespace game
