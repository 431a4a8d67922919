#pragma once
// A parameter of one state machine, found by name once (when the object that sets it is built)
// so that setting it is an index, not a search through names. An id belongs to the controller it
// was found in: every animator running that controller (a template's and all its copies) takes
// it. A default id names nothing, and setting it does nothing: the way to say "this kind has no
// such parameter".
#include <cstdint>

namespace engine {

class AnimatorController;

class AnimatorParameterId {
public:
    AnimatorParameterId() = default;
    bool valid() const { return controller_ != nullptr; }
    bool operator==(const AnimatorParameterId&) const = default;

private:
    friend class AnimatorController;
    friend class Animator;
    AnimatorParameterId(const AnimatorController* controller, int32_t index) : controller_(controller), index_(index) {}

    const AnimatorController* controller_ = nullptr;
    int32_t index_ = -1;
};

}  // namespace engine
