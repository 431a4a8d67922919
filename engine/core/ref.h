#pragma once
// Ref<T>: a weak reference to a scene object or to one of its behaviours. It reads as none once
// the object has been removed. Nothing holds a raw pointer to another object across frames.
//
// When an object tree is copied (Instantiate), refs copied along with behaviour fields that
// point inside the copied tree are redirected to the copies, so a template's behaviour that
// refers to its own child refers to the new child in every copy.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/debug_check.h"
#include "engine/core/object_id.h"

namespace engine {

class GameObject;
class Behaviour;

namespace ref_detail {
GameObject* Resolve(ObjectId id);
ObjectId IdOf(const GameObject* object);
GameObject* OwnerOf(const Behaviour* behaviour);
int32_t IndexOf(const Behaviour* behaviour);  // position in its object's behaviour list
Behaviour* BehaviourAt(GameObject* object, int32_t index);
// Stops a debug build: a Ref to a `wanted` reads `found`.
[[noreturn]] void WrongKind(const std::type_info& wanted, const Behaviour& found);
ObjectId Remap(ObjectId id);  // identity unless an Instantiate is copying behaviours
}  // namespace ref_detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    Ref(T& target) { Set(&target); }
    Ref(const Ref& o) : id_(ref_detail::Remap(o.id_)), slot_(o.slot_) {}
    Ref& operator=(const Ref& o) {
        id_ = ref_detail::Remap(o.id_);
        slot_ = o.slot_;
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : id_(ref_detail::Remap(o.id())), slot_(o.slot()) {}

    T* get() const {
        GameObject* object = ref_detail::Resolve(id_);
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return object;
        } else {
            return Checked(ref_detail::BehaviourAt(object, slot_));
        }
    }
    // The target, for a caller that already holds the object it may be on (a behaviour's ref to
    // another behaviour of its own object): then the registry need not be asked where it is.
    T* getOn(GameObject& object) const
        requires(!std::is_same_v<T, GameObject>)
    {
        if (!id_ || !(ref_detail::IdOf(&object) == id_)) return get();
        return Checked(ref_detail::BehaviourAt(&object, slot_));
    }
    // Whether the target is still there, without reading it: one look in the registry. A live
    // object keeps each of its behaviours at its place, so the object being there is enough.
    bool alive() const {
        if constexpr (!std::is_same_v<T, GameObject>)
            if (slot_ < 0) return false;
        return ref_detail::Resolve(id_) != nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_ && slot_ == o.slot_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    ObjectId id() const { return id_; }
    int32_t slot() const { return slot_; }
    void Reset() { id_ = {}; slot_ = -1; }

private:
    // The behaviour in the slot, as the T it must be: the slot was a T's when the ref was made,
    // and a live object never moves or loses a behaviour (nor does a copy of it, see Instantiate).
    // (A template so that the checks wait for Behaviour to be complete, as T's users have it.)
    template <class B>
    static T* Checked(B* behaviour)
        requires(!std::is_same_v<T, GameObject>)
    {
        if constexpr (kDebugChecks)
            if (behaviour && typeid(*behaviour) != typeid(T) && !dynamic_cast<T*>(behaviour))
                ref_detail::WrongKind(typeid(T), *behaviour);
        return static_cast<T*>(behaviour);
    }
    void Set(T* target) {
        if (!target) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            id_ = ref_detail::IdOf(target);
        } else {
            id_ = ref_detail::IdOf(ref_detail::OwnerOf(target));
            slot_ = ref_detail::IndexOf(target);
        }
    }
    ObjectId id_{};
    int32_t slot_ = -1;
};

// A behaviour's shortcut to a behaviour of its own object, for a Ref field that stays the
// authority: the pointer taken is used again only while the ref still names what it named then,
// and only when that was a behaviour of this same object, which lives as long as the caller and
// never loses or moves a behaviour. A copy starts empty, so a clone never reads the original's.
template <class T>
class OwnBehaviourCache {
public:
    OwnBehaviourCache() = default;
    OwnBehaviourCache(const OwnBehaviourCache&) {}
    OwnBehaviourCache& operator=(const OwnBehaviourCache&) {
        pointer_ = nullptr;
        return *this;
    }

    // What `ref.getOn(self)` gives.
    T* Get(const Ref<T>& ref, GameObject& self) {
        if (pointer_ && ref.id() == id_ && ref.slot() == slot_) return pointer_;
        T* target = ref.getOn(self);
        const bool own = target && ref.id() == ref_detail::IdOf(&self);
        pointer_ = own ? target : nullptr;
        id_ = ref.id();
        slot_ = ref.slot();
        return target;
    }
    // The pointer last taken, or null: for a hint that starts loading it, never to be read.
    const T* last() const { return pointer_; }

private:
    T* pointer_ = nullptr;
    ObjectId id_{};
    int32_t slot_ = -1;
};

}  // namespace engine
