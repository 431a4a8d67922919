#pragma once
// A blood splash on a bleeding unit: a random size, one of two clips, a random dark red tint.
#include <string_view>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BloodParticle : public engine::BehaviourOf<BloodParticle> {
public:
    engine::AnimatorParameterId value;  // its state machine's int "value", the clip (set by the template)
    engine::Ref<engine::SpriteRenderer> splash;  // the picture on the child "Sprite" (the template's)

    void Start() override;
    bool OnMessage(engine::Message message) override;
    void Death();
};

}  // namespace game
