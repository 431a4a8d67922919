#pragma once
// How close a unit card's cost is: a bar along the card's cost strip that fills as the mana
// grows toward the cost, and is hidden once the card can be afforded (the card is lit then).
// It sits on the card's object and only reads the card and the battle controller.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Image;
}

namespace game {

class DefaultUnitButton;

class CardManaGauge : public engine::BehaviourOf<CardManaGauge> {
public:
    engine::Ref<engine::ui::Image> fill;  // a filled image; set by the scene

    // The share of `cost` that `mana` covers, 0..1; a free card is always full.
    static float Share(float mana, int cost);

    void Start() override;
    void Update() override;

private:
    engine::Ref<DefaultUnitButton> card_;
};

}  // namespace game
