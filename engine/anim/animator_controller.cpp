/*
 * Builds a state machine definition from names and stores its transitions as indices, so that
 * running it needs no name searches. Names are looked up at the moment of each call, so parameters
 * and states must be added before the transitions that mention them. A declaration that repeats a
 * name or refers to an unknown one is logged and skipped, leaving what was built before unchanged.
 * Parameters and states are only ever appended, which keeps indices already handed out valid.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

bool ConditionFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    switch (type) {
        case T::Trigger: return mode == M::If;
        case T::Bool: return mode == M::If || mode == M::IfNot;
        case T::Int: return mode == M::Equals || mode == M::NotEqual || mode == M::Greater || mode == M::Less;
        case T::Float: return mode == M::Greater || mode == M::Less;
    }
    // Reached only by a value outside the enumerators, which fits no mode.
    return false;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Keeping the first declaration preserves its type, which conditions resolved earlier were
    // checked against.
    if (FindParameter(name) >= 0) {
        Log::Write("animator: parameter \"" + name + "\" declared twice; the first one stays");
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, static_cast<float>(defaultValue));
}
void AnimatorController::AddFloat(std::string name, float defaultValue) {
    // A NaN or infinite default becomes 0.
    AddParameter(std::move(name), AnimatorParameterType::Float, std::isfinite(defaultValue) ? defaultValue : 0);
}

void AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (FindState(name) >= 0) {
        Log::Write("animator: state \"" + name + "\" declared twice; the first one stays");
        return;
    }
    states_.push_back({std::move(name), std::move(clip), std::isfinite(speed) ? speed : 1});
    // Grows in step with states_, so one state index serves both lists.
    fromState_.emplace_back();
    // Only the first state finds -1 here, so a later AddState never undoes SetDefaultState.
    if (defaultState_ < 0) defaultState_ = 0;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) {
        Log::Write("animator: default state \"" + std::string(name) + "\" does not exist");
        return;
    }
    defaultState_ = s;
}

// Turns names into indices, all or nothing. Dropping just a bad condition would leave a transition
// that fires more readily than declared, so one failure rejects the whole of it.
std::optional<AnimatorController::Transition> AnimatorController::Resolve(std::string_view from,
                                                                          const AnimatorTransition& t) const {
    const auto reject = [&](const std::string& why) {
        Log::Write("animator: transition " + std::string(from) + " -> " + t.to + " left out: " + why);
        return std::nullopt;
    };
    Transition out{FindState(t.to), {}, t.exitTime, t.canTransitionToSelf};
    if (out.to < 0) return reject("no state \"" + t.to + "\"");
    for (const AnimatorCondition& c : t.conditions) {
        const int p = FindParameter(c.parameter);
        if (p < 0) return reject("no parameter \"" + c.parameter + "\"");
        // For example, IfNot on a trigger is rejected here, while IfNot on a bool passes.
        if (!ConditionFits(parameters_[p].type, c.mode)) return reject("condition does not fit \"" + c.parameter + "\"");
        out.conditions.push_back({p, c.mode, c.threshold});
    }
    return out;
}

void AnimatorController::AddTransition(std::string_view from, const AnimatorTransition& transition) {
    const int s = FindState(from);
    if (s < 0) {
        Log::Write("animator: transition from unknown state \"" + std::string(from) + "\" left out");
        return;
    }
    if (auto t = Resolve(from, transition)) fromState_[s].push_back(std::move(*t));
}

void AnimatorController::AddAnyStateTransition(const AnimatorTransition& transition) {
    // "any state" is only a label for the log; it is never looked up as a state name.
    if (auto t = Resolve("any state", transition)) anyState_.push_back(std::move(*t));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorParameterId AnimatorController::ParameterId(std::string_view name, AnimatorParameterType type) const {
    const int p = FindParameter(name);
    // A parameter of another kind gives the same empty id as a missing one.
    if (p < 0 || parameters_[static_cast<size_t>(p)].type != type) return {};
    // The id carries this controller's address, so an equal index from another controller compares
    // different.
    return {this, p};
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimatorController::Transition>& AnimatorController::transitionsFrom(int state) const {
    // The result is a reference, so the empty answer needs a list that outlives the call; -1,
    // meaning no state, gets it too.
    static const std::vector<Transition> none;
    if (state < 0 || static_cast<size_t>(state) >= fromState_.size()) return none;
    return fromState_[static_cast<size_t>(state)];
}

}  // namespace engine
