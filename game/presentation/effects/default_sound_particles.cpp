/*
 * Asks for its sound once on the first tick, then removes its own object when the death event
 * arrives.
 */
#include "game/presentation/effects/default_sound_particles.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

void DefaultSoundParticles::Start() { PlayGrantedEffectSound(*this); }

bool DefaultSoundParticles::OnMessage(std::string_view method) {
    if (method != kEffectDeathEvent) return false;
    Death();
    return true;
}

void DefaultSoundParticles::Death() { RemoveEffect(gameObject()); }

}  // namespace game
