// The end of the mix: quiet sound passes only turned down by the headroom, a pile of voices never
// goes past the ceiling, and the gain comes back once the pile is over.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/bus_limiter.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr float kPi = 3.14159265f;

// `seconds` of a stereo sine of amplitude `amplitude` at 220 Hz.
std::vector<float> Sine(float amplitude, float seconds) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) out[2 * f] = out[2 * f + 1] = amplitude * std::sin(2 * kPi * 220 * f / kRate);
    return out;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(BusLimiterTest, PeaksStayUnderTheCeilingWhateverAddsUp) {
    const BusLimiter::Options options;
    struct Case {
        const char* what;
        float amplitude;
    };
    // One clip at its normal peak, five hits at once, a mix gone wild.
    for (const Case& c : {Case{"one clip", 0.8f}, Case{"five hits", 4.0f}, Case{"forty voices", 32.0f}}) {
        SCOPED_TRACE(c.what);
        BusLimiter limiter(kRate, 2, options);
        std::vector<float> s = Sine(c.amplitude, 0.2f);
        limiter.Process(s.data(), s.size() / 2);
        EXPECT_LE(Peak(s), options.ceiling);
        // Limiting takes off only what is needed: the loud mix still comes out near the ceiling.
        EXPECT_GT(Peak(s), std::min(options.ceiling, c.amplitude * options.headroom) * 0.95f);
    }
}

TEST(BusLimiterTest, QuietSoundIsOnlyTurnedDownByTheHeadroom) {
    BusLimiter limiter(kRate, 2);
    std::vector<float> s = Sine(0.5f, 0.1f);
    const std::vector<float> original = s;
    limiter.Process(s.data(), s.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) ASSERT_FLOAT_EQ(s[i], original[i] * BusLimiter::Options{}.headroom);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(BusLimiterTest, TheGainComesBackAfterABurst) {
    BusLimiter limiter(kRate, 2);
    std::vector<float> burst = Sine(6.0f, 0.05f);
    limiter.Process(burst.data(), burst.size() / 2);
    EXPECT_LT(limiter.gain(), 0.3f);
    // Processed in device-sized blocks, as the audio thread does.
    std::vector<float> quiet = Sine(0.3f, 1.0f);
    for (size_t at = 0; at < quiet.size(); at += 2048) limiter.Process(quiet.data() + at, std::min<size_t>(1024, (quiet.size() - at) / 2));
    EXPECT_GT(limiter.gain(), 0.99f);
    // Recovery is smooth, not a jump back at the end of the burst.
    BusLimiter again(kRate, 2);
    std::vector<float> burst2 = Sine(6.0f, 0.05f);
    again.Process(burst2.data(), burst2.size() / 2);
    std::vector<float> moment = Sine(0.3f, 0.01f);
    again.Process(moment.data(), moment.size() / 2);
    EXPECT_LT(again.gain(), 0.5f);
}

TEST(BusLimiterTest, ABrokenSampleIsSilencedAndDoesNotPoisonTheGain) {
    BusLimiter limiter(kRate, 2);
    std::vector<float> s = Sine(0.5f, 0.01f);
    s[10] = std::nanf("");
    s[11] = INFINITY;
    limiter.Process(s.data(), s.size() / 2);
    EXPECT_EQ(s[10], 0.0f);
    EXPECT_EQ(s[11], 0.0f);
    EXPECT_TRUE(std::isfinite(limiter.gain()));
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
}  // namespace engine
