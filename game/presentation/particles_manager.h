#pragma once
// Creates every battle effect from its template by particle code: death bursts, smoke, sparks,
// block flashes, blood, poison, critical and execution marks, coins.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The effects shown at a point by code; the design's names for them are "Shell Hit", "Shell
// Block", "Blood", "Poison", "Critical", "Execution" and "Death".
enum class ParticleCode : uint8_t { kShellHit, kShellBlock, kBlood, kPoison, kCritical, kExecution, kDeath };

class ParticlesManager : public engine::BehaviourOf<ParticlesManager> {
public:
    static inline engine::Ref<ParticlesManager> instance;

    // Templates and the container, set by the scene.
    engine::Ref<engine::GameObject> death_particles;
    engine::Ref<engine::GameObject> big_death_particles;
    engine::Ref<engine::GameObject> coin_particle;
    engine::Ref<engine::GameObject> shell_hit;
    engine::Ref<engine::GameObject> shell_block_particle;
    engine::Ref<engine::GameObject> blood_particle;
    engine::Ref<engine::GameObject> poison_particle;
    engine::Ref<engine::GameObject> execution_particle;
    engine::Ref<engine::GameObject> critical_hit_particle;
    engine::Ref<engine::GameObject> smoke_explosion;
    engine::Ref<engine::GameObject> particles_trashcan;
    engine::Ref<engine::GameObject> temp;
    // The code `temp` was chosen for: a repeat of it takes `temp` again without a look-up. None at
    // first, and after a name that is no code.
    std::optional<ParticleCode> prev_code;

    void Awake() override;

    void SpawnParticles(ParticleCode code, float posX, float posY);
    // By the design's name, for tools and tests: a name that is no code (names are
    // case-sensitive) shows the effect chosen last again.
    void SpawnParticles(std::string_view code, float posX, float posY);
    void DeathParticles(int size, const std::array<float, 9>& colors, float posX, float posY);
    void SpawnCoin(int amount, float posX, float posY);
};

}  // namespace game
