/*
 * Plays the tap's feedback, then asks the GuildManager to close the sheet once the delay has
 * passed.
 */
#include "game/menus/guild_exit_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/data/global_data.h"
#include "game/menus/guild_manager.h"
#include "game/presentation/button_click_animation.h"

namespace game {

void GuildExitButton::Awake() {
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->AddListener([self = engine::Ref<GuildExitButton>(this)] {
            if (auto* b = self.get()) b->TaskOnClick();
        });
    // Read once here, so a later change of the setting does not reach this button while it lives.
    isOn = GlobalData::GetInt("Sound") != 0;
}

// GuildManager publishes itself in its Awake, which is why the reference is taken in Start and not
// in this Awake.
void GuildExitButton::Start() { guild_manager = GuildManager::guild_manager; }

void GuildExitButton::OnEnable() {
    if (auto* pulse = btn_animation.get()) pulse->ResetAnimation();
}

void GuildExitButton::TaskOnClick() {
    // A click delivered while the button is hidden is dropped before it can play a sound or start
    // a second close.
    if (!gameObject().activeInHierarchy()) return;
    if (isOn)
        if (auto* sound = audio_s.get()) sound->Play();
    StartRoutine(Close());
}

engine::Routine GuildExitButton::Close() {
    co_await engine::WaitSeconds(kCloseDelay);
    if (auto* guild = guild_manager.get()) guild->CloseMenu();
}

}  // namespace game
