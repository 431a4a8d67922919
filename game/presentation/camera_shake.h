#pragma once
// Shakes the camera by firing one of its shake clips: strong when a base is hit, small on blows,
// deaths, stuns and critical hits.
#include <array>
#include <string_view>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game {

class CameraShake : public engine::BehaviourOf<CameraShake> {
public:
    static inline engine::Ref<CameraShake> instance;
    // The triggers of the camera's state machine, by variant number less one.
    static constexpr std::array<std::string_view, 3> kShakeTriggers{"shake 1", "shake 2", "shake 3"};
    static constexpr std::array<std::string_view, 4> kSmallShakeTriggers{"d_shake 1", "d_shake 2", "d_shake 3",
                                                                          "d_shake 4"};
    int rand = 0;

    void Awake() override;
    void Shake();       // "shake 1" to "shake 3"
    void SmallShake();  // "d_shake 1" to "d_shake 4"

private:
    // The triggers as ids of the animator's state machine, found again only when it changes.
    void FindTriggers(const engine::Animator& a);

    engine::Ref<engine::Animator> animator;
    const engine::AnimatorController* triggers_of_ = nullptr;
    std::array<engine::AnimatorParameterId, kShakeTriggers.size()> shake_;
    std::array<engine::AnimatorParameterId, kSmallShakeTriggers.size()> small_shake_;
};

}  // namespace game
