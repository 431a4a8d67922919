#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/physics/bounding_box.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/convex_shape.h"
#include "engine/physics/physics_constants.h"
#include "engine/physics/plane_geometry.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_overlap.h"
#include "engine/physics/trigger_pairs.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// A shape scaled to nothing stays a speck: a box or circle without area has no outline to test.
constexpr float kMinExtent = 0.001f;
// A frame of exactly 1/60 s must give exactly one step despite float rounding.
constexpr float kStepSlack = 1e-6f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }
float SafeMass(float m) { return std::isfinite(m) && m > 0 ? m : 1.0f; }
float SafeDamping(float d) { return std::isfinite(d) && d >= 0 ? d : RigidBody::kDefaultLinearDamping; }

// What a shape was last built from; any change rebuilds it.
struct ShapeKey {
    ColliderShape shape;
    Vec2 offset;
    Vec2 scale;
    bool operator==(const ShapeKey&) const = default;
};

// Where the object of a collider on a child of its body's object sits in the body's frame: also
// part of what its shape was built from. Zero for a collider on the body's own object.
struct Placement {
    Vec2 position;
    float rotation = 0;
    bool operator==(const Placement&) const = default;
};

// Teleports and the broad-phase. Each shape is kept in a fat box: kFatBoxMargin around it,
// stretched ahead by kFatBoxLead times the displacement the move reported. While the shape stays inside, a move costs nothing; once it leaves, its box is
// re-filed and looked at for new partners (for thousands of walkers, most of the step's broad-
// phase time). A teleport has no displacement of its own, so reported as none a walker or
// projectile left its box every few steps. A move is reported with a hint in the direction it
// goes: the box then reaches further ahead and is left several times less often. The hint is
// small: a box stretched further meets more shapes it never touches, each one a contact tested
// every step (twice the hint already costs more than it saves). A fat box decides only which
// pairs are tested; whether two shapes touch is still decided on the shapes, so the events are
// the same.
constexpr float kMoveHint = 0.5f * kFatBoxMargin;

// The collider classes whose outline a step reads without a virtual call: the call would read
// the collider's first line (its virtual table pointer) only to learn what the class is.
enum class ShapeClass : uint8_t { Other, Box, Circle };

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

float HintOf(float d) { return d > 0 ? kMoveHint : d < 0 ? -kMoveHint : 0.0f; }

Vec2 HintFor(Vec2 from, Vec2 to) { return {HintOf(to.x - from.x), HintOf(to.y - from.y)}; }

// The fat box the broad-phase keeps for a shape's box: kFatBoxMargin around it, stretched
// kFatBoxLead times the hint ahead.
BoundingBox FatBoxFor(const BoundingBox& box, Vec2 hint) {
    const Vec2 r{kFatBoxMargin, kFatBoxMargin};
    BoundingBox fat{box.lower - r, box.upper + r};
    const Vec2 d = hint * kFatBoxLead;
    (d.x < 0.0f ? fat.lower.x : fat.upper.x) += d.x;
    (d.y < 0.0f ? fat.lower.y : fat.upper.y) += d.y;
    return fat;
}

// Whether a shape keeps its fat box for a move to `box` with `hint`: the fat box still holds the
// shape and is not too large for it (more than four margins beyond a fresh one).
bool KeepsFatBox(const BoundingBox& fat, const BoundingBox& box, Vec2 hint) {
    if (!fat.Contains(box)) return false;
    const Vec2 r4 = Vec2{kFatBoxMargin, kFatBoxMargin} * 4.0f;
    const BoundingBox stretched = FatBoxFor(box, hint);
    const BoundingBox huge{stretched.lower - r4, stretched.upper + r4};
    return huge.Contains(fat);
}

}  // namespace

