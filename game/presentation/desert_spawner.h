#pragma once
// The desert's rolling grass: a first tuft 20 seconds into the battle, then one every 20 to 30
// seconds, each entering from the left at a random height.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace game {

class DesertSpawner : public engine::BehaviourOf<DesertSpawner> {
public:
    engine::Ref<engine::GameObject> grass;  // template carrying DesertGrassMovement

    static constexpr float kFirstWait = 20;

    void Start() override;
    engine::Routine GrassSpawner(float wait);
};

}  // namespace game
