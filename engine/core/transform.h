#pragma once
// Position (with drawing depth z), rotation in degrees and scale of a scene object, relative to
// its parent, and the ordered list of its children.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec2 localScale{1, 1};

    // World-space values, composed through the parents.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    GameObject* parent() const { return parent_; }
    // Re-parents keeping the world position unless told otherwise; nullptr makes it a root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // First direct child with this name, or a path "a/b/c" of names below this object.
    GameObject* Find(std::string_view path) const;
    void SetSiblingIndex(size_t index);
    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

}  // namespace engine
