#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/ref_remap.h"
#include "engine/engine.h"
#include "engine/time/time.h"

namespace engine {
namespace {

uint64_t NextCreationOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

// Copies names, tags, flags and transforms of a tree; behaviours are cloned afterwards, once
// every copy exists, so that refs between members of the tree can be redirected.
std::unique_ptr<GameObject> CopyShell(const GameObject& original,
                                      std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->SetTag(original.tag());
    copy->transform().localPosition = original.transform().localPosition;
    copy->transform().localRotation = original.transform().localRotation;
    copy->transform().localScale = original.transform().localScale;
    pairs.emplace_back(&original, copy.get());
    return copy;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    tearingDown_ = true;
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_) all.push_back(o.get());
    DestroyNow(all);
}

void Scene::RegisterBehaviour(Behaviour& b) {
    b.creationOrder_ = NextCreationOrder();
    behaviours_.push_back(&b);
    pendingStart_.push_back(&b);
    GameObject& o = b.gameObject();
    if (!o.activeInHierarchy()) return;
    b.awoken_ = true;
    b.Awake();
    if (b.enabled_ && !b.enabledCalled_ && o.activeInHierarchy()) {
        b.enabledCalled_ = true;
        b.OnEnable();
    }
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& o = *object;
    o.scene_ = this;
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
    }
    objects_.push_back(std::move(object));
    return o;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& o = Adopt(std::make_unique<GameObject>(std::move(name)), parent);
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy() : true;
    return o;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateTree(original, parent, nullptr);
}

GameObject& Scene::InstantiateTree(const GameObject& original, GameObject* parent, const Vec3* position) {
    // 1. Copy the tree's shells in pre-order.
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::vector<std::unique_ptr<GameObject>> owned;
    struct Work {
        const GameObject* original;
        GameObject* copyParent;
    };
    std::vector<Work> stack{{&original, nullptr}};
    std::vector<std::pair<GameObject*, GameObject*>> links;  // child, parent
    while (!stack.empty()) {
        Work w = stack.back();
        stack.pop_back();
        owned.push_back(CopyShell(*w.original, pairs));
        GameObject* copy = owned.back().get();
        copy->activeSelf_ = w.original->activeSelf();
        if (w.copyParent) links.emplace_back(copy, w.copyParent);
        const auto& kids = w.original->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, copy});
    }
    for (auto [child, p] : links) {
        child->transform_.parent_ = p;
        p->transform_.children_.push_back(child);
    }

    // 2. Clone behaviours while refs into the original tree are redirected to the copies.
    {
        std::vector<std::pair<ObjectId, ObjectId>> idPairs;
        idPairs.reserve(pairs.size());
        for (auto [from, to] : pairs) idPairs.emplace_back(from->id(), to->id());
        ref_detail::RemapScope scope(idPairs);
        for (auto [from, to] : pairs)
            for (const auto& b : from->behaviours()) {
                auto clone = b->Clone();
                clone->owner_ = to;
                to->behaviours_.push_back(std::move(clone));
            }
    }

    // 3. Into the scene: the root under its parent, every member owned by the scene.
    GameObject* root = owned.front().get();
    if (parent) {
        root->transform_.parent_ = parent;
        parent->transform_.children_.push_back(root);
    }
    for (auto& o : owned) {
        o->scene_ = this;
        objects_.push_back(std::move(o));
    }
    if (position) root->transform().SetPosition(*position);
    ActivateNew(*root);
    return *root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    // The position holds before Awake runs.
    return InstantiateTree(original, parent, &position);
}

void Scene::ActivateNew(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        const GameObject* p = o->transform().parent();
        o->activeInHierarchy_ = o->activeSelf_ && (p ? p->activeInHierarchy_ : true);
    }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->behaviours_.size(); ++i) RegisterBehaviour(*o->behaviours_[i]);
}

void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (GameObject* c : root.transform().children()) CollectTree(*c, out);
}

void Scene::Destroy(GameObject& object, float delay) {
    if (object.scene_ != this) return;
    if (delay > 0) {
        delayed_.push_back({object.id(), Time::time() + delay});
        return;
    }
    object.removalDue_ = true;
    removalPending_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->removalDue_ && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->removalDue_ && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->removalDue_ && o->tag() == tag) found.push_back(o.get());
    return found;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> r;
    for (const auto& o : objects_)
        if (!o->transform().parent()) r.push_back(o.get());
    return r;
}

