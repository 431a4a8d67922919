/*
 * Each switch compares its role with the stored "Language" to pick its picture, and a click writes
 * the code that belongs to the role. `language` is only a cached copy of the stored value, so
 * CheckButtonCondition has to run after a write before IsCurrent can be right.
 */
#include "game/menus/settings_language_button.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/scenes_manager.h"

namespace game {

void SettingsLanguageButton::Awake() {
    image = gameObject().GetComponent<engine::ui::Image>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<SettingsLanguageButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    // Comes after `image` is fetched; earlier, there would be no picture to set.
    CheckButtonCondition();
}

bool SettingsLanguageButton::IsCurrent() const {
    // A role or a stored language outside the two known pairs matches nothing, so such a button
    // shows sprites[0].
    const std::string_view role = RoleName(gameObject());
    return (role == "English" && language == "en") || (role == "Russian" && language == "ru");
}

void SettingsLanguageButton::CheckButtonCondition() {
    language = GlobalData::GetString("Language");
    if (auto* i = image.get()) i->sprite = sprites[IsCurrent() ? 1 : 0];
}

void SettingsLanguageButton::TaskOnClick() {
    if (GlobalData::GetInt("Sound") != 0) {
        if (auto* sound = audio_s.get()) sound->Play();
    }
    const std::string_view role = RoleName(gameObject());
    if (role == "English" && language != "en") GlobalData::SetString("Language", "en");
    if (role == "Russian" && language != "ru") GlobalData::SetString("Language", "ru");
    CheckButtonCondition();
    // The other switch holds its own cached language and would otherwise go on showing itself as
    // current.
    if (auto* other = other_button.get()) other->CheckButtonCondition();
    // Reloaded even when nothing changed: the menu's labels are translated only as it loads.
    if (auto* manager = ScenesManager::scenes_manager.get()) manager->LoadLevel(kMenuScene);
}

}  // namespace game
