#pragma once
// A round trigger shape. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public BehaviourOf<CircleCollider, Collider> {
public:
    float radius = 0.5f;  // local units

    ColliderShape localShape() const override { return {ColliderShape::Kind::Circle, {}, radius}; }
};

}  // namespace engine
