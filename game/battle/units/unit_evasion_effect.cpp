#include "game/battle/units/unit_evasion_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void UnitEvasionEffect::Awake() {
    sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    // A body part sits under the visual root, which sits under the unit root that carries the side.
    const engine::GameObject* parent = transform().parent();
    const engine::GameObject* root = parent ? parent->transform().parent() : nullptr;
    if (root && root->CompareTag("Enemy")) isAlly = -1;
}

void UnitEvasionEffect::SpawnSprite() {}

}  // namespace game
