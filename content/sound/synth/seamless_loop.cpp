#include "content/sound/synth/seamless_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::synth {

void AddWrapped(SampleBuffer& loop, size_t at, const SampleBuffer& sound) {
    if (loop.empty()) return;
    size_t index = at % loop.size();
    for (float s : sound) {
        loop[index] += s;
        if (++index == loop.size()) index = 0;
    }
}

SampleBuffer FoldCrossfade(const SampleBuffer& bed, size_t loopLength) {
    SampleBuffer loop(bed.begin(), bed.begin() + static_cast<std::ptrdiff_t>(std::min(loopLength, bed.size())));
    const size_t overlap = std::min(bed.size() - loop.size(), loop.size());
    for (size_t n = 0; n < overlap; ++n) {
        // At n = 0 the start is all tail, so sample loopLength-1 runs straight into the tail's
        // next sample: the seam moves to where the fade ends, where it is inaudible.
        const double x = (static_cast<double>(n) + 0.5) / static_cast<double>(overlap);
        const auto fadeIn = static_cast<float>(std::sin(0.5 * kPi * x));
        const auto fadeOut = static_cast<float>(std::cos(0.5 * kPi * x));
        loop[n] = loop[n] * fadeIn + bed[loopLength + n] * fadeOut;
    }
    return loop;
}

void RotateToQuietStart(SampleBuffer& loop) {
    const size_t window = SecondsToSamples(0.01);
    if (loop.size() < 2 * window) return;
    // Sliding energy over a circular window.
    double energy = 0;
    for (size_t n = 0; n < window; ++n) energy += static_cast<double>(loop[n]) * loop[n];
    double quietest = std::numeric_limits<double>::max();
    size_t quietStart = 0;
    for (size_t n = 0; n < loop.size(); ++n) {
        if (energy < quietest) {
            quietest = energy;
            quietStart = n;
        }
        const float leaving = loop[n];
        const float entering = loop[(n + window) % loop.size()];
        energy += static_cast<double>(entering) * entering - static_cast<double>(leaving) * leaving;
    }
    // Within that window, the upward crossing whose samples are closest to zero.
    size_t best = quietStart;
    float bestSize = std::numeric_limits<float>::max();
    for (size_t k = 0; k < window; ++k) {
        const size_t n = (quietStart + k) % loop.size();
        const float previous = loop[(n + loop.size() - 1) % loop.size()];
        if (previous <= 0 && loop[n] >= 0) {
            const float size = std::max(-previous, loop[n]);
            if (size < bestSize) {
                bestSize = size;
                best = n;
            }
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace content::synth
