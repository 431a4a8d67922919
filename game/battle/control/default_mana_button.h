#pragma once
// The mana boost button: clickable while the player has the boost's price, and the rising
// "-N" text after every summon and boost. Its object carries a Button, a ButtonClickAnimation
// and an AudioSource (add them first); its fourth child holds the spent-mana Label.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace game {

class AudioManager;
class ButtonClickAnimation;
class DefaultGameController;

class DefaultManaButton : public engine::BehaviourOf<DefaultManaButton> {
public:
    // The spent-mana text rises this much per frame tick (not per second) up to this height.
    static constexpr float kRiseStep = 4;
    static constexpr float kRiseTop = 210;

    engine::Ref<DefaultGameController> game_controller;
    engine::Ref<ButtonClickAnimation> btn_animation;
    engine::Ref<AudioManager> audio_manager;
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Label> txt_spent_mana;
    float startX = 0;
    float startY = 0;
    float currentY = 0;
    bool isOn = false;
    bool isActive = true;  // affordable: clickable
    bool isAnimated = false;  // the spent-mana text is rising

    void Awake() override;
    void Start() override;
    void Update() override;

    void TaskOnClick();
    void ButtonCondition();
    void AnimateText(float spent_count);
    void PlaySound(float volume, float pitch);
};

}  // namespace game
