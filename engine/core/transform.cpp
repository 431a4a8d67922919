/*
 * Places objects in world space by walking up the parent chain on each call. Nothing is cached, so
 * a change to a parent shows at once in everything below it. Position on the plane goes through
 * affine matrices, while depth and rotation add up and scale multiplies axis by axis. Re-parenting
 * and reordering edit the parent's child list and notify the owner before the old link is cut.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/affine2d.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

Affine2D Local(const Transform& t) {
    return Affine2D::TRS(t.localPosition.xy(), t.localRotation, t.localScale);
}

// The parent's matrix stands on the left, so a point goes through the local transform first and
// then outward to the root.
Affine2D World(const Transform& t) {
    const GameObject* p = t.parent();
    return p ? World(p->transform()) * Local(t) : Local(t);
}

}  // namespace

Vec3 Transform::position() const {
    const GameObject* p = parent_;
    if (!p) return localPosition;
    const Vec2 xy = World(p->transform()).Apply(localPosition.xy());
    // Depth only adds up: a parent's rotation or scale leaves it alone.
    return {xy, p->transform().position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec2 xy = World(parent_->transform()).Inverse().Apply(world.xy());
    localPosition = {xy, world.z - parent_->transform().position().z};
}

float Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->transform().rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    if (!parent_) return localScale;
    const Vec2 s = parent_->transform().lossyScale();
    return {s.x * localScale.x, s.y * localScale.y};
}

Vec2 Transform::TransformPoint(Vec2 local) const { return World(*this).Apply(local); }
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return World(*this).Inverse().Apply(world); }

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == owner_) return;
    // Read before parent_ changes, because all three are composed through the old parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    if (parent_) {
        owner_->NoteLeavingTree();
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec2 ps = parent_ ? parent_->transform().lossyScale() : Vec2{1, 1};
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. An axis the parent
        // flattens to 0 gets 0 rather than a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    // A root has no parent to switch it off, so it counts as being under an active one.
    owner_->RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy() : true);
}

GameObject* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash, substr takes the whole rest, which makes this the last name. An empty
        // path, or one ending in a slash, finds nothing.
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = &next->transform();
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    owner_->NoteLeavingTree();
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    // The index is clamped after the removal: among three children, 5 becomes 2 and puts the
    // object last.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), owner_);
}

}  // namespace engine
