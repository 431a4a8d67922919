#pragma once
// The sine and cosine of the last angle a transform was drawn at. Most sprites of a battle keep
// their rotation from one frame to the next (only swinging limbs and spinning shells turn), and
// the portable sine and cosine are the dearest part of placing a quad. The memo holds a pure
// function of the angle's bits, so any copy of it, or one left from another transform, is right.
#include <bit>
#include <cstdint>

#include "engine/core/portable_math.h"

namespace engine {

class TurnMemo {
public:
    SinCos Of(float degrees) {
        const uint32_t bits = std::bit_cast<uint32_t>(degrees);
        if (bits != bits_) {
            bits_ = bits;
            turn_ = SinCosDegrees(degrees);
        }
        return turn_;
    }

private:
    uint32_t bits_ = 0;  // +0 degrees
    SinCos turn_{0, 1};  // SinCosDegrees(0)
};

}  // namespace engine
