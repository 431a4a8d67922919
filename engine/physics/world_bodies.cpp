// The world's bodies: where each RigidBody is (walking moves its transform, the body follows),
// how velocity (knock-back) moves it and writes it back, and the still bodies of shapes that
// have no RigidBody, which follow their transforms.
#include <cmath>
#include <vector>

#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/fat_box.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

// A mass that is not positive counts as 1 (as RigidBody documents); one that is not a number is a
// fault of the game code.
float SafeMass(float m) {
    if (!LANEBOUND_CHECK(std::isfinite(m), "a rigid body's mass is not a finite number")) return 1.0f;
    return m > 0 ? m : 1.0f;
}
float SafeDamping(float d) { return std::isfinite(d) && d >= 0 ? d : RigidBody::kDefaultLinearDamping; }

}  // namespace

int32_t PhysicsWorld::Impl::FindBodySlot(const Collider& c, const PhysicsWorld* owner) {
    for (const GameObject* o = &c.gameObject(); o; o = o->transform().parent())
        for (const auto& b : o->behaviours())
            if (auto* rb = dynamic_cast<RigidBody*>(b.get()); rb && rb->world_ == owner && rb->slot_ >= 0)
                return rb->slot_;
    return -1;
}

void PhysicsWorld::Impl::ApplyMass(Body& b) {
    b.mass = SafeMass(b.rigidBody->mass);
    b.invMass = 1.0f / b.mass;
}

// The RigidBody's mass and damping count only for a body with velocity (and for an
// impulse, which brings them up to date itself): a still body's step does not read them.
void PhysicsWorld::Impl::SyncBodySettings(Body& b) {
    if (SafeMass(b.rigidBody->mass) != b.mass) ApplyMass(b);
    b.damping = SafeDamping(b.rigidBody->linearDamping);
}

// Puts a body somewhere else, its shapes' boxes told the way it went (see fat_box.h).
void PhysicsWorld::Impl::TeleportBody(Body& b, Vec2 p, float degrees) {
    const Pose to{p, degrees == b.angle ? b.pose.rotation : Rotation::Degrees(degrees)};
    const Vec2 hint = HintFor(b.pose.position, p);
    for (int32_t slot = b.firstShape; slot >= 0; slot = shapes[static_cast<size_t>(slot)].nextOnBody)
        if (StateOf(slot).filed) MoveShape(slot, to, hint);
    b.pose = to;
    b.angle = degrees;
}

void PhysicsWorld::Impl::PushBody(Body& b) {
    if (b.moving) SyncBodySettings(b);
    const Transform& t = *b.transform;
    const Vec2 p = t.position().xy();
    const float r = t.rotation();
    const bool placed = LANEBOUND_CHECK(Finite(p) && std::isfinite(r), "a rigid body's transform is not finite");
    if (!placed || (p == b.syncedPosition && r == b.syncedRotation)) {
        // Kept where it was.
        if (b.atRest) Sleep(b);
        return;
    }
    Wake(b);
    TeleportBody(b, p, r);  // the velocity is kept
    b.syncedPosition = p;
    b.syncedRotation = r;
    b.bodyPosition = p;
}

// The step moves a body given velocity: with no gravity, no forces and nothing to push
// between trigger shapes, its velocity is damped, kept under kMaxStepTravel a step and added
// to its position. The position goes back into the transform.
void PhysicsWorld::Impl::PullBody(Body& b, float h) {
    const bool keepAwake = b.awakeStep;
    b.awakeStep = false;
    b.atRest = !keepAwake && !b.moving;
    if (!b.moving) return;
    Vec2 v = b.velocity * (1.0f / (1.0f + h * b.damping));
    if (const Vec2 move = v * h; Dot(move, move) > kMaxStepTravelSquared) v = v * (kMaxStepTravel / move.Length());
    b.velocity = v;
    b.moving = v.x != 0 || v.y != 0;
    b.atRest = !keepAwake && !b.moving;
    const Vec2 p = b.pose.position + v * h;
    if (p == b.bodyPosition) return;
    TeleportBody(b, p, b.angle);
    b.bodyPosition = p;
    Transform& t = *b.transform;
    t.SetPosition({p, t.position().z});
    b.syncedPosition = t.position().xy();
}

