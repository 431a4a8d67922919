/*
 * Builds the menu, battle and arena themes as Song values for the step sequencer; nothing is
 * rendered here. A score function fills in tempo, scale, chords and tracks, with helpers for
 * recurring envelopes, drum tracks and pad tones. Chord-tone tracks share the song's chord line,
 * so changing a chord moves bass and arpeggio together while the written melody stays put. The
 * texts are views over string literals, so a Song can be returned by value without its text going
 * out of scope.
 */
#include "content/sound/synth/theme_scores.h"

#include <array>

namespace content::synth {
namespace {

// With a sustain of zero the note dies away by itself, even when a pattern holds it for longer.
Envelope Pluck(float decay, float release = 0.05f) {
    return {.attack = 0.003f, .decay = decay, .sustain = 0, .release = release};
}

Envelope Sustained(float attack, float decay, float sustain, float release) {
    return {.attack = attack, .decay = decay, .sustain = sustain, .release = release};
}

// Drums have their own sounds (drum_kit.h); the track's instrument sets only their level.
Track Drums(float gain, std::vector<std::string_view> patterns, std::string_view arrangement) {
    // Scale, chord roots and registerMidi do not affect how a drum track sounds. Gain belongs to
    // the track, so drums that need different levels go on separate tracks.
    Track track;
    track.kind = TrackKind::kDrums;
    track.instrument.gain = gain;
    track.patterns = std::move(patterns);
    track.arrangement = arrangement;
    return track;
}

// A chord held for the bar, one tone per track: the pad that makes the menu feel warm.
Track PadTone(char tone, int registerMidi, std::string_view arrangement) {
    // The tone must be '0', '1' or '2', as it indexes this array. A track holds one note at a
    // time, so a full triad takes three pad tracks.
    static const std::array<std::string_view, 3> kPatterns = {"0---------------", "1---------------",
                                                              "2---------------"};
    // At the menu's 100 bpm a bar is 2.4 s, so the gate is 2.16 s and the 0.6 s release runs 0.36
    // s into the next bar, overlapping the 0.35 s attack of the next chord.
    return {.kind = TrackKind::kChordTones,
            .instrument = {.wave = Wave::kTriangle, .envelope = Sustained(0.35f, 0.8f, 0.7f, 0.6f), .gain = 0.06f},
            .registerMidi = registerMidi,
            .patterns = {kPatterns[static_cast<size_t>(tone - '0')]},
            .arrangement = arrangement};
}

// F major, 100 beats a minute, 16 bars (38.4 s): a warm pad and a rocking arpeggio; the melody
// comes in after four bars and the phrase ends on the dominant, which leads back to the start.
Song MenuTheme() {
    const std::string_view all = "0000 0000 0000 0000";
    // The bass register is 41 and the chord characters move it: '6' is degree -2, which lands on
    // 38, and '5' is degree -3, on 36. The arpeggio sits one octave above the bass, pad and melody
    // two. The melody's twelve patterns play once each after four silent bars, with 'a' and 'b' as
    // indexes 10 and 11, so inserting a pattern in the middle shifts the later ones.
    return {
        .bpm = 100,
        .scale = Scale::kMajor,
        .chords = "1645 1645 4536 2455",
        .tracks =
            {
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kTriangle, .envelope = Sustained(0.005f, 0.5f, 0.6f, 0.12f),
                                .gain = 0.5f},
                 .registerMidi = 41,
                 .patterns = {"0-----..2-..0-..", "0-----..0---2---"},
                 .arrangement = "0001 0001 0001 0101"},
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kTriangle, .envelope = Pluck(0.45f, 0.1f), .gain = 0.16f},
                 .registerMidi = 53,
                 .patterns = {"0.1.2.3.4.3.2.1.", "0.2.3.2.4.2.3.2."},
                 .arrangement = "0101 0101 0101 0101"},
                PadTone('0', 65, all),
                PadTone('1', 65, all),
                PadTone('2', 65, all),
                {.kind = TrackKind::kMelody,
                 .instrument = {.wave = Wave::kSquare, .envelope = Sustained(0.02f, 0.3f, 0.6f, 0.15f),
                                .gain = 0.2f, .filter = FilterMode::kLowPass, .cutoff = 1800, .vibratoHz = 5,
                                .vibratoCents = 10},
                 .registerMidi = 65,
                 .patterns = {"4---2---4-5-4---", "5---4---2---0---", "3---2-3-5---3---", "4-------6---4---",
                              "7---5---3---5---", "6---4---8---6---", "6---4---2---4---", "5-------4-5-7---",
                              "4---3---1---3---", "3---5---7---5---", "6-------4-------", "6-5-4-2-1-------"},
                 .arrangement = ".... 0123 4567 89ab"},
                Drums(0.45f, {"K.......K..K....", "K.......K..K..t."}, "0000 0001 0000 0001"),
                Drums(0.35f, {"....h.......h...", "..h...h...h...h."}, "0000 1111 1111 1111"),
            },
        .level = {.peak = 0.75f, .drive = 1.1f},
    };
}

