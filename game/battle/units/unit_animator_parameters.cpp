/*
 * Looks up a unit's four animator bools by name, choosing for each between a lookup that demands
 * the parameter and one that tolerates its absence.
 */
#include "game/battle/units/unit_animator_parameters.h"

#include "engine/anim/animator.h"

namespace game {

UnitAnimatorParameters UnitAnimatorParameters::Find(const engine::Animator& animator, Needs needs) {
    using engine::AnimatorParameterType;
    const auto find = [&](std::string_view name, bool needed) {
        // An unneeded name is still looked up rather than skipped, so its absence is simply
        // accepted.
        return needed ? animator.RequireParameter(name, AnimatorParameterType::Bool)
                      : animator.ParameterId(name, AnimatorParameterType::Bool);
    };
    UnitAnimatorParameters found;
    found.attacking = find("attacking", true);
    found.stunned = find("stunned", true);
    found.block = find("block", needs.block);
    found.range = find("range", needs.range);
    return found;
}

}  // namespace game
