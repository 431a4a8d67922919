/*
 * Shows one text in a box and hides it again when a countdown in unscaled time runs out, so a time
 * scale of 0 does not hold it open.
 */
#include "game/menus/menu_notice.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"

namespace game {

void MenuNotice::Say(std::string text) {
    if (MenuNotice* n = notice.get()) n->Show(std::move(text));
}

void MenuNotice::Awake() {
    notice = this;
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

void MenuNotice::Show(std::string text) {
    if (engine::ui::Label* label = txt.get()) label->text = std::move(text);
    if (engine::GameObject* b = box.get()) b->SetActive(true);
    // A new notice replaces the text and restarts the full time.
    left = kShownSeconds;
}

void MenuNotice::Update() {
    if (left <= 0) return;
    left -= engine::Time::unscaledDeltaTime();
    if (left > 0) return;
    left = 0;
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

}  // namespace game
