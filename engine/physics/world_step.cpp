// A step of the world and the fixed steps of a frame (see physics_world.h).
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// A frame of exactly 1/60 s must give exactly one step despite float rounding.
constexpr float kStepSlack = 1e-6f;

}  // namespace

// Brings the broad-phase up to date with the scene: new shapes in, bodies where their
// transforms are, outlines rebuilt where a size, offset, scale or placement changed.
//
// A body's shapes are looked at right after the body, while its object (the transform the
// shapes read again) is still in the cache; the shape loop then does the rest: new shapes
// and shapes on still bodies of their own. Objects and colliders are scattered over the
// heap: the body loop asks for the transforms (and our shape entries) two bodies ahead, for
// the colliders one ahead; the shape loop for the transforms one ahead.
void PhysicsWorld::Impl::Sync(const PhysicsWorld* owner) {
    constexpr size_t kFar = 2, kNear = 1;  // bodies ahead: their objects, their colliders
    for (size_t i = 0; i < bodies.size(); ++i) {
        if constexpr (kPrefetchHints) {
            if (i + kFar < bodies.size())
                if (const Body& ahead = bodies[i + kFar]; ahead.rigidBody) {
                    Prefetch(&ahead.transform->localPosition);
                    if (ahead.firstShape >= 0) Prefetch(&shapes[static_cast<size_t>(ahead.firstShape)]);
                }
            if (i + kNear < bodies.size())
                if (const Body& next = bodies[i + kNear]; next.rigidBody && next.firstShape >= 0)
                    PrefetchOutline(shapes[static_cast<size_t>(next.firstShape)].collider);
        }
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
        if (kPrefetchHints && k + 1 < looseSlots.size())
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
void PhysicsWorld::Impl::Step(float h) {
    broadPhase.FindPairs([this](int32_t a, int32_t b) { AddPair(a, b); });
    Collide();
    ++steps;
    for (Body& b : bodies)
        if (b.rigidBody && !b.asleep) PullBody(b, h);  // a sleeping body has not moved
}

void PhysicsWorld::Simulate(float scaledDeltaTime) {
    Impl& w = *impl_;
    if (w.simulating || !(scaledDeltaTime > 0) || !std::isfinite(scaledDeltaTime)) return;
    w.simulating = true;
    const auto started = w.timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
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
    if (w.timed)
        w.simulateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    w.simulating = false;
}

}  // namespace engine
