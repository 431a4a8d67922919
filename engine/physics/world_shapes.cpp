// The world's shapes: a collider's entry, attached to the body it moves with, its outline built
// from the collider's size, offset and scale and its place on that body, and filed in the
// broad-phase.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/fat_box.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

// A size or radius of nothing makes a speck; a negative one or one that is not a number is a
// fault of the game code (Extent makes a speck or the magnitude of it).
bool SizedRight(const ColliderShape& s) {
    const auto ok = [](float v) { return std::isfinite(v) && v >= 0; };
    return s.kind == ColliderShape::Kind::Box ? ok(s.size.x) && ok(s.size.y) : ok(s.radius);
}

ShapeClass ClassOf(const Collider& c) {
    if (typeid(c) == typeid(BoxCollider)) return ShapeClass::Box;
    if (typeid(c) == typeid(CircleCollider)) return ShapeClass::Circle;
    return ShapeClass::Other;
}

ColliderShape OutlineOf(const Collider& c, ShapeClass k) {
    switch (k) {
        case ShapeClass::Box: return static_cast<const BoxCollider&>(c).BoxCollider::localShape();
        case ShapeClass::Circle: return static_cast<const CircleCollider&>(c).CircleCollider::localShape();
        case ShapeClass::Other: break;
    }
    return c.localShape();
}

}  // namespace

void PhysicsWorld::Impl::MoveShape(int32_t slot, const Pose& to, Vec2 hint) {
    ShapeState& s = StateOf(slot);
    s.pose = to;
    if (!s.filed) return;
    const BoundingBox box = BoundsAt(s.shape, to);
    if (KeepsFatBox(s.fatBox, box, hint)) return;
    s.fatBox = FatBoxFor(box, hint);
    broadPhase.Refile(slot, s.fatBox);
}

ShapeKey PhysicsWorld::Impl::KeyFor(const Shape& s) const {
    const Collider& c = *s.collider;
    // c's transform, without reading c's owner: its body's when it sits on the body's object.
    const Transform& t = s.bodySlot >= 0 && !s.childOfBody ? *bodies[static_cast<size_t>(s.bodySlot)].transform
                                                           : s.trigger.object->transform();
    return {OutlineOf(c, s.shapeClass), c.offset, t.lossyScale()};
}

Placement PhysicsWorld::Impl::PlacementFor(const Shape& s) const {
    if (s.bodySlot < 0 || !s.childOfBody) return {};
    const Transform& t = s.trigger.object->transform();
    const Body& b = bodies[static_cast<size_t>(s.bodySlot)];
    return {Rotate(t.position().xy() - b.syncedPosition, -b.syncedRotation), t.rotation() - b.syncedRotation};
}

// Builds the shape's outline from its key and puts it into the broad-phase where its body is.
void PhysicsWorld::Impl::BuildOutline(int32_t slot) {
    Shape& s = shapes[static_cast<size_t>(slot)];
    const ShapeKey& k = s.key;
    const Placement& at = s.placement;
    LANEBOUND_ASSERT(SizedRight(k.shape), "a collider's size or radius is negative or not finite");
    Vec2 center = at.position + Rotate({k.offset.x * k.scale.x, k.offset.y * k.scale.y}, at.rotation);
    if (!Finite(center)) center = at.position;
    if (!Finite(center)) center = {};
    const float angle = std::isfinite(at.rotation) ? at.rotation : 0.0f;  // degrees

    ShapeState& st = StateOf(slot);
    Rotation& facing = facings[static_cast<size_t>(slot)];
    if (k.shape.kind == ColliderShape::Kind::Box) {
        facing = Rotation::Degrees(angle);
        st.shape = MakeBox(Extent(k.shape.size.x * k.scale.x) * 0.5f, Extent(k.shape.size.y * k.scale.y) * 0.5f,
                           center, facing);
    } else {
        facing = Rotation();
        st.shape = MakeCircle(center,
                              Extent(k.shape.radius * std::max(std::fabs(k.scale.x), std::fabs(k.scale.y))));
    }
    st.categoryBits = s.categoryBits = s.collider->categoryBits;
    st.maskBits = s.maskBits = s.collider->maskBits;
    st.body = s.bodySlot;
    if (s.bodySlot >= 0) {
        const Body& b = bodies[static_cast<size_t>(s.bodySlot)];
        st.pose = b.pose;
        st.resting = b.asleep;
    } else {
        st.resting = false;
    }
    st.fatBox = FatBoxFor(BoundsAt(st.shape, st.pose), {0, 0});
    st.filed = true;
    broadPhase.Add(slot, st.fatBox);
}

// Takes the shape out of the broad-phase; its touching contacts report an end, which the
// next dispatch weighs against what the following step finds.
void PhysicsWorld::Impl::LeaveBroadPhase(int32_t slot) {
    DestroyContactsOf(slot);
    ShapeState& st = StateOf(slot);
    if (st.filed) broadPhase.Remove(slot);
    st.filed = false;
}

// Takes the shape out of the broad-phase (as LeaveBroadPhase) and off its body.
void PhysicsWorld::Impl::Detach(int32_t slot) {
    LeaveBroadPhase(slot);
    Shape& s = shapes[static_cast<size_t>(slot)];
    if (s.bodySlot >= 0) {
        Body& b = bodies[static_cast<size_t>(s.bodySlot)];
        for (int32_t* link = &b.firstShape; *link >= 0; link = &shapes[static_cast<size_t>(*link)].nextOnBody)
            if (*link == slot) {
                *link = s.nextOnBody;
                break;
            }
        s.nextOnBody = -1;
    }
    s.ownBody = false;
    s.bodySlot = -1;
    StateOf(slot).body = -1;
}

