#include "engine/audio/bus_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

BusLimiter::BusLimiter(int sampleRate, int channels, Options options)
    : channels_(std::max(1, channels)), options_(options) {
    const float frames = std::max(1.0f, options.release * static_cast<float>(std::max(1, sampleRate)));
    recovery_ = 1.0f - std::exp(-1.0f / frames);
}

void BusLimiter::Process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<size_t>(channels_);
        float peak = 0;
        for (int c = 0; c < channels_; ++c) {
            // A voice that produced garbage must not poison the gain for the rest of the session.
            if (!std::isfinite(frame[c])) frame[c] = 0;
            frame[c] *= options_.headroom;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Down at once, so this very frame stays under the ceiling; back up smoothly.
        const float needed = peak > options_.ceiling ? options_.ceiling / peak : 1.0f;
        gain_ = needed < gain_ ? needed : gain_ + (std::min(1.0f, needed) - gain_) * recovery_;
        for (int c = 0; c < channels_; ++c)
            frame[c] = std::clamp(frame[c] * gain_, -options_.ceiling, options_.ceiling);
    }
}

}  // namespace engine
