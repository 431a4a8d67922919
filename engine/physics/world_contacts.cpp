// The world's contacts: two shapes whose fat boxes met. A contact is tested every step while the
// fat boxes still meet and one of its shapes is awake, and reports when its shapes begin or stop
// touching; it ends when the fat boxes part, its filter no longer allows it, or a shape goes.
#include <utility>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/shape_overlap.h"

namespace engine {

void PhysicsWorld::Impl::Report(const Contact& c, bool touching) {
    pairs.Record({c.shape[0], shapes[static_cast<size_t>(c.shape[0])].serial},
                 {c.shape[1], shapes[static_cast<size_t>(c.shape[1])].serial}, touching);
}

int32_t PhysicsWorld::Impl::FindContact(int32_t a, int32_t b) const {
    for (int32_t i = states[static_cast<size_t>(a)].firstContact; i >= 0;) {
        const Contact& c = contacts[static_cast<size_t>(i)];
        const int32_t side = c.SideOf(a);
        if (c.shape[1 - side] == b) return i;
        i = c.next[side];
    }
    return -1;
}

void PhysicsWorld::Impl::CreateContact(int32_t a, int32_t b) {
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
void PhysicsWorld::Impl::DestroyContact(int32_t index) {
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

void PhysicsWorld::Impl::DestroyContactsOf(int32_t slot) {
    while (StateOf(slot).firstContact >= 0) DestroyContact(StateOf(slot).firstContact);
}

// From the broad-phase: the fat boxes of two shapes met (one of them moved, came or was
// refiltered). a < b.
void PhysicsWorld::Impl::AddPair(int32_t a, int32_t b) {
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
void PhysicsWorld::Impl::Collide() {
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

}  // namespace engine
