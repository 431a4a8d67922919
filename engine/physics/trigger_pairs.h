#pragma once
// Engine-internal: the book of touching trigger pairs and the delivery of their events.
//
// A step only records "these two began/stopped touching" while it tests the contacts; after the
// step the book settles each pair on its last report (a shape rebuilt in place reports an
// end and a begin in one step and stays touching, without any event) and calls the hooks: every
// exit, then every enter, then a stay for each pair still touching. Hooks may disable, destroy
// or create colliders, so delivery works from copies and asks before every single call whether
// both sides are still there.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "engine/physics/pair_index.h"

namespace engine {

class Collider;
class GameObject;

// A shape in the world: its slot and the serial it got when it was created there. A slot is
// reused after its shape goes; the serial never is, so stale reports are recognised.
struct ShapeHandle {
    int32_t slot = -1;
    uint32_t serial = 0;
    constexpr bool operator==(const ShapeHandle&) const = default;
};

// Who hears about a shape's contacts: the collider's own object and, when the collider sits on
// a child, the object of its rigid body.
struct TriggerShape {
    Ref<Collider> collider;
    Collider* live = nullptr;  // the same collider; only read while its pair stands
    GameObject* object = nullptr;  // the collider's object, likewise: a stay goes to it unread
    ObjectId receivers[2]{};
};

struct TriggerPair {
    ShapeHandle a, b;  // a has the lower slot
    TriggerShape sideA, sideB;
    // Each side that heard the enter is owed an exit. A hook on side A may end the pair before
    // side B's turn; B then hears neither.
    bool enteredA = false, enteredB = false;
    bool entered() const { return enteredA || enteredB; }
};

class TriggerPairs {
public:
    // Null when the handle no longer names a live shape.
    using Lookup = std::function<const TriggerShape*(ShapeHandle)>;

    // From a step's contact tests; must not touch anything else (the step is under way).
    void Record(ShapeHandle a, ShapeHandle b, bool touching);
    // After a step: settles the reports since the last dispatch and calls the hooks.
    void Dispatch(const Lookup& lookup);
    // The shape leaves the world: its pairs are forgotten. Returns those whose enter was
    // delivered; the caller owes them an exit (DeliverExit) once its own state is consistent.
    std::vector<TriggerPair> Forget(ShapeHandle shape);
    void DeliverExit(const TriggerPair& pair) const;
    // A rigid body left the world (its object may be going): hooks being delivered look again.
    void NoteRemoval() { ++epoch_; }

    size_t touchingCount() const { return list_.size(); }

private:
    struct Report {
        ShapeHandle a, b;
        bool touching;
    };
    static uint64_t KeyOf(int32_t slotA, int32_t slotB);
    static uint64_t KeyOf(const TriggerPair& p) { return KeyOf(p.a.slot, p.b.slot); }
    TriggerPair* Find(uint64_t key);
    bool StillTouching(uint64_t key, const TriggerPair& pair);
    void Add(const TriggerPair& pair);
    TriggerPair Remove(uint64_t key);  // the key must be there
    void Link(int32_t slot, int32_t partner);
    void Unlink(int32_t slot, int32_t partner);

    std::vector<Report> reports_;
    // Touching pairs in the order they began (an ended pair's place goes to the last one), so
    // stays go out in an order that depends only on what happened.
    std::vector<TriggerPair> list_;
    PairIndex index_;  // key -> place in list_
    std::vector<std::vector<int32_t>> partners_;  // by slot: the slots it touches
    uint64_t epoch_ = 0;  // moves whenever a pair ends or a shape or body leaves
};

}  // namespace engine
