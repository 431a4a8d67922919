#pragma once
// Relays the events of the attack animations (on the visual root) to the unit: "StartAttack" at
// the strike lands the blow or fires, "DisableAttackAnimation" at the end lets the state machine
// walk again.
#include <string_view>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class UnitManager;

class AttackStarter : public engine::BehaviourOf<AttackStarter> {
public:
    engine::Ref<UnitManager> unit_manager;  // on the visual root's parent, found on creation
    engine::AnimatorParameterId attacking;  // the state machine's bool "attacking" (the template's)

    void Awake() override;
    bool OnMessage(engine::Message message) override;

    void StartAttack();
    void DisableAttackAnimation();

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
