#pragma once
// A scene object: a name, a tag, an active flag, a transform and its behaviours. Objects that
// belong to no scene are templates; Instantiate copies them (or live objects) into a scene.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/instance_arena.h"
#include "engine/core/object_id.h"
#include "engine/core/prefetch.h"
#include "engine/core/tag.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Objects copied by Instantiate sit next to the rest of their tree (see InstanceArena).
    static void* operator new(std::size_t size) { return InstanceArena::Allocate(size); }
    static void operator delete(void* p) noexcept { InstanceArena::Free(p); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::align_val_t a) noexcept { ::operator delete(p, a); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        NoteLeavingTree();  // a path of names that found it, or passed it by, may not any more
    }
    const std::string& tag() const { return tag_.name(); }
    Tag tagHandle() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = Tag::Of(tag); }
    void SetTag(Tag tag) { tag_ = tag; }
    // Game code compares handles made once; the name form is for tools and tests.
    bool CompareTag(Tag tag) const { return tag_ == tag; }
    bool CompareTag(std::string_view tag) const { return tag_.name() == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs OnEnable (and Awake the first time) on every behaviour that becomes active;
    // deactivation runs OnDisable and stops the routines of every behaviour below.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return scene_ == nullptr; }
    ObjectId id() const { return id_; }
    // True from Destroy until the object is removed at the end of the frame.
    bool isBeingRemoved() const { return removalDue_; }
    // Changes whenever an object leaves the tree below this one (removed, or moved to another
    // parent), or one below is renamed or moved among its siblings: while it holds, objects found
    // below earlier are all still alive and there, and a path of names finds what it found
    // (or, where it found nothing, finds nothing but an object added since).
    uint32_t treeVersion() const { return treeVersion_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* c : transform_.children()) {
            if (!includeInactive && !c->activeSelf()) continue;
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        for (GameObject* c : transform_.children())
            if (includeInactive || c->activeSelf()) c->GetComponentsInChildren(out, includeInactive);
    }
    using BehaviourList = std::vector<std::unique_ptr<Behaviour>, InstanceAllocator<std::unique_ptr<Behaviour>>>;
    const BehaviourList& behaviours() const { return behaviours_; }
    Behaviour* behaviourAt(size_t index) const {
        return index < behaviours_.size() ? behaviours_[index].get() : nullptr;
    }
    // The first index at or after `from` whose behaviour's class has a trigger hook, or
    // behaviourCount() when none does: a contact is delivered without visiting the rest. Past
    // the first 32 every behaviour counts.
    size_t NextTriggerListener(size_t from) const {
        if (from < kListenerBits) {
            if (const uint32_t rest = triggerListeners_ >> from) return from + static_cast<size_t>(std::countr_zero(rest));
            from = kListenerBits;
        }
        return std::min(from, behaviours_.size());
    }
    size_t behaviourCount() const { return behaviours_.size(); }
    // Hints for a contact's delivery a few contacts ahead, in two stages a contact apart: where
    // the first behaviour with a trigger hook is listed, then that behaviour's first two lines
    // (the hook and what it reads first). Each stage reads only what the one before asked for.
    void PrefetchFirstTriggerListenerEntry() const {
        if (triggerListeners_) Prefetch(behaviours_.data() + std::countr_zero(triggerListeners_));
    }
    void PrefetchFirstTriggerListener() const {
        if (!triggerListeners_) return;
        const size_t first = static_cast<size_t>(std::countr_zero(triggerListeners_));
        const auto* b = reinterpret_cast<const char*>(behaviours_[first].get());
        Prefetch(b);
        Prefetch(b + 64);
    }

    // A new child. A template owns its children; in a scene the scene owns them.
    GameObject& AddChild(std::string name);

    // Calls OnMessage(message) on every enabled behaviour of this object (animation events).
    void SendMessage(Message message);
    // The same by name, for tools and tests: the name is interned on the way.
    void SendMessage(std::string_view name) { SendMessage(Message::Of(name)); }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void RefreshActiveInHierarchy(bool parentActive);
    // The scene took `behaviour` in and knows its hooks.
    void NoteHooks(const Behaviour& behaviour);
    // This object leaves its parent's tree, or its name or place among its siblings changes:
    // every object above it learns so.
    void NoteLeavingTree() const;

    static constexpr size_t kListenerBits = 32;

    // In the order a contact's delivery reads them (behaviours, listeners, handle, tag), then
    // what a tick reads (flags, transform), then the rest: a frame of thousands of units reads
    // a few cache lines of each object, not all of it.
    BehaviourList behaviours_;
    uint32_t triggerListeners_ = 0;  // bit i: behaviour i has a trigger hook
    uint32_t sceneSlot_ = 0;         // place in its scene's object list
    ObjectId id_;
    Tag tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removalDue_ = false;
    bool dying_ = false;  // in the batch the scene is destroying right now
    bool survivesSceneLoad_ = false;
    uint32_t treeVersion_ = 0;
    // The bytes the last copy of this tree took, so the next copy gets one block of that size.
    mutable uint32_t instanceBytes_ = 0;
    Transform transform_{*this};
    std::string name_;
    // A template's children (in a scene the scene owns them); most objects have none.
    std::unique_ptr<std::vector<std::unique_ptr<GameObject>>> templateChildren_;
    Scene* scene_ = nullptr;
};

}  // namespace engine