void PhysicsWorld::Impl::PushOwnBody(Shape& s, int32_t slot) {
    const Transform& t = s.trigger.object->transform();
    const Vec2 p = t.position().xy();
    const float r = t.rotation();
    if (!LANEBOUND_CHECK(Finite(p) && std::isfinite(r), "a collider's transform is not finite")) return;
    if (p == s.syncedPosition && r == s.syncedRotation) return;
    const ShapeState& st = StateOf(slot);
    const Pose to{p, r == s.ownAngle ? st.pose.rotation : Rotation::Degrees(r)};
    MoveShape(slot, to, HintFor(st.pose.position, to.position));
    s.ownAngle = r;
    s.syncedPosition = p;
    s.syncedRotation = r;
}

void PhysicsWorld::AddBody(RigidBody& rigidBody) {
    Impl& w = *impl_;
    if (rigidBody.world_) return;
    int32_t slot;
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = static_cast<int32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::Body& b = w.bodies[static_cast<size_t>(slot)];
    b = Impl::Body{};
    b.rigidBody = &rigidBody;
    b.transform = &rigidBody.transform();
    const Transform& t = *b.transform;
    const Vec2 p = t.position().xy();
    const float r = t.rotation();
    LANEBOUND_ASSERT(Finite(p) && std::isfinite(r), "a rigid body's transform is not finite");
    b.syncedPosition = b.bodyPosition = Finite(p) ? p : Vec2{};
    b.syncedRotation = std::isfinite(r) ? r : 0.0f;
    b.angle = b.syncedRotation;
    b.pose = {b.syncedPosition, Rotation::Degrees(b.angle)};
    b.damping = SafeDamping(rigidBody.linearDamping);
    w.ApplyMass(b);
    rigidBody.world_ = this;
    rigidBody.slot_ = slot;
    // Colliders below may have been moving with a body further up, or with none.
    std::vector<Collider*> below;
    rigidBody.gameObject().GetComponentsInChildren(below);
    for (Collider* c : below)
        if (c->world_ == this && c->slot_ >= 0) w.NeedsAttach(c->slot_);
}

void PhysicsWorld::RemoveBody(RigidBody& rigidBody) {
    Impl& w = *impl_;
    if (rigidBody.world_ != this || rigidBody.slot_ < 0) return;
    const int32_t slot = rigidBody.slot_;
    Impl::Body& b = w.bodies[static_cast<size_t>(slot)];
    // Its shapes find their next body at the next step; their pairs carry on unless that
    // step finds them apart.
    for (int32_t shape = b.firstShape; shape >= 0;) {
        const int32_t on = shape;
        Impl::Shape& s = w.shapes[static_cast<size_t>(on)];
        w.LeaveBroadPhase(on);
        shape = s.nextOnBody;
        s.nextOnBody = -1;
        s.bodySlot = -1;
        w.NeedsAttach(on);
        w.StateOf(on).body = -1;
    }
    w.pairs.NoteRemoval();
    b = Impl::Body{};
    w.freeBodies.push_back(slot);
    rigidBody.world_ = nullptr;
    rigidBody.slot_ = -1;
}

RigidBody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    const Impl& w = *impl_;
    if (collider.world_ == this && collider.slot_ >= 0) {
        const Impl::Shape& s = w.shapes[static_cast<size_t>(collider.slot_)];
        if (!s.needsAttach)
            return s.bodySlot >= 0 ? w.bodies[static_cast<size_t>(s.bodySlot)].rigidBody : nullptr;
    }
    const int32_t slot = Impl::FindBodySlot(collider, this);
    return slot >= 0 ? w.bodies[static_cast<size_t>(slot)].rigidBody : nullptr;
}

void PhysicsWorld::AddImpulse(RigidBody& rigidBody, Vec2 impulse) {
    if (rigidBody.world_ != this || !Finite(impulse)) return;
    Impl::Body& b = impl_->bodies[static_cast<size_t>(rigidBody.slot_)];
    impl_->SyncBodySettings(b);
    impl_->Wake(b);
    b.moving = true;
    b.velocity = b.velocity + impulse * b.invMass;
}

Vec2 PhysicsWorld::Velocity(const RigidBody& rigidBody) const {
    if (rigidBody.world_ != this) return {};
    return impl_->bodies[static_cast<size_t>(rigidBody.slot_)].velocity;
}

void PhysicsWorld::SetVelocity(RigidBody& rigidBody, Vec2 velocity) {
    if (rigidBody.world_ != this || !Finite(velocity)) return;
    Impl::Body& b = impl_->bodies[static_cast<size_t>(rigidBody.slot_)];
    impl_->Wake(b);
    b.moving = true;
    b.velocity = velocity;
}

}  // namespace engine
