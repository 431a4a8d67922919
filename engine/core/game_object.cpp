/*
 * Carries an object from registration to removal, taking in behaviours, switching on and off and
 * growing children. With a scene, new behaviours and children are passed to it; without one, the
 * object keeps its children itself and activation changes only flags. Activity flows down, each
 * object combining its own flag with its parent's result, while tree changes are counted upwards.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : id_(object_registry::Register(this)), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Behaviours go first so that nothing they do on the way out sees a half-gone object.
    behaviours_.clear();
    templateChildren_.reset();
    object_registry::Unregister(id_);
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->owner_ = this;
    Behaviour& b = *behaviour;
    // Listed before the scene registers it, because NoteHooks looks a behaviour up by its place in
    // this list.
    behaviours_.push_back(std::move(behaviour));
    if (scene_) scene_->RegisterBehaviour(b);
}

void GameObject::NoteHooks(const Behaviour& behaviour) {
    if (!(behaviour.hooks() & kHookTriggers)) return;
    // Searches from the back, where a new behaviour sits; index 2 sets the value 4. One past the
    // bits is left unmarked, as NextTriggerListener visits those anyway.
    for (size_t i = std::min(behaviours_.size(), kListenerBits); i-- > 0;)
        if (behaviours_[i].get() == &behaviour) {
            triggerListeners_ |= uint32_t{1} << i;
            return;
        }
}

void GameObject::NoteLeavingTree() const {
    // Starts at the parent: what lies below this object has not changed.
    for (GameObject* p = transform_.parent_; p; p = p->transform_.parent_) ++p->treeVersion_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const GameObject* p = transform_.parent();
    RefreshActiveInHierarchy(p ? p->activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this result alone, so an unchanged one ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) {
        // The size is read each round, as a hook may attach behaviours.
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour& b = *behaviours_[i];
            if (now) {
                if (b.enabled_) scene_->Wake(b);
                if (!b.awoken_) {
                    // Set before the call, so a hook that switches the object again cannot run
                    // Awake twice.
                    b.awoken_ = true;
                    b.Awake();
                }
                // Awake may have changed any of these, so they are read afresh.
                if (b.enabled_ && !b.enabledCalled_ && activeInHierarchy_) {
                    b.enabledCalled_ = true;
                    b.OnEnable();
                }
            } else {
                if (b.enabledCalled_) {
                    b.enabledCalled_ = false;
                    b.OnDisable();
                }
                b.StopAllRoutines();
            }
        }
    }
    // A hook above may have flipped this object again; the children follow what holds now.
    for (GameObject* c : std::vector<GameObject*>(transform_.children()))
        c->RefreshActiveInHierarchy(activeInHierarchy_);
}

GameObject& GameObject::AddChild(std::string name) {
    if (scene_) return scene_->CreateObject(std::move(name), this);
    if (!templateChildren_) templateChildren_ = std::make_unique<std::vector<std::unique_ptr<GameObject>>>();
    templateChildren_->push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& child = *templateChildren_->back();
    child.transform_.parent_ = this;
    transform_.children_.push_back(&child);
    return child;
}

void GameObject::SendMessage(Message message) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        if (b.enabled_) b.OnMessage(message);
    }
}

}  // namespace engine
