#pragma once
// The last stage of the mix. Voices add up: a dozen hits at once over the music can reach several
// times full scale, and a device clamps that into a harsh buzz. The limiter scales the whole mix
// down just enough that no sample passes `ceiling`, then lets the gain come back over `release`
// seconds, so a pile of hits ducks briefly instead of clipping. Below the ceiling the sound is
// only multiplied by `headroom`, the fixed gain that keeps an ordinary battle well clear of it.
#include <cstddef>

namespace engine {

class BusLimiter {
public:
    struct Options {
        float headroom = 0.7f;  // about -3 dB on every voice before limiting
        float ceiling = 0.89f;  // about -1 dB
        float release = 0.15f;  // seconds for the gain to recover most of the way
    };

    BusLimiter(int sampleRate, int channels, Options options);
    BusLimiter(int sampleRate, int channels) : BusLimiter(sampleRate, channels, Options{}) {}

    // Limits interleaved samples in place: `frames` frames of `channels` samples each.
    void Process(float* samples, size_t frames);

    float gain() const { return gain_; }  // the limiting gain now, 1 when nothing is limited

private:
    int channels_;
    Options options_;
    float recovery_;  // the share of the way back to 1 the gain goes per frame
    float gain_ = 1;
};

}  // namespace engine