// Of Box2D this world uses the collision part: shapes, boxes and the exact overlap test of two
// shapes. Every shape is a sensor, so nothing else of a Box2D world would do anything here: no
// constraints, no contact solving; the few bodies with velocity (knock-back) are moved here, as
// Box2D's solver moves them. Which shapes' fat boxes meet is found on a grid (broad_phase.h).
// What a step reads per shape and per pair lies in arrays of its own, next to each other, rather
// than spread over the bodies, fixtures and contacts of a Box2D world.
struct PhysicsWorld::Impl {
    // What the pair tests of a step read of a shape, in one place.
    struct ShapeState {
        Pose pose;            // where its body is
        BoundingBox fatBox;   // its box in the broad-phase, kept until the shape leaves it
        ConvexShape shape;    // its outline in its body's frame
        bool filed = false;  // in the broad-phase
        // The RigidBody it moves with; -1: a still body of its own (two of those never meet).
        int32_t body = -1;
        int32_t firstContact = -1;  // its contacts, linked through Contact::next
        uint16_t categoryBits = 0, maskBits = 0;
        bool resting = false;  // its body sleeps
    };
    // The sync of a shape on its body's object and a look-up by handle read the entry's first
    // line only (collider to key), and each entry's first line is a whole one.
    struct alignas(64) Shape {
        Collider* collider = nullptr;  // null: a free slot
        uint32_t serial = 0;
        int32_t bodySlot = -1;      // the RigidBody it moves with
        int32_t nextOnBody = -1;    // the next shape of that body, in the order they came
        bool needsAttach = true;    // new, or its RigidBody came or went
        bool childOfBody = false;   // on an object below its RigidBody's, not on that object
        bool ownBody = false;       // a still body of its own: it follows its transform
        ShapeClass shapeClass = ShapeClass::Other;
        uint16_t categoryBits = 0, maskBits = 0;  // the filter it was last given
        ShapeKey key;
        Placement placement;
        Vec2 syncedPosition;  // own body: the transform values it was last put at
        float syncedRotation = 0;
        float ownAngle = 0;  // own body: radians
        TriggerShape trigger;
    };
    static_assert(offsetof(Shape, placement) <= 64, "a shape's sync on its body reads one line");
    // What a step looks at for a still body comes first: one line of the entry.
    struct Body {
        RigidBody* rigidBody = nullptr;  // null: a free slot
        Transform* transform = nullptr;  // its object's, read every step without the RigidBody
        int32_t firstShape = -1;  // its shapes, linked through Shape::nextOnBody
        bool asleep = false;
        bool atRest = false;  // no velocity after the last step, and nothing changed since
        // An impulse or a velocity was given since the step that last found it with none. Only
        // those give a body velocity here (no gravity, no forces, sensors push nothing), so
        // while it is false a step leaves the body exactly where it was and need not look at it.
        bool moving = false;
        bool awakeStep = false;  // the next step must find it awake whatever its velocity
        Vec2 syncedPosition;  // the transform's position after our last write or read
        float syncedRotation = 0;
        Vec2 bodyPosition;  // the body's position when we last looked
        Pose pose;
        float angle = 0;  // radians
        Vec2 velocity{0, 0};
        float mass = 1, invMass = 1, damping = 0;
    };
    // Two shapes whose fat boxes met: tested every step while they still do and one of them is
    // awake. shape[0] is the polygon of a polygon and a circle (as Box2D's contacts have it),
    // otherwise the one with the lower slot.
    struct Contact {
        int32_t shape[2] = {-1, -1};  // -1: a free entry
        int32_t next[2] = {-1, -1};   // the next contact of shape[0], of shape[1]
        int32_t prev[2] = {-1, -1};
        bool touching = false;
        bool refilter = false;  // a filter changed: allowed still?
        int32_t SideOf(int32_t slot) const { return shape[0] == slot ? 0 : 1; }
    };

    TriggerPairs pairs;
    BroadPhase broadPhase;