void Scene::RunStart() {
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    std::vector<Behaviour*> waiting;  // disabled or inactive: they start once enabled
    for (Behaviour* b : batch) {
        if (b->started_) continue;
        if (b->owner_->removalDue_) continue;
        if (!b->isActiveAndEnabled()) {
            waiting.push_back(b);
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

void Scene::RunUpdate() {
    // Behaviours created during this pass have not started and wait for the next frame.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->enabled_ && b->owner_->activeInHierarchy_) b->Update();
    }
}

void Scene::RunDelayedRemovals(double now) {
    if (delayed_.empty()) return;
    for (auto& d : delayed_) {
        if (d.due > now + 1e-6) continue;
        if (GameObject* o = object_registry::Resolve(d.id); o && o->scene_ == this) {
            o->removalDue_ = true;
            removalPending_ = true;
        }
        d.id = {};
    }
    std::erase_if(delayed_, [](const DelayedRemoval& d) { return !d.id; });
}

void Scene::RunRemoval() {
    if (!removalPending_) return;
    removalPending_ = false;
    std::vector<GameObject*> dying;
    for (const auto& o : objects_)
        if (o->removalDue_) CollectTree(*o, dying);
    // A marked child of a marked parent is collected twice; keep the first.
    std::unordered_set<GameObject*> seen;
    std::erase_if(dying, [&](GameObject* o) { return !seen.insert(o).second; });
    DestroyNow(dying);
}

void Scene::DestroyNow(std::vector<GameObject*>& dying) {
    if (dying.empty()) return;
    for (GameObject* o : dying) {
        o->removalDue_ = true;
        o->dying_ = true;
    }
    // Disable everything first (contact shapes send their exits to partners still alive), then
    // let every behaviour say goodbye, then free.
    for (GameObject* o : dying)
        for (auto& b : o->behaviours_)
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
    for (GameObject* o : dying)
        for (auto& b : o->behaviours_) {
            b->StopAllRoutines();
            b->CancelInvoke();
            if (b->awoken_) b->OnDestroy();
            b->StopAllRoutines();  // OnDestroy may not start new ones that outlive it
        }
    for (GameObject* o : dying) {
        GameObject* p = o->transform().parent();
        if (p && !p->dying_) {
            auto& siblings = p->transform_.children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    }
    // The batch is known by its flag, so removal costs one pass over the lists, not a lookup
    // per behaviour (thousands of units die in a long battle).
    std::erase_if(behaviours_, [](const Behaviour* b) { return b->owner_->dying_; });
    std::erase_if(pendingStart_, [](const Behaviour* b) { return b->owner_->dying_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
    // OnDestroy may have marked others for removal; they go next frame.
    for (const auto& o : objects_)
        if (o->removalDue_) removalPending_ = true;
}

void Scene::MarkSurvivor(GameObject& root) {
    GameObject* top = &root;
    while (top->transform().parent()) top = top->transform().parent();
    top->survivesSceneLoad_ = true;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
    std::vector<GameObject*> members;
    for (const auto& o : objects_)
        if (!o->transform().parent() && o->survivesSceneLoad_ && !o->removalDue_) CollectTree(*o, members);
    std::unordered_set<GameObject*> set(members.begin(), members.end());
    std::unordered_set<const Behaviour*> moving;
    for (GameObject* o : members)
        for (auto& b : o->behaviours_) moving.insert(b.get());
    std::erase_if(behaviours_, [&](Behaviour* b) { return moving.count(b) != 0; });
    std::erase_if(pendingStart_, [&](Behaviour* b) { return moving.count(b) != 0; });
    std::vector<std::unique_ptr<GameObject>> out;
    for (auto& o : objects_)
        if (set.count(o.get())) out.push_back(std::move(o));
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    return out;
}

void Scene::AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors) {
    for (auto& o : survivors) {
        o->scene_ = this;
        for (auto& b : o->behaviours_) {
            behaviours_.push_back(b.get());
            if (!b->started_) pendingStart_.push_back(b.get());
        }
        objects_.push_back(std::move(o));
    }
    std::stable_sort(behaviours_.begin(), behaviours_.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->creationOrder_ < b->creationOrder_; });
}

}  // namespace engine
