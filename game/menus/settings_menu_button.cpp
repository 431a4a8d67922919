/*
 * One class serves both the opening and the closing button, told apart by the role name when
 * clicked. Opening happens within the click itself, while closing runs as a routine that waits
 * first.
 */
#include "game/menus/settings_menu_button.h"

#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/menu_buttons.h"

namespace game {

void SettingsMenuButton::Awake() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<SettingsMenuButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
}

void SettingsMenuButton::TaskOnClick() {
    // Read on each click rather than kept, so a changed "Sound" setting applies from the next
    // click.
    if (GlobalData::GetInt("Sound") != 0) {
        if (auto* sound = audio_s.get()) sound->Play();
    }
    if (RoleName(gameObject()) == "Settings") {
        if (auto* menu = settings_menu.get()) menu->SetActive(true);
    } else {
        StartRoutine(CloseMenu());
    }
}

engine::Routine SettingsMenuButton::CloseMenu() {
    co_await engine::WaitSeconds(kCloseDelay);
    // The panel is fetched after the wait, not before, so one that went away meanwhile is skipped.
    if (auto* menu = settings_menu.get()) menu->SetActive(false);
}

}  // namespace game
