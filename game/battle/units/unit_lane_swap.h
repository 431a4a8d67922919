#pragma once
// Lane wandering for kinds whose definition has canSwapLanes (the "Witch"): every 3 to 4 seconds
// (the first time after 3 to 5) the unit picks another of the three lanes and drifts toward its
// height while it walks on along x, so it moves diagonally. The unit attaches this behaviour on
// its first tick and hands it its walking speed as the vertical speed.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace game {

class UnitFightManager;
class UnitManager;

class UnitLaneSwap : public engine::BehaviourOf<UnitLaneSwap> {
public:
    float MoveSpeed = 0;  // vertical speed, world units per second
    engine::Ref<UnitFightManager> fight_manager;
    engine::Ref<UnitManager> unit_manager;
    float newY = 0;
    int lane_num = 0;  // target lane: 0 none yet, else 1, 2 or 3

    void Start() override;
    void Update() override;

    // Waits `time` seconds and picks a new target lane, then again every 3 to 4 seconds.
    engine::Routine ChangeLane(float time);
};

}  // namespace game
