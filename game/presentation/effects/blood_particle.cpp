/*
 * Randomises the splash once at the start, then waits for the shared end-of-clip message to remove
 * its object.
 */
#include "game/presentation/effects/blood_particle.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/effect_support.h"

namespace game {

void BloodParticle::Start() {
    const float s = engine::Random::Range(4.8f, 6.1f);
    transform().localScale = {s, s};
    // Gives 1 or 2, since the integer range excludes 3.
    const int variant = engine::Random::Range(1, 3);
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetInteger(value, variant);
    // Green and blue share one draw, so the tint stays a shade of red.
    const int red = engine::Random::Range(200, 240);
    const int greenBlue = engine::Random::Range(0, 75);
    // Only the tint depends on this reference; without it the size and clip are still set.
    if (engine::SpriteRenderer* sprite = splash.get()) sprite->color = engine::Color::FromBytes(red, greenBlue, greenBlue, 255);
}

bool BloodParticle::OnMessage(engine::Message message) {
    // Other messages are reported as unhandled and change nothing.
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void BloodParticle::Death() { RemoveEffect(gameObject()); }

}  // namespace game
