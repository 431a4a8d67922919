/*
 * Asks for its sound on the first tick and, at the first death event, schedules a delayed removal;
 * later death events change nothing.
 */
#include "game/presentation/effects/shell_block_particle.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

void ShellBlockParticle::Start() { PlayGrantedEffectSound(*this); }

bool ShellBlockParticle::OnMessage(std::string_view method) {
    if (method != kEffectDeathEvent) return false;
    Death();
    return true;
}

void ShellBlockParticle::Death() {
    if (dying_) return;
    dying_ = true;
    RemoveEffect(gameObject(), kLinger);
}

}  // namespace game
