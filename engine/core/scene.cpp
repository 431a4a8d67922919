#include "engine/core/scene.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "engine/core/copy_check.h"
#include "engine/core/prefetch.h"
#include "engine/core/ref_remap.h"
#include "engine/engine.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Orders the delayed removals into a heap with the soonest on top.
constexpr auto LaterDue = [](const auto& a, const auto& b) { return a.due > b.due; };

uint64_t NextCreationOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

// Copies names, tags, flags and transforms of a tree; behaviours are cloned afterwards, once
// every copy exists, so that refs between members of the tree can be redirected.
std::unique_ptr<GameObject> CopyShell(const GameObject& original,
                                      std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->SetTag(original.tagHandle());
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
    for (auto& o : objects_)
        if (o) all.push_back(o.get());
    DestroyNow(all);
}

void Scene::RegisterBehaviour(Behaviour& b) {
    // Taken in already: added by an Awake of the tree that Instantiate is taking in right now.
    if (b.creationOrder_ != 0) return;
    b.creationOrder_ = NextCreationOrder();
    b.hooks_ = b.OverriddenHooks();
    b.owner_->NoteHooks(b);
    ++behaviourCount_;
    if ((b.hooks_ & kHookUpdate) && !b.updatesEnded_) AddUpdater(b);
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
    o.sceneSlot_ = static_cast<uint32_t>(objects_.size());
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
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::vector<std::unique_ptr<GameObject>> owned;
    // The copies are made one after another out of one block (behaviours that Awake adds later
    // come from the general heap).
    std::optional<InstanceArena::Scope> arena(std::in_place, original.instanceBytes_);
    // 1. Copy the tree's shells in pre-order.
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
        for (auto [from, to] : pairs) {
            to->behaviours_.reserve(from->behaviours().size());
            for (const auto& b : from->behaviours()) {
                auto clone = b->Clone();
                clone->owner_ = to;
                to->behaviours_.push_back(std::move(clone));
            }
        }
    }
    CheckCopies(pairs);
    original.instanceBytes_ = static_cast<uint32_t>(std::min<size_t>(arena->measured(), UINT32_MAX));
    arena.reset();

    // 3. Into the scene: the root under its parent, every member owned by the scene.
    GameObject* root = owned.front().get();
    if (parent) {
        root->transform_.parent_ = parent;
        parent->transform_.children_.push_back(root);
    }
    for (auto& o : owned) {
        o->scene_ = this;
        o->sceneSlot_ = static_cast<uint32_t>(objects_.size());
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
        std::push_heap(delayed_.begin(), delayed_.end(), LaterDue);
        return;
    }
    MarkForRemoval(object);
}

void Scene::MarkForRemoval(GameObject& object) {
    // Already marked, or in the batch being destroyed right now.
    if (object.removalDue_) return;
    object.removalDue_ = true;
    removals_.push_back(&object);
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->removalDue_ && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view name) const {
    const Tag tag = Tag::Of(name);
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->removalDue_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view name) const {
    const Tag tag = Tag::Of(name);
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy_ && !o->removalDue_ && o->tag_ == tag) found.push_back(o.get());
    return found;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> r;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) r.push_back(o.get());
    return r;
}

