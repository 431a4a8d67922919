// The step sequencer's reading of patterns: steps, holds, rests, chords and the wrap of tails over
// the loop point, on songs small enough to reason about sample by sample.
#include "content/sound/synth/step_sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

float MaxAbs(const SampleBuffer& s, size_t from, size_t count) {
    float peak = 0;
    for (size_t n = from; n < std::min(s.size(), from + count); ++n) peak = std::max(peak, std::abs(s[n]));
    return peak;
}

// One track playing a sine with a short, clean envelope: where there is sound, a note is held.
Song OneTrack(TrackKind kind, std::string_view pattern, std::string_view chords = "1") {
    Track track;
    track.kind = kind;
    track.instrument = {.wave = Wave::kSine,
                        .envelope = {.attack = 0.002f, .decay = 1.0f, .sustain = 1.0f, .release = 0.01f},
                        .gain = 0.5f};
    track.registerMidi = 60;
    track.patterns = {pattern};
    track.arrangement = std::string_view("0000000000000000").substr(0, chords.size());
    Song song;
    song.bpm = 120;
    song.chords = chords;
    song.tracks = {track};
    song.level = {.peak = 0.5f, .drive = 1.0f};
    return song;
}

TEST(StepSequencerTest, StepsAreWholeSamplesAndTheLoopIsWholeBars) {
    EXPECT_EQ(StepSamples(120), 5513u);  // 44100 / 8 = 5512.5, rounded
    EXPECT_EQ(StepSamples(140), 4725u);
    EXPECT_EQ(StepSamples(160), 4134u);
    const Song song = OneTrack(TrackKind::kMelody, "0...............", "1 4 5 1");
    EXPECT_EQ(SongBars(song), 4u);
    EXPECT_EQ(RenderSong(song).size(), 4u * 16u * StepSamples(120));
}

TEST(StepSequencerTest, HoldsExtendNotesAndRestsSilenceThem) {
    const size_t step = StepSamples(120);
    struct Case {
        std::string_view pattern;
        std::vector<bool> soundingAtStep;  // steps 0..5, sampled mid-step
    };
    const Case cases[] = {
        {"0...............", {true, false, false, false, false, false}},
        {"0---............", {true, true, true, true, false, false}},
        {"..0-.0..........", {false, false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        const SampleBuffer s = RenderSong(OneTrack(TrackKind::kMelody, c.pattern));
        for (size_t k = 0; k < c.soundingAtStep.size(); ++k) {
            const bool sounding = MaxAbs(s, k * step + step / 2, step / 4) > 0.05f;
            EXPECT_EQ(sounding, c.soundingAtStep[k]) << c.pattern << " step " << k;
        }
    }
}

// The pitch of a lone sine note, from its zero crossings.
double PitchOf(const SampleBuffer& s, size_t from, size_t count) {
    int crossings = 0;
    for (size_t n = from + 1; n < from + count; ++n) {
        if (s[n - 1] < 0 && s[n] >= 0) ++crossings;
    }
    return crossings * 44100.0 / static_cast<double>(count);
}

TEST(StepSequencerTest, ChordTonesFollowTheBarsChordAndMelodyFollowsTheScale) {
    const size_t step = StepSamples(120);
    struct Case {
        TrackKind kind;
        std::string_view pattern;
        std::string_view chords;
        double hz;  // the note held over steps 0-7 of the first bar
    };
    const Case cases[] = {
        {TrackKind::kChordTones, "0-------........", "1", 261.6},  // C major's root from middle C
        {TrackKind::kChordTones, "1-------........", "1", 329.6},  // its third, E
        {TrackKind::kChordTones, "0-------........", "4", 349.2},  // chord IV is rooted on F
        {TrackKind::kChordTones, "0-------........", "5", 196.0},  // V is voiced an octave down: G3
        {TrackKind::kMelody, "4-------........", "5", 392.0},      // the melody ignores the chord: G4
    };
    for (const Case& c : cases) {
        const SampleBuffer s = RenderSong(OneTrack(c.kind, c.pattern, c.chords));
        EXPECT_NEAR(PitchOf(s, step, 6 * step), c.hz, 6.0) << c.pattern << " over " << c.chords;
    }
}

TEST(StepSequencerTest, ATailPastTheLoopEndSoundsAtItsStart) {
    Song song = OneTrack(TrackKind::kMelody, "...............0");
    song.tracks[0].instrument.envelope.release = 0.3f;
    const SampleBuffer s = RenderSong(song);
    // The note starts on the last step; its release carries over the loop point into the start,
    // which is otherwise silent.
    EXPECT_GT(MaxAbs(s, 0, 500), 0.05f);
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05f);
}

}  // namespace
}  // namespace content::synth
