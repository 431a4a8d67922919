#pragma once
// Engine-internal: what the physics world keeps. Every shape is a trigger shape, so the world has
// no constraints and nothing to push apart: it keeps the shapes, finds the pairs whose fat boxes
// meet (on a grid, broad_phase.h), tests whether their shapes touch, and moves the few bodies
// with velocity (knock-back). What a step reads per shape and per pair lies in arrays of its
// own, next to each other, rather than spread over the objects.
//
// The work is split by what it is about: world_shapes.cpp (a collider's entry and outline),
// world_bodies.cpp (bodies, their moves and sleep), world_contacts.cpp (pairs and their tests),
// world_step.cpp (the sync and the step), physics_world.cpp (the world's face).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bounding_box.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/convex_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plane_geometry.h"
#include "engine/physics/trigger_pairs.h"

namespace engine {

class Transform;

// A shape scaled to nothing stays a speck: a box or circle without area has no outline to test.
constexpr float kMinExtent = 0.001f;

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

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

// The collider classes whose outline a step reads without a virtual call: the call would read
// the collider's first line (its virtual table pointer) only to learn what the class is.
enum class ShapeClass : uint8_t { Other, Box, Circle };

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
        float ownAngle = 0;  // own body: degrees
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
        // those give a body velocity here (no gravity, no forces, trigger shapes push nothing), so
        // while it is false a step leaves the body exactly where it was and need not look at it.
        bool moving = false;
        bool awakeStep = false;  // the next step must find it awake whatever its velocity
        Vec2 syncedPosition;  // the transform's position after our last write or read
        float syncedRotation = 0;
        Vec2 bodyPosition;  // the body's position when we last looked
        Pose pose;
        float angle = 0;  // degrees
        Vec2 velocity{0, 0};
        float mass = 1, invMass = 1, damping = 0;
    };
    // Two shapes whose fat boxes met: tested every step while they still do and one of them is
    // awake. shape[0] is the box of a box and a circle (its skin is taken off first), otherwise
    // the one with the lower slot.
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
    bool timed = false;  // SetTimed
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

    // Whether the filters of two shapes let them meet: each one's mask has a bit of the other's
    // category.
    static bool Allowed(const ShapeState& a, const ShapeState& b) {
        return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
    }

    // --- contacts (world_contacts.cpp)
    void Report(const Contact& c, bool touching);  // to the book of trigger pairs
    int32_t FindContact(int32_t a, int32_t b) const;  // -1: none
    void CreateContact(int32_t a, int32_t b);
    void DestroyContact(int32_t index);
    void DestroyContactsOf(int32_t slot);
    void AddPair(int32_t a, int32_t b);  // from the broad-phase: a contact unless one stands
    void Collide();                      // tests the contacts of a step

    // --- bodies (world_bodies.cpp)
    // The slot of the body a collider moves with: the nearest RigidBody up its objects; -1: none.
    static int32_t FindBodySlot(const Collider& c, const PhysicsWorld* owner);
    void ApplyMass(Body& b);
    void SyncBodySettings(Body& b);
    void TeleportBody(Body& b, Vec2 p, float degrees);
    void PushBody(Body& b);                    // its transform, when game code moved it, into the body
    void PullBody(Body& b, float h);           // its velocity over a step, back into its transform
    void PushOwnBody(Shape& s, int32_t slot);  // a shape without a RigidBody follows its transform

    // --- shapes (world_shapes.cpp)
    void MoveShape(int32_t slot, const Pose& to, Vec2 hint);  // its fat box kept or re-filed
    ShapeKey KeyFor(const Shape& s) const;
    Placement PlacementFor(const Shape& s) const;
    void BuildOutline(int32_t slot);     // and files it in the broad-phase
    void LeaveBroadPhase(int32_t slot);  // its contacts end
    void Detach(int32_t slot);           // out of the broad-phase and off its body
    void Attach(int32_t slot, const PhysicsWorld* owner);  // onto the body it moves with, built
    void SyncShape(int32_t slot);        // rebuilt or refiltered if the collider changed
    static void PrefetchOutline(const Collider* c);

    // --- the step (world_step.cpp)
    void Sync(const PhysicsWorld* owner);  // the scene into the world
    void Step(float h);                    // pairs, contact tests, bodies with velocity moved
};

}  // namespace engine
