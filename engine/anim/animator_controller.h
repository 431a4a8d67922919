#pragma once
// A state machine definition: parameters with defaults, states each playing a clip, and
// transitions between them. Built once (a scene builder or content code), then shared read-only
// by every animator that uses it, templates and their copies alike:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("attacking");
//   c->AddState("Idle", idleClip);
//   c->AddState("Attack", attackClip);
//   c->AddTransition("Idle", {"Attack", {AnimatorCondition::Bool("attacking", true)}});
//   animator.SetController(c);
//
// Names that do not resolve (a transition to an unknown state, a condition on an unknown
// parameter or of the wrong kind) are logged and the transition is left out.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_condition.h"
#include "engine/anim/animator_parameter_id.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state lasting one second
    float speed = 1;
};

struct AnimatorTransition {
    AnimatorTransition(std::string to_, std::vector<AnimatorCondition> conditions_ = {},
                       std::optional<float> exitTime_ = std::nullopt, bool canTransitionToSelf_ = false)
        : to(std::move(to_)),
          conditions(std::move(conditions_)),
          exitTime(exitTime_),
          canTransitionToSelf(canTransitionToSelf_) {}

    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalized time of the source state (1 = one full play of its clip) before which the
    // transition may not be taken.
    std::optional<float> exitTime;
    // Any-state transitions only: whether it may restart its destination while already there.
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    // A resolved transition: indices instead of names.
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };

    void AddTrigger(std::string name);
    void AddBool(std::string name, bool defaultValue = false);
    void AddInt(std::string name, int defaultValue = 0);
    void AddFloat(std::string name, float defaultValue = 0);
    // The first state added is the default state unless SetDefaultState says otherwise.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void SetDefaultState(std::string_view name);
    void AddTransition(std::string_view from, const AnimatorTransition& transition);
    void AddAnyStateTransition(const AnimatorTransition& transition);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    int defaultState() const { return defaultState_; }
    int FindParameter(std::string_view name) const;  // -1 when absent
    // The parameter `name` of kind `type` as an id for Animator's setters; an id naming nothing
    // when there is none of that kind.
    AnimatorParameterId ParameterId(std::string_view name, AnimatorParameterType type) const;
    int FindState(std::string_view name) const;      // -1 when absent
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    const std::vector<Transition>& transitionsFrom(int state) const;

private:
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
    std::optional<Transition> Resolve(std::string_view from, const AnimatorTransition& t) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<std::vector<Transition>> fromState_;  // per state
    std::vector<Transition> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine
