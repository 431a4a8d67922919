/*
 * Waits for the shared end-of-clip message, then removes its own object; other messages are left
 * unhandled.
 */
#include "game/presentation/effects/default_particle.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

bool DefaultParticle::OnMessage(engine::Message message) {
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void DefaultParticle::Death() { RemoveEffect(gameObject()); }

}  // namespace game
