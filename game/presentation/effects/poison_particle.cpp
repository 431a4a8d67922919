#include "game/presentation/effects/poison_particle.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/effect_support.h"

namespace game {

void PoisonParticle::Start() {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, 7));
    // A template with fewer pictures than draws keeps the picture it has rather than reading past
    // the list.
    if (pick >= sprites.size()) return;
    if (engine::SpriteRenderer* sprite = splash.get()) sprite->sprite = sprites[pick];
}

bool PoisonParticle::OnMessage(engine::Message message) {
    if (message != EffectDeathMessage()) return false;
    Death();
    return true;
}

void PoisonParticle::Death() { RemoveEffect(gameObject()); }

}  // namespace game
