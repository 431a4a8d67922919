/*
 * Matches animation messages by value and turns them into calls: the strike goes to the parent's
 * UnitManager, the end clears a bool on this object's own Animator.
 */
#include "game/battle/units/attack_starter.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/battle/units/unit_manager.h"

namespace game {

void AttackStarter::Awake() {
    if (engine::GameObject* parent = transform().parent()) unit_manager = parent->GetComponent<UnitManager>();
    animator_ = gameObject().GetComponent<engine::Animator>();
}

bool AttackStarter::OnMessage(engine::Message message) {
    // Built once, on the first message, and then only compared.
    static const engine::Message kStartAttack = engine::Message::Of("StartAttack");
    static const engine::Message kDisableAttackAnimation = engine::Message::Of("DisableAttackAnimation");
    if (message == kStartAttack) {
        StartAttack();
        return true;
    }
    if (message == kDisableAttackAnimation) {
        DisableAttackAnimation();
        return true;
    }
    return false;
}

void AttackStarter::StartAttack() {
    // With no parent, or no UnitManager on it, the strike is dropped, yet OnMessage still returns
    // true.
    if (UnitManager* unit = unit_manager.get()) unit->StartAttack();
}

void AttackStarter::DisableAttackAnimation() {
    if (engine::Animator* anim = animator_.get()) anim->SetBool(attacking, false);
}

}  // namespace game
