/*
 * The integer stored under the role name drives the switch: zero is off, anything else is on.
 * CheckButtonCondition reads it into `value` and sets the caption and picture from it. TaskOnClick
 * decides by that cached `value`, writes the opposite and calls CheckButtonCondition again to
 * bring the cache up to date.
 */
#include "game/menus/settings_sound_button.h"

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/menu_buttons.h"

namespace game {

void SettingsSoundButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<SettingsSoundButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    image = gameObject().GetComponent<engine::ui::Image>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* source = audio_s.get()) clip = source->clip;
    if (engine::GameObject* child = transform().GetChild(0)) txt = child->GetComponent<engine::ui::Label>();
    CheckButtonCondition();
}

void SettingsSoundButton::Start() {
    if (RoleName(gameObject()) != "Music") return;
    if (engine::Scene* scene = gameObject().scene()) {
        // Found by tag in the button's own scene. If nothing carries the tag, `music_obj` stays
        // empty and a click still stores the setting, without starting or stopping a source.
        if (engine::GameObject* music = scene->FindWithTag("SoundManager"))
            music_obj = music->GetComponent<engine::AudioSource>();
    }
}

void SettingsSoundButton::CheckButtonCondition() {
    const std::string_view role = RoleName(gameObject());
    // Any other role gets the off picture and returns before the store is read, leaving its
    // caption as it was.
    if (role != "Music" && role != "Sound") {
        if (auto* i = image.get()) i->sprite = sprites[0];
        return;
    }
    value = GlobalData::GetInt(role);
    // These captions read the same in both languages.
    if (auto* label = txt.get()) label->text = std::string(role) + (value != 0 ? " ON" : " OFF");
    if (auto* i = image.get()) i->sprite = sprites[value != 0 ? 1 : 0];
}

void SettingsSoundButton::TaskOnClick() {
    // Read before the change: switching sound on is silent, switching it off still clicks.
    if (GlobalData::GetInt("Sound") != 0) {
        if (auto* source = audio_s.get(); source && clip) source->PlayOneShot(clip);
    }
    const std::string_view role = RoleName(gameObject());
    const bool music = role == "Music";
    // With `value` 1 the click stores 0 and stops the music; the next click finds `value` 0,
    // stores 1 and plays it.
    if (value != 0) {
        GlobalData::SetInt(role, 0);
        if (music) {
            if (auto* m = music_obj.get()) m->Stop();
        }
    } else {
        GlobalData::SetInt(role, 1);
        if (music) {
            if (auto* m = music_obj.get()) m->Play();
        }
    }
    // Without this re-read `value` would keep its old number, and the next click would store the
    // same setting again.
    CheckButtonCondition();
}

}  // namespace game
