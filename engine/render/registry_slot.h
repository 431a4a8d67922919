#pragma once
// A component's index in its system's list while registered. A copy starts unregistered: the
// copy registers itself when it is enabled.
#include <cstddef>

namespace engine {

struct RegistrySlot {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t index = kNone;

    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
    bool registered() const { return index != kNone; }
};

}  // namespace engine