void PhysicsWorld::Impl::Attach(int32_t slot, const PhysicsWorld* owner) {
    Detach(slot);
    Shape& s = shapes[static_cast<size_t>(slot)];
    Collider& c = *s.collider;
    s.needsAttach = false;
    s.bodySlot = FindBodySlot(c, owner);
    SetLoose(slot, s.bodySlot < 0);
    s.trigger.collider = Ref<Collider>(c);
    s.trigger.live = &c;
    s.trigger.object = &c.gameObject();
    s.shapeClass = ClassOf(c);
    s.trigger.receivers[0] = c.gameObject().id();
    s.trigger.receivers[1] = {};
    s.childOfBody = false;
    if (s.bodySlot >= 0) {
        Body& b = bodies[static_cast<size_t>(s.bodySlot)];
        int32_t* link = &b.firstShape;
        while (*link >= 0) link = &shapes[static_cast<size_t>(*link)].nextOnBody;
        *link = slot;
        s.nextOnBody = -1;
        s.childOfBody = &b.rigidBody->gameObject() != &c.gameObject();
        if (s.childOfBody) s.trigger.receivers[1] = b.rigidBody->gameObject().id();
    } else {
        const Transform& t = c.transform();
        const Vec2 p = t.position().xy();
        const float r = t.rotation();
        s.ownBody = true;
        LANEBOUND_ASSERT(Finite(p) && std::isfinite(r), "a collider's transform is not finite");
        s.syncedPosition = Finite(p) ? p : Vec2{};
        s.syncedRotation = std::isfinite(r) ? r : 0.0f;
        s.ownAngle = s.syncedRotation;
        StateOf(slot).pose = {s.syncedPosition, Rotation::Degrees(s.ownAngle)};
    }
    s.key = KeyFor(s);
    s.placement = PlacementFor(s);
    BuildOutline(slot);
    WakeBodyOf(s);
}

// A shape in the broad-phase already: its outline rebuilt if its size, offset, scale or
// placement changed, its filter renewed if its bits did.
void PhysicsWorld::Impl::SyncShape(int32_t slot) {
    Shape& s = shapes[static_cast<size_t>(slot)];
    const ShapeKey key = KeyFor(s);
    const Placement placement = PlacementFor(s);
    if (!(key == s.key) || !(placement == s.placement)) {
        s.key = key;
        s.placement = placement;
        LeaveBroadPhase(slot);
        BuildOutline(slot);
        WakeBodyOf(s);
    } else if (s.categoryBits != s.collider->categoryBits || s.maskBits != s.collider->maskBits) {
        ShapeState& st = StateOf(slot);
        st.categoryBits = s.categoryBits = s.collider->categoryBits;
        st.maskBits = s.maskBits = s.collider->maskBits;
        // Its contacts are weighed again at the next test, and its box looked at for new ones.
        for (int32_t i = st.firstContact; i >= 0;) {
            Contact& c = contacts[static_cast<size_t>(i)];
            c.refilter = true;
            i = c.next[c.SideOf(slot)];
        }
        broadPhase.Touch(slot);
        WakeBodyOf(s);
    }
}

// The end of a collider that KeyFor and SyncShape read: filter bits, offset, outline.
void PhysicsWorld::Impl::PrefetchOutline(const Collider* c) {
    if (!c) return;
    Prefetch(&c->categoryBits);
    Prefetch(reinterpret_cast<const char*>(&c->offset) + sizeof(Vec2));
}

void PhysicsWorld::AddCollider(Collider& collider) {
    Impl& w = *impl_;
    if (collider.world_) return;
    int32_t slot;
    if (!w.freeShapes.empty()) {
        slot = w.freeShapes.back();
        w.freeShapes.pop_back();
    } else {
        slot = static_cast<int32_t>(w.shapes.size());
        w.shapes.emplace_back();
        w.states.emplace_back();
        w.facings.emplace_back();
    }
    Impl::Shape& s = w.shapes[static_cast<size_t>(slot)];
    s = Impl::Shape{};
    w.StateOf(slot) = Impl::ShapeState{};
    s.collider = &collider;
    s.serial = w.nextSerial++;
    w.SetLoose(slot, true);
    collider.world_ = this;
    collider.slot_ = slot;
    ++w.liveShapes;
    // The outline is built at the next step or query, once the RigidBody that may be added
    // right after this collider (same object, or a parent being activated) is in place.
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
    Impl& w = *impl_;
    if (collider.world_ != this || collider.slot_ < 0) return;
    const int32_t slot = collider.slot_;
    Impl::Shape& s = w.shapes[static_cast<size_t>(slot)];
    std::vector<TriggerPair> owed = w.pairs.Forget({slot, s.serial});
    w.Detach(slot);
    s = Impl::Shape{};
    w.SetLoose(slot, false);
    w.freeShapes.push_back(slot);
    collider.world_ = nullptr;
    collider.slot_ = -1;
    --w.liveShapes;
    // Only now, with the world consistent again: the hooks may re-enable this very collider.
    if (notify)
        for (const TriggerPair& pair : owed) w.pairs.DeliverExit(pair);
}

}  // namespace engine
