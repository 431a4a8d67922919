#pragma once
// A moving body for a unit: dynamic, fixed rotation, no gravity. Walking sets the Transform
// position directly every frame and the body follows it; knock-back is an impulse that the
// physics steps integrate and write back into the Transform, slowed by linearDamping.
//
// Colliders on this object and on its children (down to the next RigidBody) move with it.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

class RigidBody : public BehaviourOf<RigidBody> {
public:
    // A step damps a velocity v by 1 / (1 + h * d) before it moves the body, so the whole slide
    // of an impulse J on mass m sums to (J / m) / d. With d = 10 an impulse of 5 on a mass of 1 carries a unit
    // half a world unit, about 99% of it within half a second.
    static constexpr float kDefaultLinearDamping = 10.0f;

    float linearDamping = kDefaultLinearDamping;
    float mass = 1;  // values that are not positive count as 1

    RigidBody() = default;
    RigidBody(const RigidBody& o);
    ~RigidBody() override;

    // Changes the velocity by impulse / mass at once. Ignored while the body is not in the world
    // (disabled or inactive).
    void AddImpulse(Vec2 impulse);
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int32_t slot_ = -1;
};

}  // namespace engine
