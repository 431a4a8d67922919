#include "game/battle/units/attack_starter.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/battle/units/unit_manager.h"

namespace game {

void AttackStarter::Awake() {
    if (engine::GameObject* parent = transform().parent()) unit_manager = parent->GetComponent<UnitManager>();
    animator_ = gameObject().GetComponent<engine::Animator>();
}

bool AttackStarter::OnMessage(std::string_view method) {
    if (method == "StartAttack") {
        StartAttack();
        return true;
    }
    if (method == "DisableAttackAnimation") {
        DisableAttackAnimation();
        return true;
    }
    return false;
}

void AttackStarter::StartAttack() {
    if (UnitManager* unit = unit_manager.get()) unit->StartAttack();
}

void AttackStarter::DisableAttackAnimation() {
    if (engine::Animator* anim = animator_.get()) anim->SetBool(attacking, false);
}

}  // namespace game
