#include "engine/physics/trigger_pairs.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

enum class TriggerEvent { Enter, Stay, Exit };

constexpr uint8_t HookOf(TriggerEvent event) {
    switch (event) {
        case TriggerEvent::Enter: return kHookTriggerEnter;
        case TriggerEvent::Stay: return kHookTriggerStay;
        case TriggerEvent::Exit: return kHookTriggerExit;
    }
    return kHookTriggers;
}

void Call(Behaviour& b, TriggerEvent event, Collider& other) {
    switch (event) {
        case TriggerEvent::Enter: b.OnTriggerEnter(other); break;
        case TriggerEvent::Stay: b.OnTriggerStay(other); break;
        case TriggerEvent::Exit: b.OnTriggerExit(other); break;
    }
}

// Every enabled behaviour of the side's receivers hears about the other side. Any hook may end
// the pair or take either collider away, but all of that goes through Forget or NoteRemoval and
// moves the epoch; while it stands still, the pair and the pointers looked up for it hold, so the
// thousands of stays of a step cost no lookups. `validated` is the epoch at which the pair was
// last known to stand (an exit's pair stands while both colliders' objects exist).
//
// Only behaviours whose class has the hook are called (the others would do nothing), and the
// object's listener bits find them without visiting the rest.
template <class Valid>
void DeliverSide(const TriggerShape& self, const TriggerShape& other, TriggerEvent event, const uint64_t& epoch,
                 uint64_t& validated, const Valid& stillValid) {
    const uint8_t hook = HookOf(event);
    for (size_t r = 0; r < 2; ++r) {
        const ObjectId id = self.receivers[r];
        if (!id) continue;
        uint64_t resolved = epoch - 1;
        GameObject* object = nullptr;
        Collider* otherCollider = nullptr;
        for (size_t i = 0;; ++i) {
            if (resolved != epoch) {
                if (validated != epoch) {
                    if (!stillValid()) return;
                    validated = epoch;
                }
                // While an enter's or a stay's pair stands, both colliders are in the world, so
                // the shape's own object is the live collider's: no lookup.
                object = r == 0 && event != TriggerEvent::Exit ? self.object : object_registry::Resolve(id);
                otherCollider = event == TriggerEvent::Exit ? other.collider.get() : other.live;
                if (!otherCollider) return;
                if (!object) break;
                resolved = epoch;
            }
            // Looked up every time: a hook may add behaviours to the object.
            i = object->NextTriggerListener(i);
            Behaviour* b = object->behaviourAt(i);
            if (!b) break;
            if (b->enabled() && (b->hooks() & hook)) Call(*b, event, *otherCollider);
        }
    }
}

}  // namespace

uint64_t TriggerPairs::KeyOf(int32_t slotA, int32_t slotB) {
    const auto lo = static_cast<uint64_t>(std::min(slotA, slotB));
    const auto hi = static_cast<uint64_t>(std::max(slotA, slotB));
    return lo << 32 | hi;
}

TriggerPair* TriggerPairs::Find(uint64_t key) {
    const uint32_t* at = index_.Find(key);
    return at ? &list_[*at] : nullptr;
}

bool TriggerPairs::StillTouching(uint64_t key, const TriggerPair& pair) {
    const TriggerPair* now = Find(key);
    return now && now->a == pair.a && now->b == pair.b;
}

void TriggerPairs::Add(const TriggerPair& pair) {
    index_.Insert(KeyOf(pair), static_cast<uint32_t>(list_.size()));
    list_.push_back(pair);
    Link(pair.a.slot, pair.b.slot);
    Link(pair.b.slot, pair.a.slot);
}

TriggerPair TriggerPairs::Remove(uint64_t key) {
    const uint32_t at = *index_.Find(key);
    index_.Erase(key);
    TriggerPair gone = std::move(list_[at]);
    if (at + 1 != list_.size()) {
        list_[at] = std::move(list_.back());
        *index_.Find(KeyOf(list_[at])) = at;
    }
    list_.pop_back();
    Unlink(gone.a.slot, gone.b.slot);
    Unlink(gone.b.slot, gone.a.slot);
    ++epoch_;
    return gone;
}

void TriggerPairs::Record(ShapeHandle a, ShapeHandle b, bool touching) {
    if (b.slot < a.slot) std::swap(a, b);
    reports_.push_back({a, b, touching});
}

void TriggerPairs::Link(int32_t slot, int32_t partner) {
    if (static_cast<size_t>(slot) >= partners_.size()) partners_.resize(static_cast<size_t>(slot) + 1);
    partners_[static_cast<size_t>(slot)].push_back(partner);
}

