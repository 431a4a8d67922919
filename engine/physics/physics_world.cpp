#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_pairs.h"
#include "engine/time/time.h"

namespace engine {
namespace {

static_assert(sizeof(uintptr_t) >= 8, "a fixture's user data carries a slot and a serial");

// Box2D cannot build a polygon or circle without area; a shape scaled to nothing stays a speck.
constexpr float kMinExtent = 0.001f;
// A frame of exactly 1/60 s must give exactly one step despite float rounding.
constexpr float kStepSlack = 1e-6f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }
float SafeMass(float m) { return std::isfinite(m) && m > 0 ? m : 1.0f; }
float SafeDamping(float d) { return std::isfinite(d) && d >= 0 ? d : RigidBody::kDefaultLinearDamping; }

uintptr_t Pack(ShapeHandle h) { return uintptr_t{static_cast<uint32_t>(h.slot)} << 32 | h.serial; }
ShapeHandle Unpack(uintptr_t v) {
    return {static_cast<int32_t>(static_cast<uint32_t>(v >> 32)), static_cast<uint32_t>(v & 0xFFFFFFFFu)};
}

// What a fixture was last built from, in its body's frame; any change rebuilds it.
struct ShapeKey {
    ColliderShape shape;
    Vec2 offset;
    Vec2 scale;
    Vec2 relPosition;  // collider object's origin in the body's frame (a child of the body)
    float relRotation = 0;
    bool operator==(const ShapeKey&) const = default;
};

// Teleports and Box2D's broad-phase. The tree keeps each shape in a fat box: b2_aabbExtension
// around it, stretched ahead by b2_aabbMultiplier times the displacement the move reported. While
// the shape stays inside, a move costs nothing; once it leaves, the proxy is taken out of the tree,
// put back in and queried for new partners (for thousands of walkers, most of the step's broad-
// phase time). SetTransform reports a teleport as no displacement, so a walker or projectile left
// its box every few steps. Before each teleport we report the move ourselves with a hint in the
// direction it goes: the box then reaches further ahead and is left several times less often.
// The hint is kept at most kMoveHint per axis: SetTransform's own report (no displacement) would
// otherwise find the box too large and shrink it at once. A fat box decides only which pairs Box2D
// tests; whether two shapes touch is still decided on the shapes, so the events are the same.
constexpr float kMoveHint = 0.5f * b2_aabbExtension;

// The proxy of a fixture (our shapes have one child each), which Box2D keeps to itself.
struct FixtureProxy : b2Fixture {
    static int32 Of(const b2Fixture& f) {
        constexpr auto proxies = &FixtureProxy::m_proxies;
        constexpr auto count = &FixtureProxy::m_proxyCount;
        return f.*count == 1 ? (f.*proxies)[0].proxyId : b2BroadPhase::e_nullProxy;
    }
};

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

// Reports the coming teleport of `body` to `to` to the broad-phase (see kMoveHint).
void HintTeleport(b2World& world, b2Body& body, const b2Transform& to) {
    const b2Vec2 from = body.GetPosition();
    const b2Vec2 hint{HintOf(to.p.x - from.x), HintOf(to.p.y - from.y)};
    if (hint.x == 0 && hint.y == 0) return;
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const int32 proxy = FixtureProxy::Of(*f);
        if (proxy == b2BroadPhase::e_nullProxy) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, to, 0);
        broadPhase.MoveProxy(proxy, box, hint);
    }
}

// Moves a body the way SetTransform does, with the broad-phase told where it goes.
void Teleport(b2World& world, b2Body& body, Vec2 position, float degrees) {
    const float angle = degrees * kDegToRad;
    b2Transform to;
    to.p = ToB2(position);
    to.q = angle == body.GetAngle() ? body.GetTransform().q : b2Rot(angle);
    HintTeleport(world, body, to);
    body.SetTransform(to.p, angle);
}

class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(TriggerPairs& pairs) : pairs_(pairs) {}
    void BeginContact(b2Contact* contact) override { Report(contact, true); }
    void EndContact(b2Contact* contact) override { Report(contact, false); }

private:
    void Report(b2Contact* contact, bool touching) {
        pairs_.Record(Unpack(contact->GetFixtureA()->GetUserData().pointer),
                      Unpack(contact->GetFixtureB()->GetUserData().pointer), touching);
    }
    TriggerPairs& pairs_;
};

class PointQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Shape {
        Collider* collider = nullptr;  // null: a free slot
        uint32_t serial = 0;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the still body of a collider without a RigidBody
        int32_t bodySlot = -1;      // the RigidBody it moves with
        int32_t nextOnBody = -1;    // the next shape of that body, in the order they came
        bool needsAttach = true;    // new, or its RigidBody came or went
        bool childOfBody = false;   // on an object below its RigidBody's, not on that object
        ShapeClass shapeClass = ShapeClass::Other;
        ShapeKey key;
        uint16_t categoryBits = 0, maskBits = 0;
        Vec2 syncedPosition;  // own body: the transform values it was last put at
        float syncedRotation = 0;
        TriggerShape trigger;
    };
    struct Body {
        RigidBody* rigidBody = nullptr;  // null: a free slot
        Transform* transform = nullptr;  // its object's, read every step without the RigidBody
        b2Body* body = nullptr;
        int32_t firstShape = -1;  // its shapes, linked through Shape::nextOnBody
        Vec2 syncedPosition;  // the transform's position after our last write or read
        float syncedRotation = 0;
        Vec2 bodyPosition;  // Box2D's position when we last looked
        float mass = 1, damping = 0;
        bool asleep = false;
        bool atRest = false;  // no velocity after the last step, and nothing changed since
        // An impulse or a velocity was given since the step that last found it with none. Only
        // those give a body velocity here (no gravity, no forces, sensors push nothing), so
        // while it is false a step leaves the body exactly where it was and need not look at it.
        bool moving = false;
        bool awakeStep = false;  // the next step must find it awake whatever its velocity
    };

    // Declared before the world so that they outlive it.
    TriggerPairs pairs;
    ContactRecorder recorder{pairs};
    b2World world{b2Vec2(0, 0)};

    std::vector<Shape> shapes;
    std::vector<int32_t> freeShapes;
    std::vector<Body> bodies;
    std::vector<int32_t> freeBodies;
    uint32_t nextSerial = 1;
    size_t liveShapes = 0;
    float accumulator = 0;
    uint64_t steps = 0;
    double simulateSeconds = 0;
    bool simulating = false;

    // Sleep. Most units of a big fight stand still, and Box2D's contact update skips every
    // contact between two sleeping bodies (not re-tested). That is exact only while nothing about
    // them changes: a body sleeps once a step left it with no velocity at all and the next sync
    // finds it where it was; walking (a teleport), an impulse or a velocity, and any new, rebuilt
    // or refiltered shape on it wake it for at least one whole step, so every contact it gains is
    // tested with it awake. (Box2D's own sleeping belongs to its step, which this world does not
    // run: see Step.)
    void Sleep(Body& b) {
        if (b.asleep) return;
        b.body->SetAwake(false);  // its velocity is exactly zero already
        b.asleep = true;
    }
    void Wake(Body& b) {
        b.atRest = false;
        b.awakeStep = true;
        if (!b.asleep) return;
        b.asleep = false;
        b.body->SetAwake(true);
    }
    void WakeBodyOf(const Shape& s) {
        if (s.bodySlot >= 0) Wake(bodies[static_cast<size_t>(s.bodySlot)]);
    }

    Impl() { world.SetContactListener(&recorder); }
    ~Impl() { world.SetContactListener(nullptr); }

    const TriggerShape* Lookup(ShapeHandle h) const {
        if (h.slot < 0 || static_cast<size_t>(h.slot) >= shapes.size()) return nullptr;
        const Shape& s = shapes[static_cast<size_t>(h.slot)];
        return s.collider && s.serial == h.serial ? &s.trigger : nullptr;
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
        b2MassData data;
        data.mass = b.mass;
        data.center.SetZero();
        data.I = 0;
        b.body->SetMassData(&data);
    }

    void SyncBodySettings(Body& b) {
        if (SafeMass(b.rigidBody->mass) != b.mass) ApplyMass(b);
        const float damping = SafeDamping(b.rigidBody->linearDamping);
        if (damping != b.damping) {
            b.damping = damping;
            b.body->SetLinearDamping(damping);
        }
    }

    // The RigidBody's mass and damping count only for a body with velocity (and for an
    // impulse, which brings them up to date itself): a still body's step does not read them.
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
        Teleport(world, *b.body, p, r);  // the velocity is kept
        b.syncedPosition = p;
        b.syncedRotation = r;
        b.bodyPosition = p;
    }

    // The step moves a body given velocity exactly as Box2D's island solver would: with no
    // gravity, no forces and nothing to solve between sensors, its velocity is damped, kept
    // under b2_maxTranslation a step and added to its position. The position goes back into the
    // transform.
    void PullBody(Body& b, float h) {
        const bool keepAwake = b.awakeStep;
        b.awakeStep = false;
        b.atRest = !keepAwake && !b.moving;
        if (!b.moving) return;
        b2Body& body = *b.body;
        b2Vec2 v = body.GetLinearVelocity();
        v *= 1.0f / (1.0f + h * body.GetLinearDamping());
        if (const b2Vec2 move = h * v; b2Dot(move, move) > b2_maxTranslationSquared)
            v *= b2_maxTranslation / move.Length();
        body.SetLinearVelocity(v);
        b.moving = v.x != 0 || v.y != 0;
        b.atRest = !keepAwake && !b.moving;
        const b2Vec2 to = body.GetPosition() + h * v;
        const Vec2 p = FromB2(to);
        if (p == b.bodyPosition) return;
        HintTeleport(world, body, {to, body.GetTransform().q});
        body.SetTransform(to, body.GetAngle());
        b.bodyPosition = p;
        Transform& t = *b.transform;
        t.SetPosition({p, t.position().z});
        b.syncedPosition = t.position().xy();
    }

    void PushOwnBody(Shape& s) {
        const Transform& t = s.trigger.object->transform();
        const Vec2 p = t.position().xy();
        const float r = t.rotation();
        if (!Finite(p) || !std::isfinite(r)) return;
        if (p == s.syncedPosition && r == s.syncedRotation) return;
        Teleport(world, *s.ownBody, p, r);
        s.syncedPosition = p;
        s.syncedRotation = r;
    }

    ShapeKey KeyFor(const Shape& s) const {
        const Collider& c = *s.collider;
        // c's transform, without reading c's owner: its body's when it sits on the body's object.
        const Transform& t = s.bodySlot >= 0 && !s.childOfBody ? *bodies[static_cast<size_t>(s.bodySlot)].transform
                                                               : s.trigger.object->transform();
        ShapeKey key{OutlineOf(c, s.shapeClass), c.offset, t.lossyScale(), {}, 0};
        if (s.bodySlot >= 0 && s.childOfBody) {
            const Body& b = bodies[static_cast<size_t>(s.bodySlot)];
            key.relPosition = Rotate(t.position().xy() - b.syncedPosition, -b.syncedRotation);
            key.relRotation = t.rotation() - b.syncedRotation;
        }
        return key;
    }

    b2Body* BodyOf(const Shape& s) const {
        return s.bodySlot >= 0 ? bodies[static_cast<size_t>(s.bodySlot)].body : s.ownBody;
    }

    void BuildFixture(int32_t slot) {
        Shape& s = shapes[static_cast<size_t>(slot)];
        const ShapeKey& k = s.key;
        Vec2 center = k.relPosition + Rotate({k.offset.x * k.scale.x, k.offset.y * k.scale.y}, k.relRotation);
        if (!Finite(center)) center = k.relPosition;
        if (!Finite(center)) center = {};
        const float angle = std::isfinite(k.relRotation) ? k.relRotation * kDegToRad : 0.0f;

        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        def.isSensor = true;
        def.density = 0;  // a RigidBody's mass is its own field, not its shapes' area
        def.filter.categoryBits = s.categoryBits = s.collider->categoryBits;
        def.filter.maskBits = s.maskBits = s.collider->maskBits;
        def.userData.pointer = Pack({slot, s.serial});
        if (k.shape.kind == ColliderShape::Kind::Box) {
            box.SetAsBox(Extent(k.shape.size.x * k.scale.x) * 0.5f, Extent(k.shape.size.y * k.scale.y) * 0.5f,
                         ToB2(center), angle);
            def.shape = &box;
        } else {
            circle.m_p = ToB2(center);
            circle.m_radius = Extent(k.shape.radius * std::max(std::fabs(k.scale.x), std::fabs(k.scale.y)));
            def.shape = &circle;
        }
        s.fixture = BodyOf(s)->CreateFixture(&def);
        if (s.bodySlot >= 0) ApplyMass(bodies[static_cast<size_t>(s.bodySlot)]);
    }

    // Takes the shape out of Box2D (its touching contacts report an end, which the next
    // dispatch weighs against what the following step finds).
    void DestroyFixture(int32_t slot) {
        Shape& s = shapes[static_cast<size_t>(slot)];
        if (s.fixture && s.bodySlot >= 0) {
            Body& b = bodies[static_cast<size_t>(s.bodySlot)];
            b.body->DestroyFixture(s.fixture);
            for (int32_t* link = &b.firstShape; *link >= 0; link = &shapes[static_cast<size_t>(*link)].nextOnBody)
                if (*link == slot) {
                    *link = s.nextOnBody;
                    break;
                }
            s.nextOnBody = -1;
            ApplyMass(b);
        }
        s.fixture = nullptr;
        if (s.ownBody) world.DestroyBody(s.ownBody);
        s.ownBody = nullptr;
        s.bodySlot = -1;
    }

    void Attach(int32_t slot, const PhysicsWorld* owner) {
        DestroyFixture(slot);
        Shape& s = shapes[static_cast<size_t>(slot)];
        Collider& c = *s.collider;
        s.needsAttach = false;
        s.bodySlot = FindBodySlot(c, owner);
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
            b2BodyDef def;
            def.type = b2_kinematicBody;
            const Vec2 p = t.position().xy();
            const float r = t.rotation();
            s.syncedPosition = Finite(p) ? p : Vec2{};
            s.syncedRotation = std::isfinite(r) ? r : 0.0f;
            def.position = ToB2(s.syncedPosition);
            def.angle = s.syncedRotation * kDegToRad;
            s.ownBody = world.CreateBody(&def);
        }
        s.key = KeyFor(s);
        BuildFixture(slot);
        WakeBodyOf(s);
    }

    // A shape in Box2D already: its fixture rebuilt if its size, offset, scale or placement
    // changed, its filter renewed if its bits did.
    void SyncShape(int32_t slot) {
        Shape& s = shapes[static_cast<size_t>(slot)];
        if (ShapeKey key = KeyFor(s); !(key == s.key)) {
            s.key = key;
            b2Body* body = BodyOf(s);
            body->DestroyFixture(s.fixture);
            s.fixture = nullptr;
            BuildFixture(slot);
            WakeBodyOf(s);
        } else if (s.categoryBits != s.collider->categoryBits || s.maskBits != s.collider->maskBits) {
            b2Filter filter;
            filter.categoryBits = s.categoryBits = s.collider->categoryBits;
            filter.maskBits = s.maskBits = s.collider->maskBits;
            s.fixture->SetFilterData(filter);
            WakeBodyOf(s);
        }
    }

    // The end of a collider that KeyFor and SyncShape read: filter bits, offset, outline.
    static void PrefetchOutline(const Collider* c) {
        if (!c) return;
        Prefetch(&c->categoryBits);
        Prefetch(reinterpret_cast<const char*>(&c->offset) + sizeof(Vec2));
    }

    // Brings Box2D up to date with the scene: new shapes in, bodies where their transforms are,
    // fixtures rebuilt where a size, offset, scale or placement changed.
    //
    // A body's shapes are looked at right after the body, while its object (the transform the
    // shapes read again) is still in the cache; the shape loop then does the rest: new shapes
    // and shapes on still bodies of their own. Objects and colliders are scattered over the
    // heap: the body loop asks for the transforms (and our shape entries) two bodies ahead, for
    // the Box2D bodies (of awake ones) and colliders one ahead; the shape loop for the
    // transforms one ahead.
    void Sync(const PhysicsWorld* owner) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + 2 < bodies.size())
                if (const Body& ahead = bodies[i + 2]; ahead.rigidBody) {
                    Prefetch(&ahead.transform->localPosition);
                    if (ahead.firstShape >= 0) Prefetch(&shapes[static_cast<size_t>(ahead.firstShape)]);
                }
            if (i + 1 < bodies.size())
                if (const Body& next = bodies[i + 1]; next.rigidBody) {
                    // A sleeping body's Box2D side is reached only if its transform moved.
                    if (!next.asleep) Prefetch(next.body);
                    if (next.firstShape >= 0) PrefetchOutline(shapes[static_cast<size_t>(next.firstShape)].collider);
                }
            Body& b = bodies[i];
            if (!b.rigidBody) continue;
            PushBody(b);
            for (int32_t slot = b.firstShape; slot >= 0; slot = shapes[static_cast<size_t>(slot)].nextOnBody)
                if (!shapes[static_cast<size_t>(slot)].needsAttach) SyncShape(slot);
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            Shape& s = shapes[i];
            if (!s.collider || (s.bodySlot >= 0 && !s.needsAttach)) continue;  // done with its body
            if (i + 1 < shapes.size())
                if (const GameObject* next = shapes[i + 1].trigger.object) Prefetch(&next->transform().localPosition);
            const auto slot = static_cast<int32_t>(i);
            if (s.needsAttach) {
                Attach(slot, owner);
                continue;
            }
            if (s.ownBody) PushOwnBody(s);
            SyncShape(slot);
        }
    }

    // One step. Every shape is a sensor, so of a Box2D step only two parts do anything here:
    // the contact manager finds the pairs whose boxes meet and tests them (the recorder hears
    // every begin and end), and bodies with velocity move (PullBody). Both are run directly.
    // Box2D's own step would also gather every awake body into islands, solve their empty
    // constraints and synchronise every awake body's shapes with the broad-phase once more: for
    // thousands of units, most of the step, and the more of it the more units there are.
    //
    // The events are those of Box2D's step: a pair is tested when the boxes of its shapes meet,
    // and every shape's box is up to date when the pairs are looked for (teleports and moves
    // update it at once), so every pair that overlaps is tested with the shapes where they are.
    void Step(float h) {
        auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
        contacts.FindNewContacts();
        contacts.Collide();
        ++steps;
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + 2 < bodies.size())
                if (const Body& ahead = bodies[i + 2]; ahead.rigidBody && ahead.moving) {
                    Prefetch(ahead.body);
                    Prefetch(reinterpret_cast<const char*>(ahead.body) + 64);
                }
            Body& b = bodies[i];
            if (b.rigidBody && !b.asleep) PullBody(b, h);  // a sleeping body has not moved
        }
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
    if (!w.world.IsLocked()) w.Sync(this);
    PointQuery query;
    b2AABB box;
    box.lowerBound = ToB2(world - Vec2{kMinExtent, kMinExtent});
    box.upperBound = ToB2(world + Vec2{kMinExtent, kMinExtent});
    w.world.QueryAABB(&query, box);
    for (b2Fixture* f : query.found) {
        if (!f->TestPoint(ToB2(world))) continue;
        const ShapeHandle h = Unpack(f->GetUserData().pointer);
        if (w.Lookup(h)) result.push_back(w.shapes[static_cast<size_t>(h.slot)].collider);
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
    }
    Impl::Shape& s = w.shapes[static_cast<size_t>(slot)];
    s = Impl::Shape{};
    s.collider = &collider;
    s.serial = w.nextSerial++;
    collider.world_ = this;
    collider.slot_ = slot;
    ++w.liveShapes;
    // The fixture is built at the next step or query, once the RigidBody that may be added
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
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.gravityScale = 0;
    def.position = ToB2(b.syncedPosition);
    def.angle = b.syncedRotation * kDegToRad;
    b.damping = def.linearDamping = SafeDamping(rigidBody.linearDamping);
    b.body = w.world.CreateBody(&def);
    w.ApplyMass(b);
    rigidBody.world_ = this;
    rigidBody.slot_ = slot;
    // Colliders below may have been moving with a body further up, or with none.
    std::vector<Collider*> below;
    rigidBody.gameObject().GetComponentsInChildren(below);
    for (Collider* c : below)
        if (c->world_ == this && c->slot_ >= 0) w.shapes[static_cast<size_t>(c->slot_)].needsAttach = true;
}

