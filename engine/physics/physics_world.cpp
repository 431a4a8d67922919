/*
 * Answers point queries from the state in Impl and cuts the links of colliders and bodies when the
 * world goes. A query syncs the scene first, then narrows in two stages: the grid gives slots
 * whose fat boxes meet a tiny box at the point, and the outline test drops those the point misses.
 * The counters read stored values without syncing.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/debug_check.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto& s : impl_->shapes)
        if (s.collider) {
            // With world_ null, OnDisable and the collider's destructor skip RemoveCollider.
            s.collider->world_ = nullptr;
            s.collider->slot_ = -1;
        }
    for (auto& b : impl_->bodies)
        if (b.rigidBody) {
            b.rigidBody->world_ = nullptr;
            b.rigidBody->slot_ = -1;
        }
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 world) {
    std::vector<Collider*> result;
    if (!LANEBOUND_CHECK(Finite(world), "a point query is not finite")) return result;
    Impl& w = *impl_;
    // Between steps (or while paused) objects may have moved or appeared: look at them as they are.
    w.Sync(this);
    std::vector<int32_t> found;
    const BoundingBox box{world - Vec2{kMinExtent, kMinExtent}, world + Vec2{kMinExtent, kMinExtent}};
    w.broadPhase.Query(box, [&found](int32_t slot) { found.push_back(slot); });
    for (int32_t slot : found) {
        const Impl::ShapeState& st = w.StateOf(slot);
        // Fat boxes reach at least kFatBoxMargin past the shape, so a hit there proves nothing
        // yet.
        if (!ContainsPoint(st.shape, w.facings[static_cast<size_t>(slot)], st.pose, world)) continue;
        result.push_back(w.shapes[static_cast<size_t>(slot)].collider);
    }
    // Hits come in grid order, and freed slots are reused, so neither gives creation order.
    std::sort(result.begin(), result.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
size_t PhysicsWorld::colliderCount() const { return impl_->liveShapes; }
size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.touchingCount(); }
void PhysicsWorld::SetTimed(bool timed) { impl_->timed = timed; }
double PhysicsWorld::simulateSeconds() const { return impl_->simulateSeconds; }

}  // namespace engine
