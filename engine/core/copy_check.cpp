#include "engine/core/copy_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"

namespace engine {

#if LANEBOUND_DEBUG_CHECKS

namespace {

// An address in the original tree, and what it is, for the message.
struct Landmark {
    uintptr_t address;
    const GameObject* object;
    const Behaviour* behaviour;  // null: the object itself or its transform
};

std::string Describe(const Landmark& l) {
    std::string what = l.behaviour ? "its " + debug_detail::NameOf(typeid(*l.behaviour)) : "the object";
    return what + " on \"" + l.object->name() + "\"";
}

}  // namespace

void CheckCopies(const std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    std::vector<Landmark> landmarks;
    for (const auto& [from, to] : pairs) {
        landmarks.push_back({reinterpret_cast<uintptr_t>(from), from, nullptr});
        landmarks.push_back({reinterpret_cast<uintptr_t>(&from->transform()), from, nullptr});
        for (const auto& b : from->behaviours()) landmarks.push_back({reinterpret_cast<uintptr_t>(b.get()), from, b.get()});
    }
    std::sort(landmarks.begin(), landmarks.end(), [](const Landmark& a, const Landmark& b) { return a.address < b.address; });

    for (const auto& [from, to] : pairs) {
        const auto& originals = from->behaviours();
        for (size_t i = 0; i < originals.size(); ++i) {
            const Behaviour& original = *originals[i];
            const Behaviour& copy = *to->behaviours()[i];
            LANEBOUND_DEBUG_CHECK(typeid(copy) == typeid(original),
                                  debug_detail::NameOf(typeid(original)) + " on \"" + from->name() +
                                      "\" was copied as a " + debug_detail::NameOf(typeid(copy)) +
                                      ": a class derived from a behaviour takes its own BehaviourOf<Class, Base>");
            // Every pointer-aligned word of the copy: a pointer field lies on one.
            const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
            for (size_t at = 0; at + sizeof(uintptr_t) <= copy.objectSize(); at += alignof(uintptr_t)) {
                uintptr_t word = 0;
                std::memcpy(&word, bytes + at, sizeof word);
                const auto hit = std::lower_bound(landmarks.begin(), landmarks.end(), word,
                                                  [](const Landmark& l, uintptr_t w) { return l.address < w; });
                LANEBOUND_DEBUG_CHECK(hit == landmarks.end() || hit->address != word,
                                      "the copy of " + debug_detail::NameOf(typeid(original)) + " on \"" + from->name() +
                                          "\" holds the address of " + Describe(*hit) + " of the tree it was copied from" +
                                          " (at byte " + std::to_string(at) +
                                          "): refer to another object or behaviour with a Ref, not a pointer");
            }
        }
    }
}

#else

void CheckCopies(const std::vector<std::pair<const GameObject*, GameObject*>>&) {}

#endif

}  // namespace engine
