/*
 * Schedules its own removal on the first tick and tints its emitters when SetColor is called.
 */
#include "game/presentation/effects/new_death_particles.h"

#include <algorithm>

#include "engine/render/particle_emitter.h"
#include "game/presentation/effects/effect_support.h"

namespace game {

void NewDeathParticles::Start() { RemoveEffect(gameObject(), kLifetime); }

void NewDeathParticles::SetColor(const std::array<float, 9>& colors) {
    // Nine values make three colours: two emitters use the first two, and a fourth emitter would
    // keep its own colour.
    const size_t n = std::min<size_t>(ps.size(), colors.size() / 3);
    for (size_t j = 0; j < n; ++j)
        if (auto* emitter = ps[j].get()) emitter->startColor = {colors[3 * j], colors[3 * j + 1], colors[3 * j + 2], 1.0f};
}

}  // namespace game
