#pragma once
// Advances every enabled animator of the running scene once a frame, after Update, and so fires
// their animation events. Event handlers may remove objects, disable animators or create new
// ones while the pass runs; a pass only ever touches animators that are still registered.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
public:
    // Scaled game time; animators marked updateUnscaled read Time::unscaledDeltaTime() instead.
    void Update(float deltaTime);

    // Animators register while enabled on an active object (OnEnable/OnDisable).
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    size_t animatorCount() const { return animators_.size() - holes_; }

private:
    bool NeedsCompact() const;
    void Compact();

    // Registration order; an animator that leaves leaves a null hole, swept once holes pile up.
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool updating_ = false;
};

}  // namespace engine
