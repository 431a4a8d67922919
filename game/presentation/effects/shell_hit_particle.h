#pragma once
// Sparks where a projectile strikes: one of four clips and, when granted, an impact sound.
#include <string_view>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"

namespace game {

class ShellHitParticle : public engine::BehaviourOf<ShellHitParticle> {
public:
    engine::AnimatorParameterId value;  // its state machine's int "value", the clip (set by the template)

    void Start() override;
    bool OnMessage(engine::Message message) override;
    void Death();
};

}  // namespace game
