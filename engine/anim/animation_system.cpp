#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/core/prefetch.h"
#include "engine/time/time.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int32_t>(animators_.size());
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    const int32_t slot = animator.systemSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= animators_.size() || animators_[slot] != &animator) return;
    animators_[slot] = nullptr;
    animator.systemSlot_ = -1;
    ++holes_;
    // Outside a pass the list is swept when holes pile up, so a long pause with many removals
    // does not keep growing it.
    if (!updating_ && NeedsCompact()) Compact();
}

// Holes are skipped by the pass, so a sweep (which visits every animator to renumber it) waits
// until they are a good part of the list: with thousands of units a few die every frame.
bool AnimationSystem::NeedsCompact() const { return holes_ > 64 && holes_ * 2 > animators_.size(); }

void AnimationSystem::Compact() {
    size_t out = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = static_cast<int32_t>(out);
        animators_[out++] = a;
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimationSystem::Update(float deltaTime) {
    const float unscaled = Time::unscaledDeltaTime();
    updating_ = true;
    // Animators registered during the pass (made by an event handler) wait for the next frame;
    // indexing afresh each time survives the list growing under us.
    // Each animator is its own allocation somewhere in the heap: ask for the next ones ahead,
    // each stage reading only what the stage before asked for.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        if constexpr (kPrefetchHints) {
            if (i + 3 < count)
                if (const Animator* ahead = animators_[i + 3]) ahead->PrefetchSelf();
            if (i + 2 < count)
                if (const Animator* ahead = animators_[i + 2]) ahead->PrefetchState();
            if (i + 1 < count)
                if (const Animator* next = animators_[i + 1]) next->PrefetchTargets();
        }
        if (Animator* a = animators_[i]) a->Step(deltaTime, unscaled);
    }
    updating_ = false;
    if (NeedsCompact()) Compact();
}

}  // namespace engine