    std::vector<Shape> shapes;
    std::vector<ShapeState> states;  // by shape slot
    std::vector<Rotation> facings;   // by shape slot: how its box is turned on its body (point queries)
    std::vector<int32_t> freeShapes;
    // The shapes the sync's shape loop visits, a bit per slot: new ones, those whose body came
    // or went, and those on a still body of their own (the others are synced with their body).
    std::vector<uint64_t> loose;
    std::vector<int32_t> looseSlots;  // this sync's, in slot order
    std::vector<Body> bodies;
    std::vector<int32_t> freeBodies;
    std::vector<Contact> contacts;
    std::vector<int32_t> freeContacts;
    uint32_t nextSerial = 1;
    size_t liveShapes = 0;
    float accumulator = 0;
    uint64_t steps = 0;
    double simulateSeconds = 0;
    bool simulating = false;

    const TriggerShape* Lookup(ShapeHandle h) const {
        if (h.slot < 0 || static_cast<size_t>(h.slot) >= shapes.size()) return nullptr;
        const Shape& s = shapes[static_cast<size_t>(h.slot)];
        return s.collider && s.serial == h.serial ? &s.trigger : nullptr;
    }

    ShapeState& StateOf(int32_t slot) { return states[static_cast<size_t>(slot)]; }

    void SetLoose(int32_t slot, bool on) {
        const auto word = static_cast<size_t>(slot) / 64;
        if (word >= loose.size()) loose.resize(word + 1, 0);
        const uint64_t bit = uint64_t{1} << (static_cast<size_t>(slot) % 64);
        loose[word] = on ? loose[word] | bit : loose[word] & ~bit;
    }
    void NeedsAttach(int32_t slot) {
        shapes[static_cast<size_t>(slot)].needsAttach = true;
        SetLoose(slot, true);
    }

    // Sleep. Most units of a big fight stand still, and a contact between two sleeping bodies is
    // not re-tested. That is exact only while nothing about them changes: a body sleeps once a
    // step left it with no velocity at all and the next sync finds it where it was; walking (a
    // teleport), an impulse or a velocity, and any new, rebuilt or refiltered shape on it wake it
    // for at least one whole step, so every contact it gains is tested with it awake.
    void SetResting(Body& b, bool resting) {
        b.asleep = resting;
        for (int32_t slot = b.firstShape; slot >= 0; slot = shapes[static_cast<size_t>(slot)].nextOnBody)
            StateOf(slot).resting = resting;
    }
    void Sleep(Body& b) {
        if (!b.asleep) SetResting(b, true);  // its velocity is exactly zero already
    }
    void Wake(Body& b) {
        b.atRest = false;
        b.awakeStep = true;
        if (b.asleep) SetResting(b, false);
    }
    void WakeBodyOf(const Shape& s) {
        if (s.bodySlot >= 0) Wake(bodies[static_cast<size_t>(s.bodySlot)]);
    }

    static int32_t FindBodySlot(const Collider& c, const PhysicsWorld* owner) {
        for (const GameObject* o = &c.gameObject(); o; o = o->transform().parent())
            for (const auto& b : o->behaviours())
                if (auto* rb = dynamic_cast<RigidBody*>(b.get()); rb && rb->world_ == owner && rb->slot_ >= 0)
                    return rb->slot_;
        return -1;
    }

    void ApplyMass(Body& b) {
        b.mass = SafeMass(b.rigidBody->mass);
        b.invMass = 1.0f / b.mass;
    }

    // The RigidBody's mass and damping count only for a body with velocity (and for an
    // impulse, which brings them up to date itself): a still body's step does not read them.
    void SyncBodySettings(Body& b) {
        if (SafeMass(b.rigidBody->mass) != b.mass) ApplyMass(b);
        b.damping = SafeDamping(b.rigidBody->linearDamping);
    }

    // --- contacts

    void Report(const Contact& c, bool touching) {
        pairs.Record({c.shape[0], shapes[static_cast<size_t>(c.shape[0])].serial},
                     {c.shape[1], shapes[static_cast<size_t>(c.shape[1])].serial}, touching);
    }

