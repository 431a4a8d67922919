#pragma once
// An axis-aligned (in the object's frame) rectangular trigger shape.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public BehaviourOf<BoxCollider, Collider> {
public:
    Vec2 size{1, 1};  // full width and height, local units

    ColliderShape localShape() const override { return {ColliderShape::Kind::Box, size, 0}; }
};

}  // namespace engine
