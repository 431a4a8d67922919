#include "game/battle/control/card_mana_gauge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_unit_button.h"

namespace game {

float CardManaGauge::Share(float mana, int cost) {
    if (cost <= 0) return 1;
    // Not a number (a damaged value) reads as empty rather than spreading into the picture.
    if (!(mana > 0)) return 0;
    return std::min(1.0f, mana / static_cast<float>(cost));
}

void CardManaGauge::Start() { card_ = gameObject().GetComponent<DefaultUnitButton>(); }

void CardManaGauge::Update() {
    engine::ui::Image* image = fill.get();
    if (!image) return;
    const DefaultUnitButton* card = card_.get();
    const DefaultGameController* controller = DefaultGameController::default_controller.get();
    // An empty slot's card is disabled for the whole battle: no gauge.
    const bool counting = card && card->enabled() && controller && !card->isActive;
    if (image->gameObject().activeSelf() != counting) image->gameObject().SetActive(counting);
    if (counting) image->fillAmount = Share(controller->CurrentMana, card->unit_cost);
}

}  // namespace game
