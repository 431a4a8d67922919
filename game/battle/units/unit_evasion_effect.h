#pragma once
// Attached to each body part of a unit that evades a blow; makes the fading afterimages of the
// part. (The afterimage itself comes with the special abilities; SpawnSprite makes none yet.)
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class UnitEvasionEffect : public engine::BehaviourOf<UnitEvasionEffect> {
public:
    int8_t isAlly = 1;   // +1 on a part of an ally, -1 on a part of an enemy
    bool isNew = false;  // true on the body part itself, false on an afterimage
    engine::Ref<UnitEvasionEffect> current_obj;
    engine::Ref<engine::SpriteRenderer> sprite;
    float posX = 0;
    float speed = 1;
    uint8_t transparency = 190;

    void Awake() override;
    void SpawnSprite();
};

}  // namespace game
