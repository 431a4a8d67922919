#pragma once
// A behaviour is game logic attached to a scene object. The engine calls its hooks in the order
// of the frame contract (engine/README.md): Awake inside Instantiate (or at first activation),
// OnEnable at each activation, Start before its first Update, Update every frame while enabled
// and active, the trigger hooks after each physics step, OnDestroy when its object is removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Behaviour {
public:
    Behaviour() = default;
    // Copies carry the designer-set fields (enabled) but none of the runtime bookkeeping.
    Behaviour(const Behaviour& o) : enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // Every behaviour copies itself with its current field values (see BehaviourOf).
    virtual std::unique_ptr<Behaviour> Clone() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A call by name (animation events, SendMessage). Return true when the name was handled.
    virtual bool OnMessage(std::string_view /*method*/) { return false; }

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

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint32_t routineCount_ = 0;
    uint64_t creationOrder_ = 0;
};

// CRTP helper so each behaviour gets its Clone for free: class Foo : public BehaviourOf<Foo>.
template <class Derived, class Base = Behaviour>
class BehaviourOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
