/*
 * Inspects the behaviours of a freshly copied tree and stops the program at the first fault. One
 * pass over the pairs lists the addresses of every original object, its transform and its
 * behaviours; sorted, that list can be searched by halves. A second pass sets each original's
 * behaviours beside the copy's, compares their classes, then scans the copy's raw bytes for a
 * listed address.
 */
#include "engine/core/copy_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace engine {

namespace {

// An address in the original tree, and what it is, for the message.
struct Landmark {
    uintptr_t address;
    const GameObject* object;
    const Behaviour* behaviour;  // null: the object itself or its transform
};

std::string Describe(const Landmark& l) {
    std::string what = l.behaviour ? "its " + TypeName(typeid(*l.behaviour)) : "the object";
    return what + " on \"" + l.object->name() + "\"";
}

void Stop(const char* condition, const std::string& message) { FailCheck(condition, message.c_str(), __FILE__, __LINE__); }

}  // namespace

// Behaviours are matched by index, so a copy must list at least as many as its original, in the
// same order.
void CheckCopies(const std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    if constexpr (!kDebugChecks) return;
    std::vector<Landmark> landmarks;
    // The list is finished before any copy is scanned, since a behaviour may point into an object
    // of a later pair.
    for (const auto& [from, to] : pairs) {
        landmarks.push_back({reinterpret_cast<uintptr_t>(from), from, nullptr});
        // The transform lies inside the object at an address of its own, which the object's
        // address would not match.
        landmarks.push_back({reinterpret_cast<uintptr_t>(&from->transform()), from, nullptr});
        for (const auto& b : from->behaviours()) landmarks.push_back({reinterpret_cast<uintptr_t>(b.get()), from, b.get()});
    }
    std::sort(landmarks.begin(), landmarks.end(), [](const Landmark& a, const Landmark& b) { return a.address < b.address; });

    for (const auto& [from, to] : pairs) {
        const auto& originals = from->behaviours();
        for (size_t i = 0; i < originals.size(); ++i) {
            const Behaviour& original = *originals[i];
            const Behaviour& copy = *to->behaviours()[i];
            if (typeid(copy) != typeid(original))
                Stop("a copy is of its original's class", TypeName(typeid(original)) + " on \"" + from->name() +
                                                              "\" was copied as a " + TypeName(typeid(copy)) +
                                                              ": a class derived from a behaviour takes its own "
                                                              "BehaviourOf<Class, Base>");
            // Every pointer-aligned word of the copy: a pointer field lies on one.
            const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
            // With 8-byte pointers and a 40-byte behaviour, `at` takes 0, 8, 16, 24 and 32; the
            // bound keeps the last read inside the object.
            for (size_t at = 0; at + sizeof(uintptr_t) <= copy.objectSize(); at += alignof(uintptr_t)) {
                uintptr_t word = 0;
                std::memcpy(&word, bytes + at, sizeof word);
                const auto hit = std::lower_bound(landmarks.begin(), landmarks.end(), word,
                                                  [](const Landmark& l, uintptr_t w) { return l.address < w; });
                // The search gives the first address not below the word, so it may be a mere
                // neighbour: among 0x100 and 0x200, the word 0x180 finds 0x200.
                if (hit != landmarks.end() && hit->address == word)
                    Stop("a copy holds no address in its original's tree",
                         "the copy of " + TypeName(typeid(original)) + " on \"" + from->name() + "\" holds the address of " +
                             Describe(*hit) + " of the tree it was copied from (at byte " + std::to_string(at) +
                             "): refer to another object or behaviour with a Ref, not a pointer");
            }
        }
    }
}

}  // namespace engine
