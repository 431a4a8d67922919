/*
 * Removes its own object when the death event arrives, and returns false for any other event.
 */
#include "game/presentation/effects/default_particle.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

bool DefaultParticle::OnMessage(std::string_view method) {
    if (method != kEffectDeathEvent) return false;
    Death();
    return true;
}

void DefaultParticle::Death() { RemoveEffect(gameObject()); }

}  // namespace game
