#include "engine/physics/collider.h"

#include "engine/core/debug_check.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
uint64_t NextCreationIndex() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Collider::Collider() : creationIndex_(NextCreationIndex()) {}

Collider::Collider(const Collider& o)
    : Behaviour(o),
      creationIndex_(NextCreationIndex()),
      categoryBits(o.categoryBits),
      maskBits(o.maskBits),
      offset(o.offset) {}

Collider::~Collider() {
    // Normally OnDisable has taken the shape out already; this is the last line of defence so
    // the world never keeps a pointer to freed memory.
    if (world_) world_->RemoveCollider(*this, false);
}

RigidBody* Collider::attachedRigidBody() const {
    if (world_) return world_->AttachedBody(*this);
    if (!Engine::exists()) return nullptr;
    return Engine::current().physics().AttachedBody(*this);
}

void Collider::OnEnable() {
    if (!LANEBOUND_CHECK(Engine::exists(), "a collider was enabled with no engine running")) return;
    Engine::current().physics().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this, true);
}

}  // namespace engine
