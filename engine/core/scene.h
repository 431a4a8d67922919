#pragma once
// A scene owns its objects. Objects are kept in creation order, and so are their behaviours,
// which is the order of every per-frame hook.
//
// With thousands of units nothing here may visit every object or behaviour each frame: the
// objects due for removal wait in a list of their own, and a removed object leaves a hole in
// the object list that is swept out once holes make up half of it. Update goes only to the
// behaviours whose class has one (see BehaviourHook) and that have not ended their updates
// (Behaviour::EndUpdates), kept in a list of their own; a behaviour that cannot start yet
// (disabled, or on an inactive object) leaves the first-tick list until it can.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new empty object, active, under `parent` (a root when null).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template or of a live object, each behaviour with its current field values.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);
    // Marks the object (and its children) for removal at the end of this frame, or `delay`
    // seconds of scaled game time later.
    void Destroy(GameObject& object, float delay = 0);

    GameObject* Find(std::string_view name) const;  // first active object with this name
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size() - objectHoles_; }
    size_t behaviourCount() const { return behaviourCount_; }

    // Frame steps, run by the engine in the order of the frame contract.
    void RunStart();
    void RunUpdate();
    void RunDelayedRemovals(double now);
    void RunRemoval();

    // Scene loads: survivors move to the next scene; the rest are destroyed with the scene.
    std::vector<std::unique_ptr<GameObject>> TakeSurvivors();
    void AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors);
    void MarkSurvivor(GameObject& root);

    // Engine-internal: a behaviour added to a live object of this scene.
    void RegisterBehaviour(Behaviour& behaviour);
    // Engine-internal: `behaviour` may have become active and enabled; if it is waiting for
    // that to start, it starts at the next first-tick pass (or later in the one running, when
    // that pass has not yet reached its place in creation order).
    void Wake(Behaviour& behaviour);
    // Engine-internal: `behaviour` gets no more Update calls (Behaviour::EndUpdates).
    void RemoveUpdater(Behaviour& behaviour);
    // Engine-internal: the tick pass passes over `behaviour`, or no longer does
    // (Behaviour::SuspendUpdates).
    void SetUpdaterSuspended(Behaviour& behaviour, bool suspended);

private:
    friend class GameObject;
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    GameObject& InstantiateTree(const GameObject& original, GameObject* parent, const Vec3* position);
    void ActivateNew(GameObject& root);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;
    static void CollectTreeOnce(GameObject& root, std::vector<GameObject*>& out);
    void DestroyNow(std::vector<GameObject*>& dying);
    void MarkForRemoval(GameObject& object);
    void CompactObjects();
    void AddUpdater(Behaviour& behaviour);
    void CompactUpdaters();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null: a removed one
    size_t objectHoles_ = 0;
    size_t behaviourCount_ = 0;
    // The behaviours whose class has an Update, in creation order (a removed one is found by
    // its order and leaves a null). A suspended one is marked here, so the pass need not read
    // the behaviour to pass over it.
    struct Updater {
        Behaviour* behaviour;
        uint64_t creationOrder : 63;  // a count of behaviours made: never near 2^63
        uint64_t suspended : 1;       // in the same word: the pass reads 16 bytes an entry
    };
    Updater* FindUpdater(const Behaviour& behaviour);
    std::vector<Updater> updaters_;
    size_t updaterHoles_ = 0;
    std::vector<Behaviour*> pendingStart_;  // creation order
    // The first-tick pass under way and how far it has come.
    std::vector<Behaviour*>* startBatch_ = nullptr;
    size_t startAt_ = 0;
    struct DelayedRemoval {
        ObjectId id;
        double due;
    };
    // A heap, soonest first: a frame looks only at the removals that are due (thousands of
    // units and projectiles wait out their last seconds).
    std::vector<DelayedRemoval> delayed_;
    // Marked for removal, not yet removed, in the order they were marked.
    std::vector<GameObject*> removals_;
    bool tearingDown_ = false;
};

}  // namespace engine