void TriggerPairs::Unlink(int32_t slot, int32_t partner) {
    if (static_cast<size_t>(slot) >= partners_.size()) return;
    auto& list = partners_[static_cast<size_t>(slot)];
    auto it = std::find(list.begin(), list.end(), partner);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void TriggerPairs::Dispatch(const Lookup& lookup) {
    // Reports made while hooks run (a shape taken out by a hook) belong to the next step.
    std::vector<Report> reports;
    reports.swap(reports_);
    // Reports naming a shape that has gone since are void: its pairs were settled when it left.
    std::erase_if(reports, [&](const Report& r) { return !lookup(r.a) || !lookup(r.b); });
    // Within a step the last report of a pair decides.
    std::stable_sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) {
        return KeyOf(x.a.slot, x.b.slot) < KeyOf(y.a.slot, y.b.slot);
    });

    std::vector<TriggerPair> exits;
    std::vector<uint64_t> enters;
    for (size_t i = 0; i < reports.size(); ++i) {
        const uint64_t key = KeyOf(reports[i].a.slot, reports[i].b.slot);
        if (i + 1 < reports.size() && KeyOf(reports[i + 1].a.slot, reports[i + 1].b.slot) == key) continue;
        const Report& r = reports[i];
        const bool known = Find(key) != nullptr;
        if (known && !r.touching) {
            exits.push_back(Remove(key));
        } else if (!known && r.touching) {
            Add(TriggerPair{r.a, r.b, *lookup(r.a), *lookup(r.b)});
            enters.push_back(key);
        }
    }

    for (const TriggerPair& pair : exits) DeliverExit(pair);

    for (uint64_t key : enters) {
        TriggerPair* found = Find(key);
        if (!found) continue;  // a hook took one side away before its turn
        found->enteredA = true;
        const TriggerPair pair = *found;
        auto valid = [&] { return StillTouching(key, pair); };
        uint64_t validated = epoch_;
        DeliverSide(pair.sideA, pair.sideB, TriggerEvent::Enter, epoch_, validated, valid);
        if (validated != epoch_ && !valid()) continue;
        Find(key)->enteredB = true;
        validated = epoch_;
        DeliverSide(pair.sideB, pair.sideA, TriggerEvent::Enter, epoch_, validated, valid);
    }

    std::vector<uint64_t> touching;
    touching.reserve(list_.size());
    for (const TriggerPair& p : list_) touching.push_back(KeyOf(p));
    // Pairs are only added above, so while no pair has ended the list is still the snapshot.
    const uint64_t snapshotEpoch = epoch_;
    for (size_t i = 0; i < touching.size(); ++i) {
        // Ahead of the delivery, each stage reading only what the one before asked for: the
        // colliders (the hooks are given them) four pairs ahead, the objects three ahead, where
        // their first listener is listed two ahead, that listener one ahead. (While no pair has
        // ended the list is the snapshot and its colliders and objects are alive.)
        if (kPrefetchHints && epoch_ == snapshotEpoch) {
            if (i + 4 < list_.size()) {
                Prefetch(list_[i + 4].sideA.live);
                Prefetch(list_[i + 4].sideB.live);
            }
            if (i + 3 < list_.size()) {
                Prefetch(list_[i + 3].sideA.object);
                Prefetch(list_[i + 3].sideB.object);
            }
            if (i + 2 < list_.size()) {
                list_[i + 2].sideA.object->PrefetchFirstTriggerListenerEntry();
                list_[i + 2].sideB.object->PrefetchFirstTriggerListenerEntry();
            }
            if (i + 1 < list_.size()) {
                list_[i + 1].sideA.object->PrefetchFirstTriggerListener();
                list_[i + 1].sideB.object->PrefetchFirstTriggerListener();
            }
        }
        const uint64_t key = touching[i];
        const TriggerPair* found = epoch_ == snapshotEpoch ? &list_[i] : Find(key);
        if (!found || !found->entered()) continue;
        const TriggerPair pair = *found;
        auto valid = [&] { return StillTouching(key, pair); };
        uint64_t validated = epoch_;
        DeliverSide(pair.sideA, pair.sideB, TriggerEvent::Stay, epoch_, validated, valid);
        DeliverSide(pair.sideB, pair.sideA, TriggerEvent::Stay, epoch_, validated, valid);
    }
}

std::vector<TriggerPair> TriggerPairs::Forget(ShapeHandle shape) {
    ++epoch_;  // also when it touched nothing: its object may be about to go
    std::vector<TriggerPair> owed;
    if (shape.slot < 0 || static_cast<size_t>(shape.slot) >= partners_.size()) return owed;
    const std::vector<int32_t> partners = partners_[static_cast<size_t>(shape.slot)];
    for (int32_t partner : partners) {
        const uint64_t key = KeyOf(shape.slot, partner);
        if (!Find(key)) continue;
        TriggerPair gone = Remove(key);
        if (gone.entered()) owed.push_back(std::move(gone));
    }
    // Its reports still waiting for the dispatch are void, and the dispatch drops them: their
    // handle's serial names no live shape. (Sweeping them here made removing every shape of a
    // big scene quadratic: each removal adds the ends of its contacts to the list.)
    return owed;
}

void TriggerPairs::DeliverExit(const TriggerPair& pair) const {
    // An exit is owed for as long as both objects exist, even if a hook disabled the partner too.
    auto valid = [&] { return pair.sideA.collider.get() && pair.sideB.collider.get(); };
    uint64_t validated = epoch_ - 1;
    if (pair.enteredA) DeliverSide(pair.sideA, pair.sideB, TriggerEvent::Exit, epoch_, validated, valid);
    if (pair.enteredB) DeliverSide(pair.sideB, pair.sideA, TriggerEvent::Exit, epoch_, validated, valid);
}

}  // namespace engine
