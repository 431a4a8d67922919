#pragma once
// A tuft of desert grass rolling right at 2 world units per second.
#include "engine/core/behaviour.h"

namespace game {

class DesertGrassMovement : public engine::BehaviourOf<DesertGrassMovement> {
public:
    float newX = 0;  // the horizontal position being set

    static constexpr float kSpeed = 2;

    void Update() override;
};

}  // namespace game
