/*
 * Runs the mode panel, with one component per button and the role name deciding what a click does.
 * Picking a mode stores it and enables play; closing undoes the panel's visible state after a
 * short wait.
 */
#include "game/menus/gamemode_buttons.h"

#include <string_view>

#include "game/data/global_data.h"
#include "game/menus/menu_buttons.h"

namespace game {

void GamemodeButtons::Start() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<GamemodeButtons>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    audio_s = gameObject().GetComponent<engine::AudioSource>();
}

void GamemodeButtons::TaskOnClick() {
    if (GlobalData::GetInt("Sound") != 0) {
        if (auto* sound = audio_s.get()) sound->Play();
    }
    const std::string_view role = RoleName(gameObject());
    if (role == "Close") {
        StartRoutine(Timer());
    } else if (role == "Gamemode") {
        if (auto* menu = mode_menu.get()) menu->SetActive(true);
    } else if (role == "Classic") {
        PickMode(0);
    } else if (role == "Arena") {
        PickMode(1);
    }
}

// Stores 0 for "Classic" and 1 for "Arena", then swaps the outlines. The size checks allow a
// button that lists fewer than two.
void GamemodeButtons::PickMode(int mode) {
    GlobalData::SetInt("GameMode", mode);
    if (auto* play = play_button.get()) play->interactable = true;
    if (other_outlines.size() > 0) {
        if (auto* own = other_outlines[0].get()) own->SetActive(true);
    }
    if (other_outlines.size() > 1) {
        if (auto* other = other_outlines[1].get()) other->SetActive(false);
    }
}

// Resets outlines and play button so that the next opening starts with nothing picked. The stored
// "GameMode" keeps its last value.
engine::Routine GamemodeButtons::Timer() {
    co_await engine::WaitSeconds(kCloseDelay);
    for (const auto& outline : other_outlines)
        if (auto* o = outline.get()) o->SetActive(false);
    if (auto* play = play_button.get()) play->interactable = false;
    if (auto* menu = mode_menu.get()) menu->SetActive(false);
}

}  // namespace game
