#pragma once
// The parameters of a unit's state machine that the unit's code sets, found once when the
// unit's template is built and copied into every unit made from it. The names are the ones the
// art's state machines declare (content/art): the bool "attacking" plays the attack while it
// holds, "stunned" the stun, a "Shieldman"'s "block" raises the shield, a "Ninja"'s "range"
// keeps it throwing.
#include "engine/anim/animator_parameter_id.h"

namespace engine {
class Animator;
}

namespace game {

struct UnitAnimatorParameters {
    engine::AnimatorParameterId attacking;
    engine::AnimatorParameterId stunned;
    engine::AnimatorParameterId block;  // names nothing for a kind without a shield to raise
    engine::AnimatorParameterId range;  // names nothing for a kind that never changes its weapon

    // What a kind sets beyond "attacking" and "stunned", which every kind sets.
    struct Needs {
        bool block = false;
        bool range = false;
    };

    // The parameters of `animator`'s state machine; each needed one it lacks (or has of another
    // kind) is logged, naming the object and the parameter, and names nothing.
    static UnitAnimatorParameters Find(const engine::Animator& animator, Needs needs);
};

}  // namespace game
