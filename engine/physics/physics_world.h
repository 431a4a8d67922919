#pragma once
// The physics world: a Box2D world with no gravity in which every shape is a sensor. Box2D keeps
// the shapes, finds the pairs whose boxes meet and tests them; the few bodies with velocity
// (knock-back) are moved here, as Box2D's solver would move them (see Step in the source).
//
// Simulate runs fixed steps of Time::fixedDeltaTime from an accumulator of scaled time (none
// while the time scale is 0, at most kMaxStepsPerFrame per frame so a stall cannot make the
// next frames ever longer). Around each step:
//   before: transforms go into bodies. A body without a RigidBody follows its transform; a
//           RigidBody takes its transform's position when game code moved it since the last
//           step (walking), and otherwise keeps its own (knock-back in progress);
//   after:  RigidBody positions go back into their transforms, then the trigger events of the
//           step are dispatched (see trigger_pairs.h).
// Box2D is never changed from inside one of its callbacks: the listener only records.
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
    // Wall seconds spent in Simulate so far, trigger hooks included: lets a benchmark tell the
    // physics share of a whole engine frame from the rest.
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
