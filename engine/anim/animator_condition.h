#pragma once
// The parameters of a state machine and the conditions its transitions test on them.
#include <string>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools and triggers: nonzero is set; ints are whole numbers
};

enum class AnimatorConditionMode {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Equals,    // int
    NotEqual,  // int
    Greater,   // int or float
    Less,      // int or float
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {std::move(name), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition Bool(std::string name, bool value) {
        return {std::move(name), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0};
    }
    static AnimatorCondition Int(std::string name, AnimatorConditionMode mode, int value) {
        return {std::move(name), mode, static_cast<float>(value)};
    }
    static AnimatorCondition Float(std::string name, AnimatorConditionMode mode, float value) {
        return {std::move(name), mode, value};
    }
};

// Whether a condition mode makes sense for a parameter type (a float is never tested for equality).
bool ConditionFits(AnimatorParameterType type, AnimatorConditionMode mode);

}  // namespace engine
