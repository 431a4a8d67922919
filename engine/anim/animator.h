#pragma once
// The behaviour that runs a state machine on its object: it keeps the parameter values, the
// current state and its playhead, poses the rig below it from the state's clip, and sends the
// clip's events to its own object. The animation system advances it once a frame, after Update.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameter_id.h"
#include "engine/anim/color_animatable.h"
#include "engine/core/behaviour.h"
#include "engine/core/instance_arena.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

class Animator : public BehaviourOf<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy keeps the controller and the parameter values; it starts over in the default state.
    Animator(const Animator& other);
    ~Animator() override;

    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // The parameter `name` of kind `type` of the controller, found once when the object that
    // sets it is built; an id naming nothing when there is none (or no controller yet).
    AnimatorParameterId ParameterId(std::string_view name, AnimatorParameterType type) const;
    // The same for a parameter the caller cannot do without: a missing one is logged, naming the
    // object, the parameter and its kind.
    AnimatorParameterId RequireParameter(std::string_view name, AnimatorParameterType type) const;

    // By id, the way game code sets them. An id naming nothing is ignored (getters read 0); one
    // found in another controller fails a debug check and is ignored too.
    void SetTrigger(AnimatorParameterId id);
    void ResetTrigger(AnimatorParameterId id);
    bool IsTriggerSet(AnimatorParameterId id) const;
    void SetBool(AnimatorParameterId id, bool value);
    bool GetBool(AnimatorParameterId id) const;
    void SetInteger(AnimatorParameterId id, int value);
    int GetInteger(AnimatorParameterId id) const;
    void SetFloat(AnimatorParameterId id, float value);
    float GetFloat(AnimatorParameterId id) const;

    // By name, for tools and tests. Unknown names, and names of a parameter of another kind, are
    // ignored (getters read 0).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Switches to a state at once, from its start (also when it is the current one). False when
    // there is no such state.
    bool Play(std::string_view stateName);
    // Empty when there is no controller or it has no states.
    const std::string& currentStateName() const;
    // Time in the current state over its clip's length: 1 after one full play, growing past it.
    float normalizedTime() const;

    float speed = 1;              // multiplies every state's speed; negative counts as 0
    bool updateUnscaled = false;  // interface animation that runs while the game is paused

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: one frame of the state machine (the animation system calls it).
    void Step(float scaledDeltaTime, float unscaledDeltaTime);

private:
    friend class AnimationSystem;
    // A target path of the current clip as found below this animator's object.
    struct Target {
        ObjectId id;  // the object found, or none
        // The object itself, good while this animator's object keeps its tree version (nothing
        // has left the tree below it since it was looked up) and the object lay below it; it is
        // looked up by `id` again otherwise (see RefreshTargets).
        GameObject* object = nullptr;
    };

    int FindParameterOf(std::string_view name, AnimatorParameterType type) const;
    int IndexOf(AnimatorParameterId id) const;  // -1 for an id naming nothing here
    void SyncParameterCount();
    bool Holds(const AnimatorController::Condition& c) const;
    bool TryTransitions();
    void EnterState(int state);
    // Fire the events of the current state's clip in [from, to) of unwrapped clip time. Returns
    // false when a handler took this animator out of play (removed, disabled, switched state).
    bool FireEvents(double from, double to);
    bool StillRunning(const std::weak_ptr<char>& alive, uint64_t generation) const;
    bool TargetsStillNamedBy(const AnimationClip& c) const;
    void Bind();
    // Makes every Target::object current: the pointers taken before while the tree below still
    // holds them, a fresh lookup by id otherwise.
    void RefreshTargets();
    void ApplyPose();
    // Hints for the animation system's pass: this object, then what a step reads through it.
    void PrefetchSelf() const;
    void PrefetchState() const;
    void PrefetchTargets() const;
    const AnimationClip* clip() const;

    std::shared_ptr<const AnimatorController> controller_;
    // The lists a step reads come from the block of the instance this animator was copied
    // into, sized for the largest clip of its controller, so a step reads them beside it.
    template <class T>
    using List = std::vector<T, InstanceAllocator<T>>;
    List<double> values_;  // per parameter; doubles hold every int and float exactly
    int state_ = -1;
    int32_t systemSlot_ = -1;
    double time_ = 0;              // seconds of clip time in the current state, unwrapped
    uint64_t stateGeneration_ = 0;  // changes at every state entry, so handlers that switch are seen
    // One per target path of the current clip once bound; empty until then. A state entry
    // binds again (targetsStale_), keeping the targets found for the last clip when they are
    // sure to be the ones the new clip's paths name (see Bind).
    List<Target> targets_;
    // The clip targets_ were found for. A controller never drops a state's clip, and this one
    // is the controller's (SetController forgets it), so the pointer holds while it is kept.
    const AnimationClip* boundClip_ = nullptr;
    bool targetsStale_ = false;
    uint32_t targetsVersion_ = 0;  // this object's tree version when the targets were looked up
    // A target found below has since moved elsewhere (and stays alive): its pointer cannot be
    // kept, as this tree would not see it go, so every frame looks them all up.
    bool targetsAstray_ = false;
    // Per target, its colour behaviour, for a clip with colour tracks (empty for any other).
    // Behaviours live exactly as long as their object, so one is only read when its target is.
    List<ColorAnimatable*> colors_;
    // [0] the number of tracks bound, then per track where its keys were last read.
    List<uint32_t> keyHints_;
    // Expires with this animator, so a loop calling into game code can tell it is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace engine
