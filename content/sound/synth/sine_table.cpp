/*
 * Computes the shared sine table once, on first use, and returns that same array by reference from
 * then on.
 */
#include "content/sound/synth/sine_table.h"

#include "content/sound/synth/synth_units.h"

namespace content::synth {

const std::array<float, kSineTableSize + 1>& SineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (size_t i = 0; i <= kSineTableSize; ++i) {
            // Index 1024 is a quarter cycle, holding 1.
            t[i] = static_cast<float>(std::sin(2.0 * kPi * static_cast<double>(i) / kSineTableSize));
        }
        return t;
    }();
    return table;
}

}  // namespace content::synth