// A minor, 140 beats a minute, 16 bars (27.4 s): eighth-note saw bass and a square lead over a
// backbeat; four bars of groove, then the melody, with a snare fill every fourth bar.
Song BattleTheme() {
    // The lead goes past one octave: 'a' is degree 10, an octave plus 5 semitones, or note 86 over
    // the register of 69. Snares fall on steps 4 and 12 counted from 0, the second and fourth
    // beats; the fill pattern adds steps 13 to 15. Kick and snare share one text, so a step holds
    // one or the other, while the hats have their own track and sound along with them.
    return {
        .bpm = 140,
        .scale = Scale::kNaturalMinor,
        .chords = "1671 1675 4671 4655",
        .tracks =
            {
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kSaw, .envelope = Sustained(0.003f, 0.2f, 0.35f, 0.05f), .gain = 0.4f,
                                .filter = FilterMode::kLowPass, .cutoff = 900, .resonance = 1.2f},
                 .registerMidi = 45,
                 .patterns = {"0.0.0.0.0.0.3.0.", "0.0.3.0.0.0.2.3."},
                 .arrangement = "0001 0001 0001 0001"},
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kSquare, .duty = 0.25f, .envelope = Pluck(0.14f), .gain = 0.1f,
                                .filter = FilterMode::kLowPass, .cutoff = 2500},
                 .registerMidi = 57,
                 .patterns = {"0.2.3.2.0.2.3.2.", "0.1.2.3.4.3.2.1."},
                 .arrangement = "0101 0101 0101 0101"},
                {.kind = TrackKind::kMelody,
                 .instrument = {.wave = Wave::kSquare, .envelope = Sustained(0.01f, 0.2f, 0.7f, 0.08f), .gain = 0.2f,
                                .filter = FilterMode::kLowPass, .cutoff = 3000, .vibratoHz = 5.5f,
                                .vibratoCents = 12},
                 .registerMidi = 69,
                 .patterns = {"4-4-2-0-4---7---", "5---4-2-0---2---", "1-2-3-1-6---4---", "4---6-4-1-------",
                              "3-5-7-5-3---0---", "5-7-9-7-5---2---", "6-8-a-8-6---4---", "7-----4-2-0-4---",
                              "a-9-7-5-3-5-7---", "9-7-5-2-5-7-9---", "8-7-6-4-1-4-6---", "8-------7-6-4-1-"},
                 .arrangement = ".... 0123 4567 89ab"},
                Drums(0.55f, {"K...S...K.K.S...", "K...S...K.K.SSSS"}, "0001 0001 0001 0001"),
                Drums(0.35f, {"h.h.h.h.h.h.h.o."}, "0000 0000 0000 0000"),
            },
        .level = {.peak = 0.8f, .drive = 1.3f},
    };
}

