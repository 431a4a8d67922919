/*
 * Plays a short shake and colour flash on a card whose click was refused for lack of mana. Start
 * hooks the button's refused clicks to Refused, which sets the countdown in left; Update runs it
 * down and Rest puts position and colour back.
 */
#include "game/battle/control/no_mana_cue.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_unit_button.h"

namespace game {
namespace {
constexpr float kTwoPi = 6.28318530718f;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void NoManaCue::Start() {
    card_ = gameObject().GetComponent<DefaultUnitButton>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onRefusedClick.AddListener([self = engine::Ref<NoManaCue>(this)] {
            if (NoManaCue* cue = self.get()) cue->Refused();
        });
}

void NoManaCue::Refused() {
    const DefaultUnitButton* card = card_.get();
    const DefaultGameController* controller = DefaultGameController::default_controller.get();
    if (!card || !card->enabled() || card->unit_name.empty() || !controller) return;
    if (controller->CurrentMana >= static_cast<float>(card->unit_cost)) return;
    // A tap during a running cue only restarts the countdown; saving the shaken position as the
    // rest one would shift the card for good.
    if (left <= 0) {
        // The rest position and colour are taken when a cue starts, never in the middle of one.
        restX_ = transform().localPosition.x;
        mana_ = controller->txt_current_mana;
        if (const engine::ui::Label* label = mana_.get()) manaColor_ = label->color;
    }
    left = kLength;
}

void NoManaCue::Update() {
    if (left <= 0) return;
    left -= engine::Time::unscaledDeltaTime();
    if (left <= 0) {
        Rest();
        return;
    }
    // The shake and flash both weaken as left runs out. With 0.3 of 0.4 seconds left, done is 0.25
    // and fade 0.75: the sine is at 1.4 turns, about 0.59, so the card stands about 4.4 pixels
    // right of rest.
    const float done = 1 - left / kLength;
    const float fade = left / kLength;
    transform().localPosition.x = restX_ + kAmplitude * fade * std::sin(done * kLength * kShakesPerSecond * kTwoPi);
    if (engine::ui::Label* label = mana_.get()) label->color = Mix(manaColor_, kFlash, fade);
}

void NoManaCue::Rest() {
    left = 0;
    transform().localPosition.x = restX_;
    if (engine::ui::Label* label = mana_.get()) label->color = manaColor_;
}

}  // namespace game
