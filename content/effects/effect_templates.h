#pragma once
// The battle's effect templates: one per particle code, the two death bursts and the coin. Each
// is a GameObject tree outside any scene with placeholder pictures drawn at start-up, the effect
// behaviour of its kind and, for the animated effects, a clip that ends with the event "Death".
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {
class ParticlesManager;
}

namespace content {

struct EffectTemplates {
    // The trees themselves; the refs below point into them and read as none once they go.
    std::vector<std::unique_ptr<engine::GameObject>> owned;

    engine::Ref<engine::GameObject> death_particles;       // NewDeathParticles, three emitters
    engine::Ref<engine::GameObject> big_death_particles;   // the same, larger and denser
    engine::Ref<engine::GameObject> coin_particle;         // CoinParticles
    engine::Ref<engine::GameObject> shell_hit;             // "Shell Hit": ShellHitParticle, four clips
    engine::Ref<engine::GameObject> shell_block_particle;  // "Shell Block": ShellBlockParticle
    engine::Ref<engine::GameObject> blood_particle;        // "Blood": BloodParticle, two clips
    engine::Ref<engine::GameObject> poison_particle;       // "Poison": PoisonParticle, seven pictures
    engine::Ref<engine::GameObject> execution_particle;    // "Execution": DefaultSoundParticles
    engine::Ref<engine::GameObject> critical_hit_particle; // "Critical": DefaultSoundParticles
    engine::Ref<engine::GameObject> smoke_explosion;       // "Death": DefaultParticle (silent)
};

// A fresh set of templates (pictures and sounds are made once per process and shared).
EffectTemplates BuildEffectTemplates();
// One set for the whole process, built on first use; scenes that only read templates share it.
const EffectTemplates& SharedEffectTemplates();

// Hands the templates and the container to a spawner, as a designer would in the scene.
void WireParticlesManager(game::ParticlesManager& manager, const EffectTemplates& templates,
                          engine::GameObject* particles_trashcan);

}  // namespace content
