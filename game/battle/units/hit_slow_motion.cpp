/*
 * Hosts time-scale restore routines on a scene object and counts those still waiting, so that
 * disabling it knows whether to reset the scale.
 */
#include "game/battle/units/hit_slow_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"

namespace game {

void HitSlowMotion::Run(engine::Scene& scene, engine::Routine restore) {
    HitSlowMotion* keeper = instance.get();
    // A keeper from another scene is not reused, since its routines would end with that scene.
    if (!keeper || keeper->gameObject().scene() != &scene || !keeper->isActiveAndEnabled())
        keeper = &scene.CreateObject("Hit Slow Motion").AddComponent<HitSlowMotion>();
    ++keeper->pending;
    keeper->StartRoutine(std::move(restore));
}

void HitSlowMotion::Restored() {
    if (HitSlowMotion* keeper = instance.get(); keeper && keeper->pending > 0) --keeper->pending;
}

void HitSlowMotion::OnDisable() {
    StopAllRoutines();
    if (pending > 0) engine::Time::SetTimeScale(1);
    pending = 0;
}

}  // namespace game
