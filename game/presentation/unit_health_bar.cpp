#include "game/presentation/unit_health_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/battle/units/unit_manager.h"

namespace game {

float UnitHealthBar::Share(float health, float max_health) {
    if (!(max_health > 0) || !(health > 0)) return 0;
    return std::min(1.0f, health / max_health);
}

void UnitHealthBar::Awake() { unit_ = gameObject().GetComponent<UnitManager>(); }

void UnitHealthBar::Update() {
    const UnitManager* unit = unit_.get();
    engine::GameObject* b = bar.get();
    if (!unit || !b) return;
    const float share = Share(unit->Health, unit->MaxHealth);
    const bool shown = !unit->IsDead && share > 0 && share < 1;
    if (b->activeSelf() != shown) b->SetActive(shown);
    if (!shown || share == shown_) return;
    shown_ = share;
    if (engine::GameObject* f = fill.get()) {
        engine::Transform& t = f->transform();
        t.localScale.x = fill_scale * share;
        // Anchored at the bar's front: what is lost empties from the back.
        t.localPosition.x = width * (share - 1) / 2;
    }
}

}  // namespace game
