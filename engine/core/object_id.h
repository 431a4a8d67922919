#pragma once
// Generation-counted handles for scene objects: "is my target still alive?" is one lookup and
// one comparison, and a removed object can never be reached through an old handle.
#include <cstddef>
#include <cstdint>

namespace engine {

class GameObject;

struct ObjectId {
    uint32_t index = 0;  // 0 means none, so a default handle never resolves
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

namespace object_registry {
ObjectId Register(GameObject* object);
void Unregister(ObjectId id);
GameObject* Resolve(ObjectId id);
// Starts loading what Resolve(id) will read (a hint; any id is allowed).
void PrefetchSlot(ObjectId id);
size_t LiveCount();
}  // namespace object_registry

}  // namespace engine
