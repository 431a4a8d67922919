#include "game/presentation/unit_health_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/units/unit_manager.h"

namespace game {
namespace {
// Drawn over every unit: units stand at depths 30 to -50.
constexpr float kBackSorting = -200, kFillSorting = -201;
}  // namespace

float UnitHealthBar::Share(float health, float max_health) {
    if (!(max_health > 0) || !(health > 0)) return 0;
    return std::min(1.0f, health / max_health);
}

void UnitHealthBar::Awake() { unit_ = gameObject().GetComponent<UnitManager>(); }

void UnitHealthBar::Build() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    const engine::Vec2 size = picture.valid() ? picture.worldSize() : engine::Vec2{0.08f, 0.08f};
    engine::GameObject& b = scene->CreateObject("HealthBar", &gameObject());
    b.transform().localPosition = {0, above, 0};
    const auto part = [&](const char* name, engine::Color color, float sorting, engine::Vec2 extent) -> engine::GameObject& {
        engine::GameObject& o = scene->CreateObject(name, &b);
        o.transform().localScale = {extent.x / size.x, extent.y / size.y};
        auto& r = o.AddComponent<engine::SpriteRenderer>(picture);
        r.color = color;
        r.sortingOffset = sorting;
        return o;
    };
    part("Back", back_color, kBackSorting, {width + 0.03f, thickness + 0.03f});
    engine::GameObject& f = part("Fill", fill_color, kFillSorting, {width, thickness});
    bar = &b;
    fill = &f;
    fill_scale = width / size.x;
}

void UnitHealthBar::Update() {
    // The unit is a behaviour of this very object: the registry need not be asked for it.
    const UnitManager* unit = unit_.getOn(gameObject());
    if (!unit) return;
    if (unit->IsDead) {
        // Nothing brings a unit back: once its bar is hidden there is nothing left to tick for
        // in the seconds the body lies on the field.
        if (engine::GameObject* b = bar.get(); b && b->activeSelf()) b->SetActive(false);
        EndUpdates();
        return;
    }
    const float share = Share(unit->Health, unit->MaxHealth);
    const bool shown = share > 0 && share < 1;
    // Most frames change nothing: the bar (elsewhere in memory) is looked at only when what it
    // shows would change.
    if (shown == barShown_ && (!shown || share == shown_)) return;
    if (shown && !bar) Build();
    engine::GameObject* b = bar.get();
    if (!b) return;
    if (b->activeSelf() != shown) b->SetActive(shown);
    barShown_ = shown;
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
