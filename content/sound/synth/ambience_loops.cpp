#include "content/sound/synth/ambience_loops.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sound/synth/noise_source.h"
#include "content/sound/synth/oscillator.h"
#include "content/sound/synth/seamless_loop.h"
#include "content/sound/synth/sine_table.h"
#include "content/sound/synth/state_variable_filter.h"
#include "content/sound/synth/voice.h"

namespace content::synth {
namespace {

constexpr size_t kControlSamples = 32;
constexpr double kCrossfadeSeconds = 0.4;

// A cycle of the loop as a phase in [0, 1): every slow modulation below is a function of it, so
// each one repeats exactly at the loop point.
double LoopPhase(size_t n, size_t loopLength) {
    return static_cast<double>(n % loopLength) / static_cast<double>(loopLength);
}

double Cycle(double phase, double cycles, double offset = 0) { return SineOfCycles(phase * cycles + offset); }

// A filtered noise's cutoff and level at one point of the loop.
struct BandLevel {
    double cutoff;
    double level;
};

// Noise through a filter whose cutoff and level follow `shape(phase)`; rendered past the loop end
// and cross-faded, since noise itself has no period.
template <typename Shape>
SampleBuffer NoiseBed(size_t loopLength, uint32_t seed, FilterMode mode, float resonance, Shape shape) {
    const size_t length = loopLength + SecondsToSamples(kCrossfadeSeconds);
    SampleBuffer bed(length);
    NoiseSource noise(seed);
    StateVariableFilter filter(mode, resonance);
    // The shape is slow: sample it at a control rate and glide the level between points.
    float level = 0;
    float levelStep = 0;
    for (size_t n = 0; n < length; ++n) {
        if (n % kControlSamples == 0) {
            const auto now = shape(LoopPhase(n, loopLength));
            const auto next = shape(LoopPhase(n + kControlSamples, loopLength));
            filter.SetCutoff(static_cast<float>(now.cutoff));
            level = static_cast<float>(now.level);
            levelStep = static_cast<float>((next.level - now.level) / kControlSamples);
        }
        bed[n] = filter.Process(noise.Next()) * level;
        level += levelStep;
    }
    return FoldCrossfade(bed, loopLength);
}

}  // namespace

SampleBuffer BuildWind() {
    const size_t length = SecondsToSamples(3.0);
    // The body of the wind, rising and falling once per loop with a smaller gust on top.
    // A low-pass with a little resonance: the air's rush without hiss, and a hint of a howl.
    SampleBuffer wind = NoiseBed(length, 301, FilterMode::kLowPass, 1.2f, [](double phase) {
        const double gust = 0.5 + 0.3 * Cycle(phase, 1) + 0.2 * Cycle(phase, 2, 0.3);
        return BandLevel{400 + 600 * gust, 0.35 + 0.65 * gust};
    });
    // A thin whistle that follows the gusts from higher up.
    const SampleBuffer whistle = NoiseBed(length, 302, FilterMode::kBandPass, 6.0f, [](double phase) {
        const double gust = 0.5 + 0.5 * Cycle(phase, 1, 0.1);
        return BandLevel{700 + 500 * gust, 0.12 * gust * gust};
    });
    for (size_t n = 0; n < length; ++n) wind[n] += whistle[n];
    RotateToQuietStart(wind);
    return wind;
}

SampleBuffer BuildDarkForest() {
    const double seconds = 8.0;
    const size_t length = SecondsToSamples(seconds);
    // The drone: a low fifth (55 and 82.5 Hz make whole cycles in 8 s, so they repeat exactly),
    // breathing slowly, over a dark rumble of noise.
    SampleBuffer forest = NoiseBed(length, 311, FilterMode::kLowPass, 0.7f, [](double phase) {
        return BandLevel{180 + 60 * Cycle(phase, 1), 0.8 + 0.2 * Cycle(phase, 2)};
    });
    Oscillator low(Wave::kSine, 0.5f, 0);
    Oscillator fifth(Wave::kSine, 0.5f, 0);
    std::array<float, kControlSamples> a{};
    std::array<float, kControlSamples> b{};
    for (size_t block = 0; block < length; block += kControlSamples) {
        const size_t count = std::min(kControlSamples, length - block);
        low.Render(55, {a.data(), count});
        fifth.Render(82.5f, {b.data(), count});
        const auto breath = static_cast<float>(0.75 + 0.25 * Cycle(LoopPhase(block, length), 1, 0.25));
        for (size_t k = 0; k < count; ++k) forest[block + k] += (0.22f * a[k] + 0.12f * b[k]) * breath;
    }

    // Crickets: groups of three quick chirps at a high pitch, at uneven (but fixed) times.
    NoiseSource timing(312);
    const Voice chirp = {.wave = Wave::kSine, .hz = 4400, .gate = 0.012f,
                         .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.6f, .release = 0.008f},
                         .gain = 0.06f};
    for (double at = 0.3; at < seconds; at += 0.55 + 0.35 * timing.Unit()) {
        for (int k = 0; k < 3; ++k) {
            Voice one = chirp;
            one.hz += 120.0f * timing.Next();
            AddWrapped(forest, SecondsToSamples(at + 0.04 * k), RenderVoice(one));
        }
    }

    // An owl, once per loop: "hoo ... hoo-hoo", each hoot sliding down a little.
    const Voice hoot = {.wave = Wave::kSine, .hz = 400, .endHz = 350, .gate = 0.22f,
                        .envelope = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.7f, .release = 0.12f},
                        .gain = 0.3f, .vibratoHz = 6, .vibratoCents = 8};
    for (const double at : {2.4, 3.05, 3.4}) {
        AddWrapped(forest, SecondsToSamples(at), RenderVoice(hoot));
        Voice breathy = hoot;
        breathy.wave = Wave::kTriangle;
        breathy.gain = 0.06f;
        AddWrapped(forest, SecondsToSamples(at), RenderVoice(breathy));
    }
    RotateToQuietStart(forest);
    return forest;
}

SampleBuffer BuildShurikenWhirr() {
    const size_t length = SecondsToSamples(0.5);
    // Twenty turns a second (ten per loop): the blades chop the air, a pulse of noise per turn,
    // over a buzzing saw that makes whole cycles in the loop.
    constexpr double kTurns = 10;
    auto turn = [](double phase) {
        const double pulse = 0.5 + 0.5 * Cycle(phase, kTurns);
        return 0.3 + 0.7 * pulse * pulse;
    };
    SampleBuffer whirr = NoiseBed(length, 321, FilterMode::kBandPass, 1.5f, [&](double phase) {
        return BandLevel{1800 + 300 * Cycle(phase, kTurns, 0.25), turn(phase)};
    });
    Oscillator saw(Wave::kSaw, 0.5f, 0);
    StateVariableFilter tone(FilterMode::kLowPass, 0.707f);
    tone.SetCutoff(900);
    // Run the filter over one loop first so it has settled when the kept loop starts.
    for (size_t n = 0; n < length; ++n) tone.Process(saw.Next(160));
    for (size_t n = 0; n < length; ++n) {
        whirr[n] += 0.35f * tone.Process(saw.Next(160)) * static_cast<float>(turn(LoopPhase(n, length)));
    }
    RotateToQuietStart(whirr);
    return whirr;
}

}  // namespace content::synth
