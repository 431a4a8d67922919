/*
 * Plays the button's own audio source on a tap. The "Sound" setting is read at each tap rather
 * than kept, so a change takes effect with the next one. A button without an audio source stays
 * silent.
 */
#include "game/menus/donation_button_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"

namespace game {

void DonationButtonSound::Start() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<DonationButtonSound>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
}

void DonationButtonSound::TaskOnClick() {
    if (GlobalData::GetInt("Sound") == 0) return;
    if (auto* sound = audio_s.get()) sound->Play();
}

}  // namespace game
