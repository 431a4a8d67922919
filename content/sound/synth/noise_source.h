#pragma once
// White noise from a fixed seed, so every generated sound is the same on every run and machine
// (std:: distributions are not specified bit-for-bit across standard libraries).
#include <cstdint>

namespace content::synth {

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // Uniform in [-1, 1).
    float Next() {
        // xorshift32: tiny state, full period, plenty for audio noise.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }
    // Uniform in [0, 1).
    float Unit() { return Next() * 0.5f + 0.5f; }

private:
    uint32_t state_;
};

}  // namespace content::synth
