/*
 * Each call draws a random variant and fires the matching trigger on the object's animator.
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

void CameraShake::Shake() {
    // Draws 1 to 3, the upper end being left out; less one, it indexes the three triggers.
    rand = engine::Random::Range(1, 4);
    if (auto* a = animator.get()) a->SetTrigger(kShakeTriggers[static_cast<size_t>(rand - 1)]);
}

void CameraShake::SmallShake() {
    rand = engine::Random::Range(1, 5);
    if (auto* a = animator.get()) a->SetTrigger(kSmallShakeTriggers[static_cast<size_t>(rand - 1)]);
}

}  // namespace game
