#pragma once
// The spin of a thrown shuriken, added to each of a "Ninja"'s three shurikens as they leave: they
// whirl (the angle falls by up to 10 a second, 150 degrees per unit of angle) and two of them fan
// out from the straight one, one drifting up and one down. The flight itself is the projectile's
// (ShellManager); this only turns it and shifts its height, so it never changes a hit.
#include "engine/core/behaviour.h"

namespace game {

class ShurikenSpinAnimation : public engine::BehaviourOf<ShurikenSpinAnimation> {
public:
    static constexpr float kDegreesPerAngle = 150;
    static constexpr float kSpinRate = 10;     // angle per second, at most 1 per frame
    static constexpr float kDrift = 0.04f;     // height per frame tick
    static constexpr float kDriftRate = 7;     // the cap of that step, per second

    int shuriken_id = 0;  // 0 flies straight, 1 drifts upward, 2 drifts downward
    float angle = 0;
    float newY = 0;

    // The throw is heard only when the battle's sound is on.
    void Awake() override;
    void Update() override;
};

}  // namespace game
