/*
 * Asks for its sound once, on the first tick, and stays until the shared end message has it remove
 * its object.
 */
#include "game/presentation/effects/default_sound_particles.h"

#include "game/presentation/effects/effect_support.h"

namespace game {

void DefaultSoundParticles::Start() { PlayGrantedEffectSound(*this); }

bool DefaultSoundParticles::OnMessage(engine::Message message) {
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void DefaultSoundParticles::Death() { RemoveEffect(gameObject()); }

}  // namespace game
