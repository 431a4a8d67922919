#pragma once
// A table sine: std::sin per sample was most of the synthesizer's time, and at audio levels a
// 4096-point table with linear interpolation (error about 3e-7) is indistinguishable from it.
// Inline, because oscillators call it once per sample.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace content::synth {

inline constexpr size_t kSineTableSize = 4096;

// One period of sine, plus one extra point so interpolation at the last index needs no wrap.
const std::array<float, kSineTableSize + 1>& SineTable();

// sin(2 pi * cycles), for any finite `cycles`.
inline float SineOfCycles(double cycles) {
    static const std::array<float, kSineTableSize + 1>& table = SineTable();
    const double position = (cycles - std::floor(cycles)) * static_cast<double>(kSineTableSize);
    const auto index = std::min(static_cast<size_t>(position), kSineTableSize - 1);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace content::synth
