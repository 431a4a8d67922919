/*
 * Sets the clip number and plays any granted sound at start, then stays until the death message
 * removes it with no linger.
 */
#include "game/presentation/effects/shell_hit_particle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/presentation/effects/effect_support.h"

namespace game {

void ShellHitParticle::Start() {
    // The upper bound is exclusive, so the result is 1 to 4.
    const int variant = engine::Random::Range(1, 5);
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetInteger(value, variant);
    PlayGrantedEffectSound(*this);
}

bool ShellHitParticle::OnMessage(engine::Message message) {
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void ShellHitParticle::Death() { RemoveEffect(gameObject()); }

}  // namespace game
