#include "game/battle/units/unit_lane_swap.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_manager.h"

namespace game {
namespace {

float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (gap <= maxDelta && gap >= -maxDelta) return target;
    return current + (gap > 0 ? maxDelta : -maxDelta);
}

}  // namespace

void UnitLaneSwap::Start() {
    unit_manager = gameObject().GetComponent<UnitManager>();
    fight_manager = gameObject().GetComponent<UnitFightManager>();
    StartRoutine(ChangeLane(engine::Random::Range(3.0f, 5.0f)));
}

engine::Routine UnitLaneSwap::ChangeLane(float time) {
    // One pick per wait, each followed by the draw of the next wait, for the unit's whole life.
    for (float wait = time;; wait = engine::Random::Range(3.0f, 4.0f)) {
        co_await engine::WaitSeconds(wait);
        // Never the lane it is already heading for; the first pick (from 0) may be any lane.
        const int previous = lane_num;
        do {
            lane_num = engine::Random::Range(1, 4);
        } while (lane_num == previous);
    }
}

void UnitLaneSwap::Update() {
    const UnitManager* unit = unit_manager.get();
    const UnitFightManager* fm = fight_manager.get();
    if (!unit || unit->IsDead || (fm && fm->IsStunned)) return;
    if (lane_num < 1 || lane_num > 3) return;
    engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    newY = MoveTowards(p.y, kLaneHeights[static_cast<size_t>(lane_num - 1)], MoveSpeed * engine::Time::deltaTime());
    t.SetPosition({p.x, newY, 0});
}

}  // namespace game
