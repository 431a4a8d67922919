#pragma once
// A scene owns its objects. Objects are kept in creation order, and so are their behaviours,
// which is the order of every per-frame hook.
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
    size_t objectCount() const { return objects_.size(); }
    size_t behaviourCount() const { return behaviours_.size(); }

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

private:
    friend class GameObject;
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    GameObject& InstantiateTree(const GameObject& original, GameObject* parent, const Vec3* position);
    void ActivateNew(GameObject& root);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;
    void DestroyNow(std::vector<GameObject*>& dying);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order
    std::vector<Behaviour*> pendingStart_;
    struct DelayedRemoval {
        ObjectId id;
        double due;
    };
    std::vector<DelayedRemoval> delayed_;
    bool removalPending_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
