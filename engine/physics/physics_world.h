#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider;
// The Box2D world: fixed steps of scaled time, trigger events, point queries.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    void Simulate(float scaledDeltaTime);
    std::vector<Collider*> OverlapPoint(Vec2 world);
};
}  // namespace engine
