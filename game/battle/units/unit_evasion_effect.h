#pragma once
// Attached to each body part of a unit that evades a blow. The part itself (isNew) stays put and
// only makes afterimages: copies of itself, with no parent, that drift away from the side's
// front (allies' toward -x, enemies' toward +x) at `speed` while fading from alpha 190 by 4 a
// frame, and remove themselves on the 48th frame. An afterimage lives on its own: the unit may
// die or be removed meanwhile.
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
    // sprite as the tick last found it on this object (see OwnBehaviourCache).
    engine::OwnBehaviourCache<engine::SpriteRenderer> sprite_found;
    float posX = 0;
    float speed = 1;
    uint8_t transparency = 190;

    void Awake() override;
    void Update() override;
    void PrefetchUpdate() const override;
    // One afterimage of this part, facing as the part does.
    void SpawnSprite();
};

}  // namespace game
