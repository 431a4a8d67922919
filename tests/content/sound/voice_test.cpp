// The synthesizer's building blocks, where a fault would be hidden later by the mixdown's DC
// blocker and normalization: waveforms centred on zero at any duty, notes that end in silence,
// noise fixed by its seed, and loops whose rotation keeps them the same loop.
#include "content/sound/synth/voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/sound/synth/seamless_loop.h"

namespace content::synth {
namespace {

double Mean(const SampleBuffer& s) { return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size()); }

TEST(SynthVoiceTest, EveryWaveformIsCentredAndFullScale) {
    struct Case {
        Wave wave;
        float duty;
    };
    const Case cases[] = {{Wave::kSquare, 0.5f}, {Wave::kSquare, 0.25f}, {Wave::kSquare, 0.1f}, {Wave::kTriangle, 0.5f},
                          {Wave::kSaw, 0.5f},    {Wave::kSine, 0.5f},    {Wave::kNoise, 0.5f}};
    for (const Case& c : cases) {
        // A held note at full level, long enough that the envelope's edges do not matter.
        const Voice voice = {.wave = c.wave, .hz = 441, .duty = c.duty, .gate = 1.0f,
                             .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 1.0f, .release = 0.001f},
                             .gain = 1.0f};
        const SampleBuffer s = RenderVoice(voice);
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::abs(x));
        EXPECT_LT(std::abs(Mean(s)), 0.01) << "wave " << static_cast<int>(c.wave) << " duty " << c.duty;
        EXPECT_GT(peak, 0.8f) << "wave " << static_cast<int>(c.wave);
        EXPECT_LT(peak, 2.0f) << "wave " << static_cast<int>(c.wave);
    }
}

TEST(SynthVoiceTest, ANoteLastsGatePlusReleaseAndEndsInSilence) {
    const Voice voice = {.wave = Wave::kSquare, .hz = 300, .gate = 0.2f,
                         .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f}, .gain = 0.8f};
    const SampleBuffer s = RenderVoice(voice);
    EXPECT_EQ(s.size(), SecondsToSamples(0.3));
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 0.005f);
    // Still sounding at the sustain level just before the release.
    float held = 0;
    for (size_t n = SecondsToSamples(0.18); n < SecondsToSamples(0.2); ++n) held = std::max(held, std::abs(s[n]));
    EXPECT_NEAR(held, 0.8f * 0.5f, 0.1f);
}

TEST(SynthVoiceTest, NoiseIsFixedByItsSeed) {
    Voice voice = {.wave = Wave::kNoise, .gate = 0.05f, .gain = 1.0f, .seed = 7};
    const SampleBuffer a = RenderVoice(voice);
    EXPECT_EQ(a, RenderVoice(voice));
    voice.seed = 8;
    EXPECT_NE(a, RenderVoice(voice));
}

TEST(SeamlessLoopTest, RotationKeepsTheLoopAndStartsItOnAQuietCrossing) {
    // A tone under a loud burst: the quiet start has to be found away from the burst.
    SampleBuffer loop(SecondsToSamples(0.5));
    for (size_t n = 0; n < loop.size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        const double burst = n < loop.size() / 2 ? 1.0 : 0.05;
        loop[n] = static_cast<float>(burst * std::sin(2 * 3.14159265358979 * 200 * t + 1.0));
    }
    SampleBuffer rotated = loop;
    RotateToQuietStart(rotated);
    EXPECT_LT(std::abs(rotated.front()), 0.01f);
    EXPECT_LT(std::abs(rotated.back()), 0.01f);
    const auto at = std::search(loop.begin(), loop.end(), rotated.begin(), rotated.begin() + 64);
    ASSERT_NE(at, loop.end());
    const size_t shift = static_cast<size_t>(at - loop.begin());
    EXPECT_GE(shift, loop.size() / 2) << "started inside the loud half";
    for (size_t n = 0; n < loop.size(); ++n) ASSERT_EQ(rotated[n], loop[(n + shift) % loop.size()]) << n;
}

TEST(SeamlessLoopTest, AWrappedSoundContinuesAtTheStart) {
    SampleBuffer loop(100, 0.0f);
    const SampleBuffer sound(30, 1.0f);
    AddWrapped(loop, 90, sound);
    EXPECT_EQ(std::count(loop.begin(), loop.end(), 1.0f), 30);
    EXPECT_EQ(loop[99], 1.0f);
    EXPECT_EQ(loop[19], 1.0f);
    EXPECT_EQ(loop[20], 0.0f);
}

}  // namespace
}  // namespace content::synth
