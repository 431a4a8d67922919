#pragma once
// A small step sequencer for the themes. A song is a chord per bar and a few tracks; each track
// has one-bar patterns of sixteen steps written as text, and an arrangement saying which pattern
// plays in each bar. Pattern characters:
//   '.'  rest (ends the sounding note)      '-'  hold the sounding note one more step
//   chord-tone tracks (bass, arpeggio, pad): '0'..'9' is the chord's tone k (0 root, 1 third,
//        2 fifth, 3 root an octave up, ...), so one pattern follows every chord
//   melody tracks: '0'..'9', 'a'..'e' is the scale degree 0..14 above the track's register
//   drum tracks: 'K' kick, 'S' snare, 'h' closed hat, 'o' open hat, 't' tom
// Arrangements hold one character per bar: the pattern's index ('0'..'9', then 'a'..'z'), or '.'
// for silence.
// Spaces in chords, patterns and arrangements are ignored, so bars can be grouped for reading.
// Notes (and their release tails) past the loop's end wrap to its start, so the loop is seamless.
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/sound/synth/mixdown.h"
#include "content/sound/synth/voice.h"

namespace content::synth {

enum class Scale : uint8_t { kMajor, kNaturalMinor, kHarmonicMinor };
enum class TrackKind : uint8_t { kChordTones, kMelody, kDrums };

struct Track {
    TrackKind kind = TrackKind::kChordTones;
    Voice instrument;   // timbre, envelope and gain; pitch and length come from the notes
    int registerMidi = 60;  // MIDI note of the key's root (scale degree 0) for this track
    std::vector<std::string_view> patterns;
    std::string_view arrangement;
};

struct Song {
    float bpm = 120;
    Scale scale = Scale::kMajor;
    // One character per bar: the chord's root as a scale degree '1'..'7'. Chords rooted on the
    // fifth degree or above are voiced an octave down, so bass lines stay near their register.
    std::string_view chords;
    std::vector<Track> tracks;
    MixdownOptions level;
};

// Steps are sixteenth notes, rounded to whole samples so the loop is an exact number of samples.
size_t StepSamples(float bpm);
size_t SongBars(const Song& song);

// The whole song as one loop, mixed and finished.
SampleBuffer RenderSong(const Song& song);

}  // namespace content::synth
