/*
 * Turns a song written as text into one loop of samples. RenderSong strips the spaces from the
 * chords, sizes a silent buffer from the number of bars, and gives each track a fresh
 * TrackRenderer that mixes into that shared buffer. The renderer walks the bars step by step and
 * keeps at most one sounding note in held_; the note is rendered when something other than '-'
 * ends it, because its length is not known earlier. Finishing comes last, once the tracks are
 * summed.
 */
#include "content/sound/synth/step_sequencer.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "content/sound/synth/drum_kit.h"
#include "content/sound/synth/seamless_loop.h"

namespace content::synth {
namespace {

constexpr size_t kStepsPerBar = 16;
constexpr float kNoteLengthShare = 0.9f;  // a little gap between repeated notes keeps them apart

constexpr std::array<std::array<int, 7>, 3> kScaleSteps = {{
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
}};

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// Semitones above the key's root for a scale degree (negative degrees go below it).
int Semitones(Scale scale, int degree) {
    // Division rounds toward zero, so negative degrees are biased to round down and keep index
    // within 0..6. Degree -3 gives octave -1 and index 4, which in major is -12 + 7 = -5
    // semitones.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return octave * 12 + kScaleSteps[static_cast<size_t>(scale)][static_cast<size_t>(index)];
}

std::optional<int> DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'e') return 10 + (c - 'a');
    return std::nullopt;
}

// Arrangements name patterns '0'..'9' then 'a'..'z'.
std::optional<size_t> PatternIndex(char c) {
    if (c >= '0' && c <= '9') return static_cast<size_t>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<size_t>(10 + (c - 'a'));
    return std::nullopt;
}

std::optional<Drum> DrumFor(char c) {
    switch (c) {
        case 'K': return Drum::kKick;
        case 'S': return Drum::kSnare;
        case 'h': return Drum::kClosedHat;
        case 'o': return Drum::kOpenHat;
        case 't': return Drum::kTom;
        default: return std::nullopt;
    }
}

// Renders one track. The note cache is keyed by pitch and length alone and the drum cache by drum
// alone, so a renderer must not be reused for a track with another instrument or gain. It refers
// to the song, chords and loop, which must outlive it.
class TrackRenderer {
public:
    TrackRenderer(const Song& song, const std::string& chords, SampleBuffer& loop)
        : song_(song), chords_(chords), loop_(loop), stepSamples_(StepSamples(song.bpm)) {}

    void Render(const Track& track) {
        const std::string arrangement = WithoutSpaces(track.arrangement);
        for (size_t bar = 0; bar < chords_.size(); ++bar) {
            // The chords set the number of bars: a short arrangement is silent from its end on,
            // and extra characters are ignored.
            const char slot = bar < arrangement.size() ? arrangement[bar] : '.';
            const std::optional<size_t> index = PatternIndex(slot);
            if (!index || *index >= track.patterns.size()) {
                Flush(track);
                continue;
            }
            const std::string steps = WithoutSpaces(track.patterns[*index]);
            for (size_t step = 0; step < kStepsPerBar; ++step) {
                const char c = step < steps.size() ? steps[step] : '.';
                const size_t at = (bar * kStepsPerBar + step) * stepSamples_;
                if (c == '-') {
                    // Nothing flushes at a bar line, so a '-' at the start of a pattern extends
                    // the note from the bar before. After a rest, or on a drum track, no note is
                    // held and '-' does nothing.
                    if (held_) ++held_->steps;
                } else if (track.kind == TrackKind::kDrums) {
                    Flush(track);
                    if (const auto drum = DrumFor(c)) Strike(*drum, track.instrument.gain, at);
                } else {
                    Flush(track);
                    if (const auto value = DigitValue(c)) held_ = Held{at, MidiFor(track, bar, *value), 1};
                }
            }
        }
        Flush(track);
    }

private:
    struct Held {
        size_t at;
        float midi;
        size_t steps;
    };

    float MidiFor(const Track& track, size_t bar, int value) const {
        int degree = value;
        if (track.kind == TrackKind::kChordTones) {
            // Chord '5' becomes degree 4, then -3 an octave lower; its tones 0, 1 and 2 are
            // degrees -3, -1 and 1, and tone 3 is degree 4. A character outside '1'..'7' counts as
            // the first degree.
            int root = chords_[bar] >= '1' && chords_[bar] <= '7' ? chords_[bar] - '1' : 0;
            if (root >= 4) root -= 7;
            constexpr std::array<int, 3> kStack = {0, 2, 4};  // a triad stacked in thirds
            degree = root + kStack[static_cast<size_t>(value % 3)] + 7 * (value / 3);
        }
        return static_cast<float>(track.registerMidi + Semitones(song_.scale, degree));
    }

    void Flush(const Track& track) {
        if (!held_) return;
        // Patterns repeat, so most notes are exact repeats of one already rendered (a voice is
        // fully determined by its fields, noise seed included): render each distinct one once.
        const NoteKey key{held_->midi, held_->steps};
        auto it = notes_.find(key);
        if (it == notes_.end()) {
            Voice v = track.instrument;
            v.hz = MidiToHz(held_->midi);
            // At 100 bpm a step lasts 0.15 s, so a note held six steps gets a gate of 0.9 * 0.9 =
            // 0.81 s.
            v.gate = static_cast<float>(held_->steps * stepSamples_) / kSampleRate * kNoteLengthShare;
            it = notes_.emplace(key, RenderVoice(v)).first;
        }
        AddWrapped(loop_, held_->at, it->second);
        held_.reset();
    }

    void Strike(Drum drum, float gain, size_t at) {
        SampleBuffer& hit = drums_[static_cast<size_t>(drum)];
        if (hit.empty()) {
            hit = RenderDrum(drum);
            for (float& s : hit) s *= gain;
        }
        AddWrapped(loop_, at, hit);
    }

    const Song& song_;
    const std::string& chords_;
    SampleBuffer& loop_;
    size_t stepSamples_;
    std::optional<Held> held_;
    using NoteKey = std::pair<float, size_t>;  // pitch, steps held
    std::map<NoteKey, SampleBuffer> notes_;    // this track's rendered notes
    std::array<SampleBuffer, 5> drums_;
};

}  // namespace

size_t StepSamples(float bpm) {
    // Four steps make a beat. The floor of 1 bpm keeps a zero or negative tempo from reaching the
    // division.
    const double beatsPerSecond = std::max(1.0f, bpm) / 60.0;
    return static_cast<size_t>(std::lround(kSampleRate / (beatsPerSecond * 4.0)));
}

size_t SongBars(const Song& song) { return WithoutSpaces(song.chords).size(); }

SampleBuffer RenderSong(const Song& song) {
    const std::string chords = WithoutSpaces(song.chords);
    SampleBuffer loop(chords.size() * kStepsPerBar * StepSamples(song.bpm), 0.0f);
    if (loop.empty()) return loop;
    for (const Track& track : song.tracks) TrackRenderer(song, chords, loop).Render(track);
    FinishLoop(loop, song.level);
    return loop;
}

}  // namespace content::synth
