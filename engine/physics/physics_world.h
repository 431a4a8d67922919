#pragma once
// The physics world: trigger shapes on bodies with no gravity. Shapes never push each other; the
// world finds the pairs whose boxes meet, tests whether their shapes touch and reports the
// changes, and moves the few bodies with velocity (knock-back).
//
// Simulate runs fixed steps of Time::fixedDeltaTime from an accumulator of scaled time (none
// while the time scale is 0, at most kMaxStepsPerFrame per frame so a stall cannot make the
// next frames ever longer). Around each step:
//   before: transforms go into bodies. A body without a RigidBody follows its transform; a
//           RigidBody takes its transform's position when game code moved it since the last
//           step (walking), and otherwise keeps its own (knock-back in progress);
//   after:  RigidBody positions go back into their transforms, then the trigger events of the
//           step are dispatched (see trigger_pairs.h).
// A step only records which pairs began or stopped touching; hooks run after it, so game code
// never changes the world while a step walks it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld {
public:
    static constexpr int kMaxStepsPerFrame = 8;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Simulate(float scaledDeltaTime);
    // Every enabled shape under the point, in the order the colliders were created.
    std::vector<Collider*> OverlapPoint(Vec2 world);

    // Counters for tests and benchmarks.
    uint64_t stepCount() const;
    size_t colliderCount() const;
    size_t touchingPairCount() const;
    // Wall seconds spent in Simulate since SetTimed(true), trigger hooks included: lets a
    // benchmark tell the physics share of a whole engine frame from the rest. Off unless asked:
    // in the browser each clock read is a call out to the page.
    void SetTimed(bool timed);
    double simulateSeconds() const;

private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;

    void AddCollider(Collider& collider);
    // `notify` is false only from a destructor that ran without OnDisable: then nobody is
    // told, as the object is half gone.
    void RemoveCollider(Collider& collider, bool notify);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    RigidBody* AttachedBody(const Collider& collider) const;
    void AddImpulse(RigidBody& body, Vec2 impulse);
    Vec2 Velocity(const RigidBody& body) const;
    void SetVelocity(RigidBody& body, Vec2 velocity);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
