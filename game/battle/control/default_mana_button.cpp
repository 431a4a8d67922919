/*
 * Watches the controller's mana once a frame and switches the boost button on or off when the mana
 * crosses the price. A click checks the price again, starts the rising text and hands the purchase
 * to the controller. Awake collects the components and Start takes the controller and the sound
 * setting, so both must run before Update has anything to work with.
 */
#include "game/battle/control/default_mana_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/battle/control/decimal_text.h"
#include "game/battle/control/default_game_controller.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/button_click_animation.h"

namespace game {

void DefaultManaButton::Awake() {
    if (engine::GameObject* spent = transform().GetChild(3)) txt_spent_mana = spent->GetComponent<engine::ui::Label>();
    btn_animation = gameObject().GetComponent<ButtonClickAnimation>();
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    button = gameObject().GetComponent<engine::ui::Button>();
    // The listener keeps a Ref and looks it up on each click, so a click does nothing once the Ref
    // no longer yields the button.
    if (auto* b = button.get())
        b->AddListener([self = engine::Ref<DefaultManaButton>(this)] {
            if (DefaultManaButton* mana = self.get()) mana->TaskOnClick();
        });
}

void DefaultManaButton::Start() {
    game_controller = DefaultGameController::default_controller;
    audio_manager = AudioManager::instance;
    const AudioManager* sound = audio_manager.get();
    // Copied once: the sounds below follow this copy, not the manager's later value.
    isOn = sound && sound->isOn;
    if (engine::ui::Label* label = txt_spent_mana.get()) {
        startX = label->transform().localPosition.x;
        startY = label->transform().localPosition.y;
    }
    currentY = startY;
    // isActive starts true, so this makes the button unclickable until the mana reaches the price.
    ButtonCondition();
}

void DefaultManaButton::Update() {
    if (const DefaultGameController* controller = game_controller.get()) {
        if (controller->CurrentMana >= controller->UpgradeCost) {
            // Checking isActive first limits the sound and pulse to the frame in which the boost
            // becomes affordable.
            if (!isActive) {
                if (isOn) PlaySound(0.9f, 1);
                ButtonCondition();
                if (auto* pulse = btn_animation.get()) pulse->isAnimated = true;
            }
        } else if (isActive) {
            ButtonCondition();
        }
    }
    if (isAnimated) {
        currentY += kRiseStep;
        // From a start height of 10, the 50th tick reaches 210 and ends the rise. currentY is
        // reset first, so the position write below returns the emptied label to its start in the
        // same tick.
        if (currentY >= kRiseTop) {
            isAnimated = false;
            currentY = startY;
            if (auto* label = txt_spent_mana.get()) label->text.clear();
        }
        if (auto* label = txt_spent_mana.get()) {
            label->transform().localPosition.x = startX;
            label->transform().localPosition.y = currentY;
        }
    }
}

void DefaultManaButton::ButtonCondition() {
    // This flips the state instead of setting it, so callers compare isActive with the mana first;
    // a second call would undo the first.
    isActive = !isActive;
    if (auto* b = button.get()) b->interactable = isActive;
}

void DefaultManaButton::AnimateText(float spent_count) {
    if (auto* label = txt_spent_mana.get()) label->text = "-" + ShortestDecimal(spent_count);
    // A rise under way goes on from its current height.
    isAnimated = true;
}

void DefaultManaButton::TaskOnClick() {
    DefaultGameController* controller = game_controller.get();
    if (!controller) return;
    // The button follows the mana once a frame; a summon earlier in the same frame may have
    // taken the price already, and a boost must never leave the mana below zero.
    if (controller->CurrentMana < controller->UpgradeCost) return;
    if (isOn) PlaySound(0.8f, 0.8f);
    // The price is read before BoostMana runs, so the text shows what this boost cost even if the
    // boost changes UpgradeCost.
    AnimateText(controller->UpgradeCost);
    controller->BoostMana();
}

void DefaultManaButton::PlaySound(float volume, float pitch) {
    auto* source = audio_s.get();
    if (!source) return;
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
}

}  // namespace game