// D harmonic minor, 160 beats a minute, 24 bars (36 s): galloping sixteenth bass, a fast
// arpeggio, four-on-the-floor kicks and a saw lead whose raised seventh keeps the tension up.
Song ArenaTheme() {
    // In harmonic minor, degree 6 is 11 semitones up, so the chord on '5' has its tones at -5, -1
    // and 2 semitones and a major third. The lead ends over that chord on 'd', degree 13, which is
    // 23 semitones up and one short of the second octave. Its twenty patterns run from '0' to 'j'
    // (index 19) after four silent bars, matching the 24 chords. Repeated digits in the bass
    // strike anew, which makes the gallop; '-' would hold one note instead.
    return {
        .bpm = 160,
        .scale = Scale::kHarmonicMinor,
        .chords = "1165 1165 4411 6655 1645 1655",
        .tracks =
            {
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kSquare, .duty = 0.3f, .envelope = Pluck(0.13f, 0.03f), .gain = 0.35f,
                                .filter = FilterMode::kLowPass, .cutoff = 1200},
                 .registerMidi = 38,
                 .patterns = {"0.000.000.000.03", "0.000.003.002.01"},
                 .arrangement = "0001 0001 0001 0001 0001 0001"},
                {.kind = TrackKind::kChordTones,
                 .instrument = {.wave = Wave::kSquare, .duty = 0.25f, .envelope = Pluck(0.09f, 0.03f), .gain = 0.08f,
                                .filter = FilterMode::kLowPass, .cutoff = 3000},
                 .registerMidi = 62,
                 .patterns = {"0123012301230123", "3210321032103210"},
                 .arrangement = "0101 0101 0101 0101 0101 0101"},
                {.kind = TrackKind::kMelody,
                 .instrument = {.wave = Wave::kSaw, .envelope = Sustained(0.008f, 0.15f, 0.7f, 0.06f), .gain = 0.17f,
                                .filter = FilterMode::kLowPass, .cutoff = 2800, .vibratoHz = 6, .vibratoCents = 15},
                 .registerMidi = 62,
                 .patterns = {"7-7-9-7-b-9-7---", "b---9-7-9-b-e---", "c-b-9-b-c---9---", "b---d-b-8-6-4---",
                              "a-a-c-a-e-c-a---", "e-c-a-c-e---c-a-", "b-9-7-9-b---e---", "e-----b-9-7-----",
                              "c-c-e-c-9-c-e---", "e-c-9-7-9-c-e---", "d-b-8-b-d---b---", "d-------b-8-6-4-",
                              "7-9-b-e-b-9-7-9-", "c-9-5-9-c-e-c-9-", "a-7-3-7-a-c-a-7-", "b-8-6-8-b-d-b-8-",
                              "e-b-9-b-e---b---", "e-c-9-c-e---c---", "d-b-8-6-8-b-d---", "d---------------"},
                 .arrangement = ".... 0123 4567 89ab cdef ghij"},
                Drums(0.6f, {"K..KK...K..KK.K.", "K..KK...K.t.t.tt"}, "0000 0001 0000 0001 0000 0001"),
                Drums(0.5f, {"....S.......S...", "....S.......SSSS"}, "0000 0001 0000 0001 0000 0001"),
                Drums(0.3f, {"h.hhh.hhh.hhh.ho"}, "0000 0000 0000 0000 0000 0000"),
            },
        .level = {.peak = 0.8f, .drive = 1.4f},
    };
}

// The table stores functions, so reading the names builds no Song.
const std::array kThemes = {
    ThemeScore{"menu", MenuTheme},
    ThemeScore{"battle", BattleTheme},
    ThemeScore{"arena", ArenaTheme},
};

}  // namespace

// The span points into a static array, so it stays valid while the program runs.
std::span<const ThemeScore> ThemeScores() { return kThemes; }

}  // namespace content::synth
