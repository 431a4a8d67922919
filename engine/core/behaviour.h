#pragma once
// A behaviour is game logic attached to a scene object. The engine calls its hooks in the order
// of the frame contract (engine/README.md): Awake inside Instantiate (or at first activation),
// OnEnable at each activation, Start before its first Update, Update every frame while enabled
// and active, the trigger hooks after each physics step, OnDestroy when its object is removed.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/debug_check.h"
#include "engine/core/instance_arena.h"
#include "engine/core/message.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// The per-frame hooks a kind of behaviour overrides. The scene ticks, and the trigger delivery
// calls, only the behaviours that have the hook: calling an empty hook changes nothing, but
// visiting every behaviour of thousands of units each frame is a cache miss apiece.
enum BehaviourHook : uint8_t {
    kHookUpdate = 1 << 0,
    kHookTriggerEnter = 1 << 1,
    kHookTriggerStay = 1 << 2,
    kHookTriggerExit = 1 << 3,
    kHookTriggers = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit,
    kHookAll = kHookUpdate | kHookTriggers,
};

class Behaviour {
public:
    Behaviour() = default;
    // Copies carry the designer-set fields (enabled) but none of the runtime bookkeeping.
    Behaviour(const Behaviour& o) : enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // Behaviours copied by Instantiate sit next to the rest of their tree (see InstanceArena).
    // A debug build clears the block first: what a copy leaves unwritten (padding, the unused
    // tail of a short string) must not look like an address to its check (see CheckCopies).
    static void* operator new(std::size_t size) {
        void* block = InstanceArena::Allocate(size);
        if constexpr (kDebugChecks) std::memset(block, 0, size);
        return block;
    }
    static void operator delete(void* p) noexcept { InstanceArena::Free(p); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::align_val_t a) noexcept { ::operator delete(p, a); }

    // Every behaviour copies itself with its current field values (see BehaviourOf).
    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    // The size of this behaviour's class (BehaviourOf gives it), for a debug build's look at
    // what a copy holds (see CheckCopies).
    virtual size_t objectSize() const = 0;
    // The BehaviourHook bits of the hooks this behaviour's class overrides; all of them unless
    // the class says otherwise (BehaviourOf works it out).
    virtual uint8_t OverriddenHooks() const { return kHookAll; }
    // What the scene found when it took this behaviour in.
    uint8_t hooks() const { return hooks_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A message (animation events, SendMessage). Return true when it was handled.
    virtual bool OnMessage(Message /*message*/) { return false; }
    // A hint from the scene's Update pass, a few behaviours ahead of this one's Update: start
    // loading what that Update reads beyond this behaviour and its object (see Prefetch). It may
    // read only this behaviour's own fields and must change nothing.
    virtual void PrefetchUpdate() const {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // Starts a routine owned by this behaviour; it runs at once until its first wait. Returns 0
    // (and drops the routine) when the object is inactive or a template.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t routineCount() const { return routineCount_; }

    // Calls `call` after `delay` seconds of scaled game time, unless this behaviour goes first.
    void Invoke(float delay, std::function<void()> call);
    void CancelInvoke();

    // For a behaviour whose Update has nothing left to do for the rest of its life (a dead unit
    // that only waits for its removal): the scene stops calling it. Every other hook goes on as
    // before. It cannot be undone, and a copy made afterwards gets its Update again.
    void EndUpdates();
    bool updatesEnded() const { return updatesEnded_; }

    // For a behaviour whose Update has nothing to do until something of its own wakes it (a
    // finished particle burst, most of its effect's life): the tick pass passes over it, in its
    // place in creation order, without reading it, until ResumeUpdates. Calling Update on it
    // must change nothing meanwhile, so a suspended behaviour ticks exactly as it would awake:
    // one resumed by a hook earlier in this frame's pass still gets this frame's Update. A copy
    // starts awake.
    void SuspendUpdates() { SetUpdatesSuspended(true); }
    void ResumeUpdates() { SetUpdatesSuspended(false); }
    bool updatesSuspended() const { return updatesSuspended_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    void SetUpdatesSuspended(bool suspended);
    // Packed so that a behaviour costs no more than its fields: a unit carries dozens.
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    uint8_t hooks_ = kHookAll;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
    // Not started, found disabled or inactive by the first-tick pass, and in none of its lists:
    // it goes back to them when it becomes active and enabled (Scene::Wake).
    bool dormant_ : 1 = false;
    bool updatesEnded_ : 1 = false;  // EndUpdates
    bool updatesSuspended_ : 1 = false;  // SuspendUpdates until ResumeUpdates
    uint32_t routineCount_ = 0;
    uint64_t creationOrder_ = 0;  // 0 until a scene takes it in
};

namespace behaviour_detail {

// True when D's hook is Behaviour's own, i.e. D and its bases leave it alone. A hook that cannot
// be named from here (private, or overloaded) counts as overridden.
#define LANEBOUND_INHERITS_HOOK(Name, Signature)                                        \
    template <class D>                                                                  \
    constexpr bool Inherits##Name() {                                                   \
        if constexpr (requires { &D::Name; })                                           \
            return std::is_same_v<decltype(&D::Name), Signature>;                       \
        else                                                                            \
            return false;                                                               \
    }
LANEBOUND_INHERITS_HOOK(Update, void (Behaviour::*)())
LANEBOUND_INHERITS_HOOK(OnTriggerEnter, void (Behaviour::*)(Collider&))
LANEBOUND_INHERITS_HOOK(OnTriggerStay, void (Behaviour::*)(Collider&))
LANEBOUND_INHERITS_HOOK(OnTriggerExit, void (Behaviour::*)(Collider&))
#undef LANEBOUND_INHERITS_HOOK

template <class D>
constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if (!InheritsUpdate<D>()) hooks |= kHookUpdate;
    if (!InheritsOnTriggerEnter<D>()) hooks |= kHookTriggerEnter;
    if (!InheritsOnTriggerStay<D>()) hooks |= kHookTriggerStay;
    if (!InheritsOnTriggerExit<D>()) hooks |= kHookTriggerExit;
    return hooks;
}

}  // namespace behaviour_detail

// CRTP helper so each behaviour gets its Clone for free: class Foo : public BehaviourOf<Foo>.
template <class Derived, class Base = Behaviour>
class BehaviourOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    size_t objectSize() const override { return sizeof(Derived); }
    // A class derived from Derived without a BehaviourOf of its own may override anything.
    uint8_t OverriddenHooks() const override {
        if (typeid(*this) != typeid(Derived)) return kHookAll;
        return behaviour_detail::HooksOf<Derived>();
    }
};

}  // namespace engine
