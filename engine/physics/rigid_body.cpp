/*
 * Forwards each call to the physics world that holds the body; world_, which only PhysicsWorld
 * sets, is null outside it, and then impulses and velocities are dropped and velocity() reads
 * zero.
 */
#include "engine/physics/rigid_body.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A copy starts at rest and outside the world; OnEnable puts it in.
RigidBody::RigidBody(const RigidBody& o)
    : BehaviourOf<RigidBody>(o), linearDamping(o.linearDamping), mass(o.mass) {}

RigidBody::~RigidBody() {
    // Still set only if the body was never taken out, as when OnDisable did not run.
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (world_) world_->AddImpulse(*this, impulse);
}

Vec2 RigidBody::velocity() const { return world_ ? world_->Velocity(*this) : Vec2{}; }

void RigidBody::SetVelocity(Vec2 velocity) {
    if (world_) world_->SetVelocity(*this, velocity);
}

void RigidBody::OnEnable() {
    // With no engine the body stays out of any world.
    if (Engine::exists()) Engine::current().physics().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
