#pragma once
// A fog bank of the dark forest: drifts right at a speed of its own and is gone after 30 seconds.
#include "engine/core/behaviour.h"

namespace game {

class DarkForestFogParticle : public engine::BehaviourOf<DarkForestFogParticle> {
public:
    float speed = 0;  // world units per second, drawn on first tick

    static constexpr float kLifetime = 30;

    void Start() override;
    void Update() override;
};

}  // namespace game