void Scene::RunStart() {
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    startBatch_ = &batch;
    // Indexed afresh each time: Wake may insert into the batch ahead of us.
    for (startAt_ = 0; startAt_ < batch.size(); ++startAt_) {
        Behaviour* b = batch[startAt_];
        if (b->started_) continue;
        if (b->owner_->removalDue_) continue;
        if (!b->isActiveAndEnabled()) {
            b->dormant_ = true;  // starts once enabled
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    startBatch_ = nullptr;
}

void Scene::Wake(Behaviour& b) {
    if (!b.dormant_) return;
    b.dormant_ = false;
    const auto before = [](uint64_t order, const Behaviour* x) { return order < x->creationOrder_; };
    // A pass that has not reached this behaviour's place yet would have met it there.
    if (startBatch_ && startAt_ < startBatch_->size() && b.creationOrder_ > (*startBatch_)[startAt_]->creationOrder_) {
        auto& batch = *startBatch_;
        batch.insert(std::upper_bound(batch.begin() + static_cast<std::ptrdiff_t>(startAt_) + 1, batch.end(),
                                      b.creationOrder_, before),
                     &b);
        return;
    }
    pendingStart_.insert(std::upper_bound(pendingStart_.begin(), pendingStart_.end(), b.creationOrder_, before), &b);
}

void Scene::RunUpdate() {
    // Behaviours created during this pass have not started and wait for the next frame.
    // Every behaviour is somewhere in the heap, its object elsewhere again: a miss costs more
    // than a tick, so ask for each well ahead, each stage reading only what the one before asked
    // for: the behaviour, then the line of its object with the active flag and the transform,
    // and whatever its class says its tick will read.
    constexpr size_t kBehaviourAhead = 8, kObjectAhead = 4;
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        if constexpr (kPrefetchHints) {
            if (i + kBehaviourAhead < n)
                if (const Updater& ahead = updaters_[i + kBehaviourAhead]; ahead.behaviour && !ahead.suspended) {
                    Prefetch(ahead.behaviour);
                    Prefetch(reinterpret_cast<const char*>(ahead.behaviour) + 64);
                }
            if (i + kObjectAhead < n)
                if (const Updater& ahead = updaters_[i + kObjectAhead]; ahead.behaviour && !ahead.suspended) {
                    const GameObject* o = ahead.behaviour->owner_;
                    Prefetch(&o->activeInHierarchy_);
                    Prefetch(&o->transform_.localPosition);
                    ahead.behaviour->PrefetchUpdate();
                }
        }
        const Updater& u = updaters_[i];
        if (u.suspended) continue;
        Behaviour* b = u.behaviour;
        if (b && b->started_ && b->enabled_ && b->owner_->activeInHierarchy_) b->Update();
    }
}

void Scene::AddUpdater(Behaviour& b) { updaters_.push_back({&b, b.creationOrder_, b.updatesSuspended_ ? 1u : 0u}); }

Scene::Updater* Scene::FindUpdater(const Behaviour& b) {
    if (!(b.hooks_ & kHookUpdate)) return nullptr;
    auto at = std::lower_bound(updaters_.begin(), updaters_.end(), b.creationOrder_,
                               [](const Updater& u, uint64_t order) { return u.creationOrder < order; });
    return at == updaters_.end() || at->behaviour != &b ? nullptr : &*at;
}

void Scene::RemoveUpdater(Behaviour& b) {
    Updater* at = FindUpdater(b);
    if (!at) return;
    at->behaviour = nullptr;
    ++updaterHoles_;
}

void Scene::SetUpdaterSuspended(Behaviour& b, bool suspended) {
    if (Updater* at = FindUpdater(b)) at->suspended = suspended ? 1 : 0;
}

void Scene::CompactUpdaters() {
    std::erase_if(updaters_, [](const Updater& u) { return !u.behaviour; });
    updaterHoles_ = 0;
}

void Scene::RunDelayedRemovals(double now) {
    // Which ones are due is all that matters: the removal step orders what it removes itself.
    while (!delayed_.empty() && delayed_.front().due <= now + 1e-6) {
        std::pop_heap(delayed_.begin(), delayed_.end(), LaterDue);
        const ObjectId id = delayed_.back().id;
        delayed_.pop_back();
        if (GameObject* o = object_registry::Resolve(id); o && o->scene_ == this) MarkForRemoval(*o);
    }
}

void Scene::RunRemoval() {
    if (removals_.empty()) return;
    // Objects marked from here on (by OnDisable or OnDestroy below) go next frame.
    std::vector<GameObject*> marked;
    marked.swap(removals_);
    // In the order of the object list, each with its tree; a marked child of a marked parent
    // is taken with the first tree that holds it.
    std::sort(marked.begin(), marked.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneSlot_ < b->sceneSlot_; });
    std::vector<GameObject*> dying;
    for (GameObject* o : marked) CollectTreeOnce(*o, dying);
    DestroyNow(dying);
}

