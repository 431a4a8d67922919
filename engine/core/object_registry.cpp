/*
 * Keeps one process-wide table that turns handles into object pointers. Register takes a free slot
 * or adds one, Unregister clears it and raises its generation, and Resolve accepts a handle only
 * while both generations agree.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_id.h"

namespace engine::object_registry {
namespace {

struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 0;
};

// Slot 0 is never handed out so that the zero handle means none.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;

}  // namespace

ObjectId Register(GameObject* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++g_live;
    // The generation is kept on reuse: after slot 5 is freed once, its next handle is {5, 1}, and
    // the old {5, 0} resolves to null.
    return {index, slots[index].generation};
}

void Unregister(ObjectId id) {
    auto& slots = Slots();
    // A repeated or stale call must stop here, or the index would enter the free list twice and
    // two objects would share a slot.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    ++slots[id.index].generation;  // every old handle to this slot now misses
    FreeSlots().push_back(id.index);
    --g_live;
}

GameObject* Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

void PrefetchSlot(ObjectId id) {
    const auto& slots = Slots();
    // Index 0 passes too, since slot 0 exists in the table.
    if (id.index < slots.size()) __builtin_prefetch(&slots[id.index]);
}

size_t LiveCount() { return g_live; }

}  // namespace engine::object_registry
