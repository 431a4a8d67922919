/*
 * Plays its granted sound once at start, then waits for the death message; the first one sets
 * removal kLinger seconds ahead, later ones change nothing.
 */
#include "game/presentation/effects/shell_block_particle.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

void ShellBlockParticle::Start() { PlayGrantedEffectSound(*this); }

bool ShellBlockParticle::OnMessage(engine::Message message) {
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void ShellBlockParticle::Death() {
    if (dying_) return;
    dying_ = true;
    RemoveEffect(gameObject(), kLinger);
}

}  // namespace game
