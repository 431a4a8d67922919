/*
 * Passes a RigidBody's calls on to the physics world holding it; AddBody sets world_ and
 * RemoveBody clears it, and while it is null, velocity reads as zero and changes are dropped.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/debug_check.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A copy starts at rest and outside the world; OnEnable puts it in.
RigidBody::RigidBody(const RigidBody& o)
    : BehaviourOf<RigidBody>(o), linearDamping(o.linearDamping), mass(o.mass) {}

RigidBody::~RigidBody() {
    // Already null if OnDisable ran; otherwise the world's slot would keep pointing at a destroyed
    // body.
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (!LANEBOUND_CHECK(std::isfinite(impulse.x) && std::isfinite(impulse.y), "an impulse is not finite")) return;
    // The world rereads mass here, so an impulse of 5 on a mass just set to 2 adds 2.5.
    if (world_) world_->AddImpulse(*this, impulse);
}

Vec2 RigidBody::velocity() const { return world_ ? world_->Velocity(*this) : Vec2{}; }

void RigidBody::SetVelocity(Vec2 velocity) {
    if (!LANEBOUND_CHECK(std::isfinite(velocity.x) && std::isfinite(velocity.y), "a velocity is not finite")) return;
    if (world_) world_->SetVelocity(*this, velocity);
}

void RigidBody::OnEnable() {
    if (!LANEBOUND_CHECK(Engine::exists(), "a rigid body was enabled with no engine running")) return;
    Engine::current().physics().AddBody(*this);
}

void RigidBody::OnDisable() {
    // The world resets the slot, so velocity does not survive disabling and enabling again.
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