    static bool Allowed(const ShapeState& a, const ShapeState& b) {
        return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
    }

    int32_t FindContact(int32_t a, int32_t b) const {
        for (int32_t i = states[static_cast<size_t>(a)].firstContact; i >= 0;) {
            const Contact& c = contacts[static_cast<size_t>(i)];
            const int32_t side = c.SideOf(a);
            if (c.shape[1 - side] == b) return i;
            i = c.next[side];
        }
        return -1;
    }

    void CreateContact(int32_t a, int32_t b) {
        int32_t index;
        if (!freeContacts.empty()) {
            index = freeContacts.back();
            freeContacts.pop_back();
        } else {
            index = static_cast<int32_t>(contacts.size());
            contacts.emplace_back();
        }
        Contact& c = contacts[static_cast<size_t>(index)];
        c = Contact{};
        c.shape[0] = a;
        c.shape[1] = b;
        for (int32_t side = 0; side < 2; ++side) {
            ShapeState& s = StateOf(c.shape[side]);
            c.next[side] = s.firstContact;
            if (s.firstContact >= 0) {
                Contact& first = contacts[static_cast<size_t>(s.firstContact)];
                first.prev[first.SideOf(c.shape[side])] = index;
            }
            s.firstContact = index;
        }
    }

    // Ends a contact; a touching one reports its end.
    void DestroyContact(int32_t index) {
        Contact& c = contacts[static_cast<size_t>(index)];
        if (c.touching) Report(c, false);
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t slot = c.shape[side];
            if (c.prev[side] >= 0) {
                Contact& prev = contacts[static_cast<size_t>(c.prev[side])];
                prev.next[prev.SideOf(slot)] = c.next[side];
            } else {
                StateOf(slot).firstContact = c.next[side];
            }
            if (c.next[side] >= 0) {
                Contact& next = contacts[static_cast<size_t>(c.next[side])];
                next.prev[next.SideOf(slot)] = c.prev[side];
            }
        }
        c = Contact{};
        freeContacts.push_back(index);
    }

    void DestroyContactsOf(int32_t slot) {
        while (StateOf(slot).firstContact >= 0) DestroyContact(StateOf(slot).firstContact);
    }

    // From the broad-phase: the fat boxes of two shapes met (one of them moved, came or was
    // refiltered). a < b.
    void AddPair(int32_t a, int32_t b) {
        const ShapeState& sa = StateOf(a);
        const ShapeState& sb = StateOf(b);
        // Shapes of one body never meet, nor two still bodies.
        if (sa.body == sb.body) return;
        if (!Allowed(sa, sb) || FindContact(a, b) >= 0) return;
        if (sa.shape.IsCircle() && !sb.shape.IsCircle()) std::swap(a, b);  // a circle and a box
        CreateContact(a, b);
    }

    // Tests every contact one of whose shapes is awake: those whose fat boxes parted end, the
    // others report when their shapes began or stopped touching.
    void Collide() {
        for (size_t i = 0; i < contacts.size(); ++i) {
            Contact& c = contacts[i];
            if (c.shape[0] < 0) continue;
            const ShapeState& a = StateOf(c.shape[0]);
            const ShapeState& b = StateOf(c.shape[1]);
            if (c.refilter) {
                if (!Allowed(a, b)) {
                    DestroyContact(static_cast<int32_t>(i));
                    continue;
                }
                c.refilter = false;
            }
            if (a.resting && b.resting) continue;
            if (!Overlap(a.fatBox, b.fatBox)) {
                DestroyContact(static_cast<int32_t>(i));
                continue;
            }
            const bool touching = Touching(a.shape, a.pose, b.shape, b.pose);
            if (touching != c.touching) {
                c.touching = touching;
                Report(c, touching);
            }
        }
    }

    // --- shapes in the broad-phase

    void MoveShape(int32_t slot, const Pose& to, Vec2 hint) {
        ShapeState& s = StateOf(slot);
        s.pose = to;
        if (!s.filed) return;
        const BoundingBox box = BoundsAt(s.shape, to);
        if (KeepsFatBox(s.fatBox, box, hint)) return;
        s.fatBox = FatBoxFor(box, hint);
        broadPhase.Refile(slot, s.fatBox);
    }

    // Puts a body somewhere else, its shapes' boxes told the way it went (see kMoveHint).
    void TeleportBody(Body& b, Vec2 p, float angle) {
        const Pose to{p, angle == b.angle ? b.pose.rotation : Rotation(angle)};
        const Vec2 hint = HintFor(b.pose.position, p);
        for (int32_t slot = b.firstShape; slot >= 0; slot = shapes[static_cast<size_t>(slot)].nextOnBody)
            if (StateOf(slot).filed) MoveShape(slot, to, hint);
        b.pose = to;
        b.angle = angle;
    }

    void PushBody(Body& b) {
        if (b.moving) SyncBodySettings(b);
        const Transform& t = *b.transform;
        const Vec2 p = t.position().xy();
        const float r = t.rotation();
        if (!Finite(p) || !std::isfinite(r) || (p == b.syncedPosition && r == b.syncedRotation)) {
            // Kept where it was.
            if (b.atRest) Sleep(b);
            return;
        }
        Wake(b);
        TeleportBody(b, p, r * kDegToRad);  // the velocity is kept
        b.syncedPosition = p;
        b.syncedRotation = r;
        b.bodyPosition = p;
    }

    // The step moves a body given velocity: with no gravity, no forces and nothing to push
    // between trigger shapes, its velocity is damped, kept under kMaxStepTravel a step and added
    // to its position. The position goes back into the transform.
    void PullBody(Body& b, float h) {
        const bool keepAwake = b.awakeStep;
        b.awakeStep = false;
        b.atRest = !keepAwake && !b.moving;
        if (!b.moving) return;
        Vec2 v = b.velocity * (1.0f / (1.0f + h * b.damping));
        if (const Vec2 move = v * h; Dot(move, move) > kMaxStepTravelSquared) v = v * (kMaxStepTravel / move.Length());
        b.velocity = v;
        b.moving = v.x != 0 || v.y != 0;
        b.atRest = !keepAwake && !b.moving;
        const Vec2 p = b.pose.position + v * h;
        if (p == b.bodyPosition) return;
        TeleportBody(b, p, b.angle);
        b.bodyPosition = p;
        Transform& t = *b.transform;
        t.SetPosition({p, t.position().z});
        b.syncedPosition = t.position().xy();
    }

    void PushOwnBody(Shape& s, int32_t slot) {
        const Transform& t = s.trigger.object->transform();
        const Vec2 p = t.position().xy();
        const float r = t.rotation();
        if (!Finite(p) || !std::isfinite(r)) return;
        if (p == s.syncedPosition && r == s.syncedRotation) return;
        const ShapeState& st = StateOf(slot);
        const float angle = r * kDegToRad;
        const Pose to{p, angle == s.ownAngle ? st.pose.rotation : Rotation(angle)};
        MoveShape(slot, to, HintFor(st.pose.position, to.position));
        s.ownAngle = angle;
        s.syncedPosition = p;
        s.syncedRotation = r;
    }

    ShapeKey KeyFor(const Shape& s) const {
        const Collider& c = *s.collider;
        // c's transform, without reading c's owner: its body's when it sits on the body's object.
        const Transform& t = s.bodySlot >= 0 && !s.childOfBody ? *bodies[static_cast<size_t>(s.bodySlot)].transform
                                                               : s.trigger.object->transform();
        return {OutlineOf(c, s.shapeClass), c.offset, t.lossyScale()};
    }

    Placement PlacementFor(const Shape& s) const {
        if (s.bodySlot < 0 || !s.childOfBody) return {};
        const Transform& t = s.trigger.object->transform();
        const Body& b = bodies[static_cast<size_t>(s.bodySlot)];
        return {Rotate(t.position().xy() - b.syncedPosition, -b.syncedRotation), t.rotation() - b.syncedRotation};
    }

    // Builds the shape's outline from its key and puts it into the broad-phase where its body is.
    void BuildFixture(int32_t slot) {
        Shape& s = shapes[static_cast<size_t>(slot)];
        const ShapeKey& k = s.key;
        const Placement& at = s.placement;
        Vec2 center = at.position + Rotate({k.offset.x * k.scale.x, k.offset.y * k.scale.y}, at.rotation);
        if (!Finite(center)) center = at.position;
        if (!Finite(center)) center = {};
        const float angle = std::isfinite(at.rotation) ? at.rotation * kDegToRad : 0.0f;

        ShapeState& st = StateOf(slot);
        Rotation& facing = facings[static_cast<size_t>(slot)];
        if (k.shape.kind == ColliderShape::Kind::Box) {
            facing = Rotation(angle);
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
    void RemoveProxy(int32_t slot) {
        DestroyContactsOf(slot);
        ShapeState& st = StateOf(slot);
        if (st.filed) broadPhase.Remove(slot);
        st.filed = false;
    }

    // ... and off its body.
    void DestroyFixture(int32_t slot) {
        RemoveProxy(slot);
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

    void Attach(int32_t slot, const PhysicsWorld* owner) {
        DestroyFixture(slot);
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
            s.syncedPosition = Finite(p) ? p : Vec2{};
            s.syncedRotation = std::isfinite(r) ? r : 0.0f;
            s.ownAngle = s.syncedRotation * kDegToRad;
            StateOf(slot).pose = {s.syncedPosition, Rotation(s.ownAngle)};
        }
        s.key = KeyFor(s);
        s.placement = PlacementFor(s);
        BuildFixture(slot);
        WakeBodyOf(s);
    }

    // A shape in the broad-phase already: its outline rebuilt if its size, offset, scale or
    // placement changed, its filter renewed if its bits did.
    void SyncShape(int32_t slot) {
        Shape& s = shapes[static_cast<size_t>(slot)];
        const ShapeKey key = KeyFor(s);
        const Placement placement = PlacementFor(s);
        if (!(key == s.key) || !(placement == s.placement)) {
            s.key = key;
            s.placement = placement;
            RemoveProxy(slot);
            BuildFixture(slot);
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
    static void PrefetchOutline(const Collider* c) {
        if (!c) return;
        Prefetch(&c->categoryBits);
        Prefetch(reinterpret_cast<const char*>(&c->offset) + sizeof(Vec2));
    }

    // Brings the broad-phase up to date with the scene: new shapes in, bodies where their
    // transforms are, outlines rebuilt where a size, offset, scale or placement changed.
    //
    // A body's shapes are looked at right after the body, while its object (the transform the
    // shapes read again) is still in the cache; the shape loop then does the rest: new shapes
    // and shapes on still bodies of their own. Objects and colliders are scattered over the
    // heap: the body loop asks for the transforms (and our shape entries) two bodies ahead, for
    // the colliders one ahead; the shape loop for the transforms one ahead.
    void Sync(const PhysicsWorld* owner) {
        constexpr size_t kFar = 2, kNear = 1;  // bodies ahead: their objects, their colliders
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + kFar < bodies.size())
                if (const Body& ahead = bodies[i + kFar]; ahead.rigidBody) {
                    Prefetch(&ahead.transform->localPosition);
                    if (ahead.firstShape >= 0) Prefetch(&shapes[static_cast<size_t>(ahead.firstShape)]);
                }
            if (i + kNear < bodies.size())
                if (const Body& next = bodies[i + kNear]; next.rigidBody && next.firstShape >= 0)
                    PrefetchOutline(shapes[static_cast<size_t>(next.firstShape)].collider);
            Body& b = bodies[i];
            if (!b.rigidBody) continue;
            PushBody(b);
            for (int32_t slot = b.firstShape; slot >= 0; slot = shapes[static_cast<size_t>(slot)].nextOnBody)
                if (!shapes[static_cast<size_t>(slot)].needsAttach) SyncShape(slot);
        }
        looseSlots.clear();
        for (size_t word = 0; word < loose.size(); ++word)
            for (uint64_t bits = loose[word]; bits; bits &= bits - 1)
                looseSlots.push_back(static_cast<int32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
        for (size_t k = 0; k < looseSlots.size(); ++k) {
            const int32_t slot = looseSlots[k];
            Shape& s = shapes[static_cast<size_t>(slot)];
            if (k + 1 < looseSlots.size())
                if (const GameObject* next = shapes[static_cast<size_t>(looseSlots[k + 1])].trigger.object)
                    Prefetch(&next->transform().localPosition);
            if (s.needsAttach) {
                Attach(slot, owner);
                continue;
            }
            if (s.ownBody) PushOwnBody(s, slot);
            SyncShape(slot);
        }
    }

    // One step: pairs found for the boxes that moved or came since the last one, every awake
    // contact tested, then the bodies with velocity moved. Every shape's box is up to date when
    // the pairs are looked for (moves update it at once), so every pair that overlaps is tested
    // with its shapes where they are.
    void Step(float h) {
        broadPhase.FindPairs([this](int32_t a, int32_t b) { AddPair(a, b); });
        Collide();
        ++steps;
        for (Body& b : bodies)
            if (b.rigidBody && !b.asleep) PullBody(b, h);  // a sleeping body has not moved
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto& s : impl_->shapes)
        if (s.collider) {
            s.collider->world_ = nullptr;
            s.collider->slot_ = -1;
        }
    for (auto& b : impl_->bodies)
        if (b.rigidBody) {
            b.rigidBody->world_ = nullptr;
            b.rigidBody->slot_ = -1;
        }
}

void PhysicsWorld::Simulate(float scaledDeltaTime) {
    Impl& w = *impl_;
    if (w.simulating || !(scaledDeltaTime > 0) || !std::isfinite(scaledDeltaTime)) return;
    w.simulating = true;
    const auto started = std::chrono::steady_clock::now();
    w.accumulator += scaledDeltaTime;
    const float h = Time::fixedDeltaTime;
    for (int steps = 0; w.accumulator + kStepSlack >= h; ++steps) {
        if (steps == kMaxStepsPerFrame) {
            w.accumulator = 0;  // drop the backlog rather than owe it to the next frames
            break;
        }
        w.accumulator = std::max(0.0f, w.accumulator - h);
        w.Sync(this);
        w.Step(h);
        w.pairs.Dispatch([&w](ShapeHandle s) { return w.Lookup(s); });
    }
    w.simulateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    w.simulating = false;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 world) {
    std::vector<Collider*> result;
    if (!Finite(world)) return result;
    Impl& w = *impl_;
    // Between steps (or while paused) objects may have moved or appeared: look at them as they are.
    w.Sync(this);
    std::vector<int32_t> found;
    const BoundingBox box{world - Vec2{kMinExtent, kMinExtent}, world + Vec2{kMinExtent, kMinExtent}};
    w.broadPhase.Query(box, [&found](int32_t slot) { found.push_back(slot); });
    for (int32_t slot : found) {
        const Impl::ShapeState& st = w.StateOf(slot);
        if (!ContainsPoint(st.shape, w.facings[static_cast<size_t>(slot)], st.pose, world)) continue;
        result.push_back(w.shapes[static_cast<size_t>(slot)].collider);
    }
    std::sort(result.begin(), result.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
size_t PhysicsWorld::colliderCount() const { return impl_->liveShapes; }
size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.touchingCount(); }
double PhysicsWorld::simulateSeconds() const { return impl_->simulateSeconds; }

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
    w.DestroyFixture(slot);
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

void PhysicsWorld::AddBody(RigidBody& rigidBody) {
    Impl& w = *impl_;
    if (rigidBody.world_) return;
    int32_t slot;
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = static_cast<int32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::Body& b = w.bodies[static_cast<size_t>(slot)];
    b = Impl::Body{};
    b.rigidBody = &rigidBody;
    b.transform = &rigidBody.transform();
    const Transform& t = *b.transform;
    const Vec2 p = t.position().xy();
    const float r = t.rotation();
    b.syncedPosition = b.bodyPosition = Finite(p) ? p : Vec2{};
    b.syncedRotation = std::isfinite(r) ? r : 0.0f;
    b.angle = b.syncedRotation * kDegToRad;
    b.pose = {b.syncedPosition, Rotation(b.angle)};
    b.damping = SafeDamping(rigidBody.linearDamping);
    w.ApplyMass(b);
    rigidBody.world_ = this;
    rigidBody.slot_ = slot;
    // Colliders below may have been moving with a body further up, or with none.
    std::vector<Collider*> below;
    rigidBody.gameObject().GetComponentsInChildren(below);
    for (Collider* c : below)
        if (c->world_ == this && c->slot_ >= 0) w.NeedsAttach(c->slot_);
}

void PhysicsWorld::RemoveBody(RigidBody& rigidBody) {
    Impl& w = *impl_;
    if (rigidBody.world_ != this || rigidBody.slot_ < 0) return;
    const int32_t slot = rigidBody.slot_;
    Impl::Body& b = w.bodies[static_cast<size_t>(slot)];
    // Its shapes find their next body at the next step; their pairs carry on unless that
    // step finds them apart.
    for (int32_t shape = b.firstShape; shape >= 0;) {
        const int32_t on = shape;
        Impl::Shape& s = w.shapes[static_cast<size_t>(on)];
        w.RemoveProxy(on);
        shape = s.nextOnBody;
        s.nextOnBody = -1;
        s.bodySlot = -1;
        w.NeedsAttach(on);
        w.StateOf(on).body = -1;
    }
    w.pairs.NoteRemoval();
    b = Impl::Body{};
    w.freeBodies.push_back(slot);
    rigidBody.world_ = nullptr;
    rigidBody.slot_ = -1;
}

RigidBody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    const Impl& w = *impl_;
    if (collider.world_ == this && collider.slot_ >= 0) {
        const Impl::Shape& s = w.shapes[static_cast<size_t>(collider.slot_)];
        if (!s.needsAttach)
            return s.bodySlot >= 0 ? w.bodies[static_cast<size_t>(s.bodySlot)].rigidBody : nullptr;
    }
    const int32_t slot = Impl::FindBodySlot(collider, this);
    return slot >= 0 ? w.bodies[static_cast<size_t>(slot)].rigidBody : nullptr;
}

void PhysicsWorld::AddImpulse(RigidBody& rigidBody, Vec2 impulse) {
    if (rigidBody.world_ != this || !Finite(impulse)) return;
    Impl::Body& b = impl_->bodies[static_cast<size_t>(rigidBody.slot_)];
    impl_->SyncBodySettings(b);
    impl_->Wake(b);
    b.moving = true;
    b.velocity = b.velocity + impulse * b.invMass;
}

Vec2 PhysicsWorld::Velocity(const RigidBody& rigidBody) const {
    if (rigidBody.world_ != this) return {};
    return impl_->bodies[static_cast<size_t>(rigidBody.slot_)].velocity;
}

void PhysicsWorld::SetVelocity(RigidBody& rigidBody, Vec2 velocity) {
    if (rigidBody.world_ != this || !Finite(velocity)) return;
    Impl::Body& b = impl_->bodies[static_cast<size_t>(rigidBody.slot_)];
    impl_->Wake(b);
    b.moving = true;
    b.velocity = velocity;
}

}  // namespace engine