void PhysicsWorld::RemoveBody(RigidBody& rigidBody) {
    Impl& w = *impl_;
    if (rigidBody.world_ != this || rigidBody.slot_ < 0) return;
    const int32_t slot = rigidBody.slot_;
    Impl::Body& b = w.bodies[static_cast<size_t>(slot)];
    // Its shapes find their next body at the next step; their pairs carry on unless that
    // step finds them apart.
    for (int32_t shape = b.firstShape; shape >= 0;) {
        Impl::Shape& s = w.shapes[static_cast<size_t>(shape)];
        shape = s.nextOnBody;
        s.nextOnBody = -1;
        s.fixture = nullptr;  // destroyed with the body
        s.bodySlot = -1;
        s.needsAttach = true;
    }
    w.world.DestroyBody(b.body);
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
    b.body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

Vec2 PhysicsWorld::Velocity(const RigidBody& rigidBody) const {
    if (rigidBody.world_ != this) return {};
    return FromB2(impl_->bodies[static_cast<size_t>(rigidBody.slot_)].body->GetLinearVelocity());
}

void PhysicsWorld::SetVelocity(RigidBody& rigidBody, Vec2 velocity) {
    if (rigidBody.world_ != this || !Finite(velocity)) return;
    Impl::Body& b = impl_->bodies[static_cast<size_t>(rigidBody.slot_)];
    impl_->Wake(b);
    b.moving = true;
    b.body->SetLinearVelocity(ToB2(velocity));
}

}  // namespace engine
