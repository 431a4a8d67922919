/*
 * Each call draws a variant, refreshes the cached trigger ids if the animator's controller has
 * changed, and fires the matching trigger. Awake must run first, as it publishes the instance and
 * finds the animator; without an animator a call only draws a number.
 */
#include "game/presentation/camera_shake.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void CameraShake::Awake() {
    instance = this;
    animator = gameObject().GetComponent<engine::Animator>();
}

void CameraShake::FindTriggers(const engine::Animator& a) {
    if (a.controller().get() == triggers_of_) return;
    triggers_of_ = a.controller().get();
    for (size_t i = 0; i < shake_.size(); ++i)
        shake_[i] = a.RequireParameter(kShakeTriggers[i], engine::AnimatorParameterType::Trigger);
    for (size_t i = 0; i < small_shake_.size(); ++i)
        small_shake_[i] = a.RequireParameter(kSmallShakeTriggers[i], engine::AnimatorParameterType::Trigger);
}

void CameraShake::Shake() {
    // The upper bound is exclusive: 1 to 3, and a draw of 3 fires index 2, "shake 3".
    rand = engine::Random::Range(1, 4);
    if (auto* a = animator.get()) {
        FindTriggers(*a);
        a->SetTrigger(shake_[static_cast<size_t>(rand - 1)]);
    }
}

void CameraShake::SmallShake() {
    rand = engine::Random::Range(1, 5);
    if (auto* a = animator.get()) {
        FindTriggers(*a);
        a->SetTrigger(small_shake_[static_cast<size_t>(rand - 1)]);
    }
}

}  // namespace game
