#pragma once
// Creates every battle effect from its template by particle code: death bursts, smoke, sparks,
// block flashes, blood, poison, critical and execution marks, coins.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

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
    std::string prev_code;

    void Awake() override;

    void SpawnParticles(std::string_view code, float posX, float posY);
    void DeathParticles(int size, const std::array<float, 9>& colors, float posX, float posY);
    void SpawnCoin(int amount, float posX, float posY);

private:
    bool hasPrevCode_ = false;  // "none at first": even an empty code differs from it
};

}  // namespace game
