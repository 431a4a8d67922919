#pragma once
// A trigger shape on a scene object. Every shape is a trigger: units overlap and report it, they
// never push each other apart. The shape lives in the physics world while the behaviour is
// enabled on an active object; disabling it (or deactivating/destroying the object) ends its
// contacts at once, with an OnTriggerExit to both sides.
//
// Size, offset and radius are in the object's local units: the world shape follows the object's
// lossyScale (a negative scale mirrors the offset) and rotation.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// The outline a collider asks the physics world to build, before the object's scale.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 size{};       // box
    float radius = 0;  // circle
    constexpr bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
    // First, so that what a physics step reads of a shape (the filter bits, the offset and the
    // derived class's outline) lies together at the end of the object, apart from the line the
    // virtual table pointer and the owner sit in.
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint64_t creationIndex_;
    int32_t slot_ = -1;

public:
    ~Collider() override;

    // Broad-phase filter: two shapes meet only when each one's mask has a bit of the other's
    // category. With thousands of units, allies never even form a pair with allies.
    uint16_t categoryBits = 1;
    uint16_t maskBits = 0xFFFF;
    Vec2 offset{};  // centre of the shape from the object's origin, local units

    // The body this shape moves with: the nearest enabled RigidBody on this object or up its
    // parents; null when the shape has a still body of its own (it follows its transform).
    RigidBody* attachedRigidBody() const;

    void OnEnable() final;
    void OnDisable() final;

    virtual ColliderShape localShape() const = 0;
    // Order of creation; point queries report shapes in this order.
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    Collider();
    // A copy carries the designer's fields, never the registration of the original.
    Collider(const Collider& o);
};

}  // namespace engine
