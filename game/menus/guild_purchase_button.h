#pragma once
// The unit sheet's purchase button: pays for the next step of the chosen kind and raises its
// level by one. It is interactable only while the balance covers the price, which is the only
// balance check a purchase gets.
#include <cstdint>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace game {

class GuildManager;

class GuildPurchaseButton : public engine::BehaviourOf<GuildPurchaseButton> {
public:
    engine::Ref<engine::Animator> fade_obj;  // set in the scene: flashes on each purchase
    engine::AnimatorParameterId fade_activate;  // its trigger "activate", set with it
    engine::Ref<GuildManager> guild_manager;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Button> button;
    int32_t gold = 0;
    int32_t gems = 0;
    bool isOn = false;

    void Start() override;
    // The sheet is shown again: the chosen kind or the balances may have changed.
    void OnEnable() override;

    void UpdateButton();
    void TaskOnClick();
    // A tap while the balance is short: the screen's notice names what is missing.
    void Refused();
};

}  // namespace game