void Scene::CollectTreeOnce(GameObject& root, std::vector<GameObject*>& out) {
    if (root.dying_) return;  // taken with an earlier tree, and so is everything below it
    root.dying_ = true;
    out.push_back(&root);
    for (GameObject* c : root.transform().children()) CollectTreeOnce(*c, out);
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
        o->NoteLeavingTree();
        GameObject* p = o->transform().parent();
        if (p && !p->dying_) {
            auto& siblings = p->transform_.children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    }
    // Every list the batch is in gets a hole, so removal costs what the batch holds, not a
    // pass over every behaviour (thousands of units die in a long battle). The behaviours still
    // to start are few, and known by their object's flag.
    for (GameObject* o : dying)
        for (auto& b : o->behaviours_) {
            RemoveUpdater(*b);
            if (b->creationOrder_ != 0) --behaviourCount_;
        }
    std::erase_if(pendingStart_, [](const Behaviour* b) { return b->owner_->dying_; });
    // Freed in the order of the object list, each leaving a hole.
    std::sort(dying.begin(), dying.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneSlot_ < b->sceneSlot_; });
    for (GameObject* o : dying) {
        objects_[o->sceneSlot_].reset();
        ++objectHoles_;
    }
    if (objectHoles_ > 64 && objectHoles_ * 2 > objects_.size()) CompactObjects();
    if (updaterHoles_ > 64 && updaterHoles_ * 2 > updaters_.size()) CompactUpdaters();
}

void Scene::CompactObjects() {
    size_t out = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        o->sceneSlot_ = static_cast<uint32_t>(out);
        objects_[out++] = std::move(o);
    }
    objects_.resize(out);
    objectHoles_ = 0;
}

void Scene::MarkSurvivor(GameObject& root) {
    GameObject* top = &root;
    while (top->transform().parent()) top = top->transform().parent();
    top->survivesSceneLoad_ = true;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
    std::vector<GameObject*> members;
    for (const auto& o : objects_)
        if (o && !o->transform().parent() && o->survivesSceneLoad_ && !o->removalDue_) CollectTree(*o, members);
    std::unordered_set<GameObject*> set(members.begin(), members.end());
    std::unordered_set<const Behaviour*> moving;
    for (GameObject* o : members)
        for (auto& b : o->behaviours_) moving.insert(b.get());
    for (GameObject* o : members)
        for (auto& b : o->behaviours_) {
            RemoveUpdater(*b);
            if (b->creationOrder_ != 0) --behaviourCount_;
        }
    CompactUpdaters();
    std::erase_if(pendingStart_, [&](Behaviour* b) { return moving.count(b) != 0; });
    std::erase_if(removals_, [&](GameObject* o) { return set.count(o) != 0; });
    std::vector<std::unique_ptr<GameObject>> out;
    for (auto& o : objects_)
        if (o && set.count(o.get())) {
            out.push_back(std::move(o));
            ++objectHoles_;
        }
    CompactObjects();
    return out;
}

void Scene::AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors) {
    for (auto& o : survivors) {
        o->scene_ = this;
        for (auto& b : o->behaviours_) {
            ++behaviourCount_;
            if ((b->hooks_ & kHookUpdate) && !b->updatesEnded_) AddUpdater(*b);
            b->dormant_ = false;
            if (!b->started_) pendingStart_.push_back(b.get());
        }
        // A member marked for removal in the old scene is removed in this one.
        if (o->removalDue_) removals_.push_back(o.get());
        o->sceneSlot_ = static_cast<uint32_t>(objects_.size());
        objects_.push_back(std::move(o));
    }
    CompactUpdaters();
    std::stable_sort(updaters_.begin(), updaters_.end(),
                     [](const Updater& a, const Updater& b) { return a.creationOrder < b.creationOrder; });
}

}  // namespace engine
