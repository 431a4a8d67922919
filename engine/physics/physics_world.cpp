#include "engine/physics/physics_world.h"

namespace engine {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Simulate(float) {}
std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2) { return {}; }
}  // namespace engine
