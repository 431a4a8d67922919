#pragma once
// Ranges drawn from a standard bit generator by our own arithmetic. The generators themselves
// (std::mt19937, std::mt19937_64) give the same bits under every standard library, but the
// std::*_distribution classes do not: libstdc++ and libc++ turn the same bits into different
// numbers. Everything that must replay a seed identically on the desktop and in the browser
// draws through these instead.
#include <cstdint>
#include <limits>

namespace engine {

// 64 random bits; a 32-bit generator is called twice, high half first.
template <class Bits>
uint64_t Draw64(Bits& bits) {
    static_assert(Bits::min() == 0, "a full-range generator is expected");
    if constexpr (Bits::max() >= std::numeric_limits<uint64_t>::max()) {
        return static_cast<uint64_t>(bits());
    } else {
        static_assert(Bits::max() == std::numeric_limits<uint32_t>::max(), "a 32- or 64-bit generator");
        const uint64_t high = static_cast<uint64_t>(bits());
        return (high << 32) | static_cast<uint64_t>(bits());
    }
}

// An integer in [0, bound), every value equally likely; 0 when bound is 0. Draws that would
// favour the low values (the last, partial copy of the range in 2^64) are thrown away.
template <class Bits>
uint64_t DrawBelow(Bits& bits, uint64_t bound) {
    if (bound <= 1) return 0;
    const uint64_t partial = (0 - bound) % bound;  // 2^64 mod bound
    for (;;) {
        const uint64_t x = Draw64(bits);
        if (x >= partial) return x % bound;
    }
}

// An integer in [min, max), upper bound excluded; min when the range is empty.
template <class Bits>
int DrawInt(Bits& bits, int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(DrawBelow(bits, span)));
}

// A float in [min, max], both ends included: a closed grid of 2^24 steps between them. The top
// step is max itself: min + (max - min) can round past it.
template <class Bits>
float DrawFloat(Bits& bits, float min, float max) {
    if (max < min) {
        const float t = min;
        min = max;
        max = t;
    }
    if (max == min) return min;
    constexpr uint64_t kSteps = uint64_t{1} << 24;
    const uint64_t step = DrawBelow(bits, kSteps + 1);
    const float v = min + (max - min) * static_cast<float>(static_cast<double>(step) / static_cast<double>(kSteps));
    return v < max ? v : max;
}

// A double in [0, 1): 53 random bits.
template <class Bits>
double DrawUnit(Bits& bits) {
    return static_cast<double>(Draw64(bits) >> 11) * (1.0 / static_cast<double>(uint64_t{1} << 53));
}

}  // namespace engine
