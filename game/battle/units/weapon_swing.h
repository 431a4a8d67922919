#pragma once
// Plays the swing effect sprites of a melee unit from the events of its attack animation. A
// one-handed swing always plays the first effect; a double swing alternates the two.
#include <string_view>
#include <vector>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class WeaponSwing : public engine::BehaviourOf<WeaponSwing> {
public:
    std::vector<engine::Ref<engine::Animator>> swing_effect;  // set by the template
    engine::AnimatorParameterId play;  // the trails' trigger "play" (they share a state machine)
    int swing_num = 1;

    bool OnMessage(engine::Message message) override;

    void PlaySwingXF();
    void PlayDoubleWingXF();
};

}  // namespace game
