#pragma once
// Counters in the store only ever grow by read-add-write, and a long-lived profile (or a tampered
// file) can sit near the int32 limit; plain `a + b` would be signed overflow, which is undefined.
// Clamping keeps a maxed-out counter at its maximum instead of wrapping it negative.
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace engine
