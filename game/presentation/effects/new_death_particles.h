#pragma once
// The coloured burst of a dying unit: up to three emitters, one per death colour of the unit.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class NewDeathParticles : public engine::BehaviourOf<NewDeathParticles> {
public:
    static constexpr float kLifetime = 10;  // seconds of game time

    std::vector<engine::Ref<engine::ParticleEmitter>> ps;  // set by the template

    void Start() override;
    // Emitter j takes red, green, blue from colors[3j], [3j+1], [3j+2], fully opaque.
    void SetColor(const std::array<float, 9>& colors);
};

}  // namespace game
