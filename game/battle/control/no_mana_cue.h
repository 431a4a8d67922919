#pragma once
// A tap on a unit card the player cannot afford yet answers instead of doing nothing: the card
// shakes and the mana count flashes red, so the player sees that mana is what is missing. It
// changes no rule: the card stays unchosen and nothing is paid. It sits on the card's object and
// listens to the card button's refused taps; the motion follows real time, so a hit's slow
// motion does not drag it out.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Label;
}

namespace game {

class DefaultUnitButton;

class NoManaCue : public engine::BehaviourOf<NoManaCue> {
public:
    static constexpr float kLength = 0.4f;      // seconds
    static constexpr float kAmplitude = 10.0f;  // canvas pixels, either side
    static constexpr float kShakesPerSecond = 14.0f;
    static constexpr engine::Color kFlash = engine::Color::FromBytes(255, 90, 80);

    float left = 0;  // seconds of the cue still to run; 0 when at rest

    void Start() override;
    void Update() override;
    // The cue for a refused tap: only a filled card that lacks mana answers.
    void Refused();

private:
    void Rest();

    engine::Ref<DefaultUnitButton> card_;
    engine::Ref<engine::ui::Label> mana_;
    float restX_ = 0;
    engine::Color manaColor_{1, 1, 1, 1};
};

}  // namespace game
