/*
 * Builds one-shot effects and short jingles by layering synthesized voices, and lists them with
 * three looping ambiences in one table. Small helpers fill in a Voice for a typical shape (struck,
 * swept, noise, held), others return a changed copy, and AddNotes plays one instrument at several
 * pitches. Each builder here starts an empty buffer, adds voices at offsets in seconds and returns
 * the raw mix. Voice gains therefore set the balance between layers, while the peak and drive for
 * finishing sit beside the builder in the table. The builders share no mutable state, and noise
 * takes fixed seeds written into each recipe.
 */
#include "content/sound/synth/sound_recipes.h"

#include <array>
#include <initializer_list>

#include "content/sound/synth/ambience_loops.h"
#include "content/sound/synth/voice.h"

namespace content::synth {
namespace {

// ---- building blocks ----------------------------------------------------------------------

// Something struck or plucked: no attack to speak of, gone after `decay` seconds.
Voice Struck(Wave wave, float hz, float decay, float gain) {
    // Sustain is 0, so the sound dies away by itself while the gate is open; the gate equals the
    // decay, and the 0.02 s release only covers what is left. Members not named here keep Voice's
    // defaults, and designated initializers must stay in Voice's declaration order.
    return {.wave = wave, .hz = hz, .gate = decay,
            .envelope = {.attack = 0.001f, .decay = decay, .sustain = 0, .release = 0.02f}, .gain = gain};
}

// A Struck voice whose pitch also glides from `hz` to `endHz`. `sweep` is separate from `decay`,
// so a drum-like thump can drop quickly and then ring on: HitMace falls from 130 to 55 Hz with a
// sweep of 0.08 and a decay of 0.25.
Voice Swept(Wave wave, float hz, float endHz, float sweep, float decay, float gain) {
    Voice v = Struck(wave, hz, decay, gain);
    v.endHz = endHz;
    v.sweep = sweep;
    return v;
}

// A filtered noise burst; `attack` > 0 makes it swell (a whoosh) instead of crack.
Voice NoiseBurst(FilterMode filter, float cutoff, float endCutoff, float decay, float gain, uint32_t seed,
                 float attack = 0.001f) {
    // The gate covers the swell as well as the fall, or a slow attack would eat into the decay:
    // attack 0.02 with decay 0.08 gives a gate of 0.1 s. `hz` is left at its default; HitSnow sets
    // it afterwards.
    return {.wave = Wave::kNoise, .gate = attack + decay,
            .envelope = {.attack = attack, .decay = decay, .sustain = 0, .release = 0.02f}, .gain = gain,
            .filter = filter, .cutoff = cutoff, .endCutoff = endCutoff, .seed = seed};
}

// Overwrites all four filter fields, including those left to their defaults here. Wrapping a
// NoiseBurst to change its resonance therefore means repeating its cutoffs: leaving out
// `endCutoff` would reset it to 0. The voice is taken by value, so the caller's copy is untouched.
Voice WithFilter(Voice v, FilterMode filter, float cutoff, float endCutoff = 0, float resonance = 0.707f) {
    v.filter = filter;
    v.cutoff = cutoff;
    v.endCutoff = endCutoff;
    v.resonance = resonance;
    return v;
}

// Returns a changed copy, so a plain instrument can be kept for some notes and given vibrato for
// others, as Victory and Defeat do for their last note. Depth is in cents, hundredths of a
// semitone.
Voice WithVibrato(Voice v, float hz, float cents) {
    v.vibratoHz = hz;
    v.vibratoCents = cents;
    return v;
}

// A held note of an instrument: `instrument` gives the timbre and envelope, the note its pitch,
// start and length.
struct Note {
    float at;      // seconds
    // A note number where 12 steps make an octave and 7 a fifth.
    float midi;
    float length;  // seconds held
};

// Each note gets its own copy of the instrument, with only `hz` and `gate` replaced. Whatever
// pitch or gate the instrument carried is ignored, which is why callers pass 0 Hz to Struck.
// `endHz` is not transposed: an instrument that set it would glide every note towards the same
// pitch.
void AddNotes(SampleBuffer& out, const Voice& instrument, std::initializer_list<Note> notes) {
    for (const Note& note : notes) {
        Voice v = instrument;
        v.hz = MidiToHz(note.midi);
        v.gate = note.length;
        AddVoice(out, note.at, v);
    }
}

// Sets neither pitch nor gate, so it is meant to go through AddNotes, which supplies both. With a
// sustain above 0 the note's length decides how long it sounds, unlike Struck.
Voice Held(Wave wave, float attack, float decay, float sustain, float release, float gain) {
    return {.wave = wave, .envelope = {.attack = attack, .decay = decay, .sustain = sustain, .release = release},
            .gain = gain};
}

// ---- weapon hits --------------------------------------------------------------------------

SampleBuffer HitSword() {
    SampleBuffer out;
    // The blade's swish, then the ring of steel on contact: two partials that are not harmonics,
    // which is what makes a ring sound like metal rather than a note.
    AddVoice(out, 0, NoiseBurst(FilterMode::kBandPass, 5200, 1800, 0.08f, 0.5f, 11, 0.02f));
    // Contact comes at 0.05 s, while the swish, whose gate lasts 0.02 + 0.08 = 0.1 s, is still
    // fading. The ring and the tick two lines below share this offset so they are heard as one
    // blow; move them together.
    AddVoice(out, 0.05, Struck(Wave::kTriangle, 1850, 0.22f, 0.3f));
    AddVoice(out, 0.05, Struck(Wave::kSine, 2770, 0.15f, 0.2f));
    AddVoice(out, 0.05, NoiseBurst(FilterMode::kHighPass, 3000, 0, 0.015f, 0.45f, 12));
    return out;
}

// All layers start at 0, with no swish before them, so the blow lands at once. The falling sine
// carries the weight, the closing low-pass noise the impact, and two quieter, shorter triangles a
// little metal.
SampleBuffer HitMace() {
    SampleBuffer out;
    AddVoice(out, 0, Swept(Wave::kSine, 130, 55, 0.08f, 0.25f, 0.9f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 1200, 300, 0.1f, 0.6f, 21));
    AddVoice(out, 0, Struck(Wave::kTriangle, 420, 0.12f, 0.22f));
    AddVoice(out, 0, Struck(Wave::kTriangle, 613, 0.09f, 0.14f));
    return out;
}

SampleBuffer HitBat() {
    SampleBuffer out;
    // The steel bat: two wing beats and a screech, with a metallic tick as the wing strikes.
    AddVoice(out, 0, NoiseBurst(FilterMode::kBandPass, 900, 700, 0.06f, 0.5f, 31, 0.015f));
    // The first beat's gate lasts 0.015 + 0.06 = 0.075 s, so this one begins just as it ends. It
    // has its own seed, so the two beats do not repeat the same noise.
    AddVoice(out, 0.07, NoiseBurst(FilterMode::kBandPass, 1000, 700, 0.06f, 0.45f, 32, 0.015f));
    // A triangle, not a pulse: a squeak this high with a pulse's overtones would be shrill.
    Voice screech = {.wave = Wave::kTriangle, .hz = 2600, .endHz = 3400, .sweep = 0.08f, .gate = 0.06f,
                     .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.04f},
                     .gain = 0.15f};
    AddVoice(out, 0.03, WithVibrato(screech, 30, 50));
    AddVoice(out, 0.1, Struck(Wave::kTriangle, 2100, 0.08f, 0.2f));
    return out;
}

SampleBuffer HitDagger() {
    SampleBuffer out;
    // The wrapper is there for the resonance of 1.2, which NoiseBurst has no parameter for; filter
    // and cutoffs are repeated because WithFilter replaces them all. The cutoffs sit higher than
    // the sword's 5200 to 1800, which makes a lighter, thinner swish.
    AddVoice(out, 0, WithFilter(NoiseBurst(FilterMode::kBandPass, 6000, 3000, 0.06f, 0.5f, 41, 0.01f),
                                FilterMode::kBandPass, 6000, 3000, 1.2f));
    AddVoice(out, 0.04, Struck(Wave::kTriangle, 3200, 0.05f, 0.22f));
    AddVoice(out, 0.04, Struck(Wave::kSine, 2300, 0.07f, 0.15f));
    return out;
}

SampleBuffer HitBow() {
    SampleBuffer out;
    // The string's twang (a saw whose brightness dies fast, as a plucked string's does) and the
    // arrow leaving.
    AddVoice(out, 0, WithFilter(Swept(Wave::kSaw, 196, 185, 0.05f, 0.25f, 0.5f), FilterMode::kLowPass, 3500, 400));
    // 392 Hz is exactly twice the saw's starting 196 Hz, so this adds an octave to the string. It
    // does not glide with the saw, which sags to 185 Hz.
    AddVoice(out, 0, Struck(Wave::kTriangle, 392, 0.15f, 0.18f));
    AddVoice(out, 0.03, WithFilter(NoiseBurst(FilterMode::kBandPass, 3000, 1500, 0.12f, 0.35f, 51, 0.02f),
                                   FilterMode::kBandPass, 3000, 1500, 1.5f));
    return out;
}

SampleBuffer HitGun() {
    SampleBuffer out;
    // Three layers share the work: this closing low-pass noise is the blast, the falling sine the
    // thump in the chest, and the 0.015 s high-pass burst the crack at the front.
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 6000, 500, 0.18f, 1.0f, 61));
    AddVoice(out, 0, Swept(Wave::kSine, 200, 60, 0.05f, 0.12f, 0.8f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 3000, 0, 0.015f, 0.6f, 62));
    return out;
}

SampleBuffer HitWrench() {
    SampleBuffer out;
    AddVoice(out, 0, Struck(Wave::kTriangle, 880, 0.15f, 0.35f));
    AddVoice(out, 0, Struck(Wave::kTriangle, 1410, 0.12f, 0.25f));
    // A square is rich in overtones; the low-pass at 1500 Hz keeps the 310 Hz body and dulls the
    // top, so it adds a knock under the two triangles instead of a buzz.
    AddVoice(out, 0, WithFilter(Struck(Wave::kSquare, 310, 0.06f, 0.3f), FilterMode::kLowPass, 1500));
    AddVoice(out, 0, NoiseBurst(FilterMode::kBandPass, 2500, 0, 0.02f, 0.4f, 71));
    return out;
}

SampleBuffer HitMagic() {
    SampleBuffer out;
    Voice rise = {.wave = Wave::kSine, .hz = 520, .endHz = 1560, .sweep = 0.2f, .gate = 0.2f,
                  .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.4f, .release = 0.12f}, .gain = 0.4f};
    AddVoice(out, 0, WithVibrato(rise, 9, 40));
    // Notes start 0.05 s apart but last 0.1 s, so each overlaps the next and the three blur into a
    // sparkle. The 0 Hz given to Struck is replaced for each note.
    AddNotes(out, Struck(Wave::kTriangle, 0, 0.1f, 0.22f), {{0.0f, 88, 0.1f}, {0.05f, 91, 0.1f}, {0.1f, 95, 0.1f}});
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 7000, 0, 0.3f, 0.1f, 81, 0.02f));
    return out;
}

SampleBuffer HitClaw() {
    SampleBuffer out;
    // Three claws, one after another.
    for (uint32_t i = 0; i < 3; ++i) {
        // Strokes start at 0, 0.04 and 0.08 s, with starting cutoffs of 3500, 3200 and 2900 Hz, so
        // each is a little darker than the last. The 3500 passed to NoiseBurst is overwritten by
        // WithFilter. Seeds 91 to 93 keep the strokes from being copies of one another.
        AddVoice(out, 0.04 * i,
                 WithFilter(NoiseBurst(FilterMode::kBandPass, 3500, 1800, 0.04f, 0.5f, 91 + i, 0.004f),
                            FilterMode::kBandPass, 3500 - 300.0f * static_cast<float>(i), 1800, 1.8f));
    }
    return out;
}

SampleBuffer HitBite() {
    SampleBuffer out;
    // Jaws closing twice.
    for (uint32_t i = 0; i < 2; ++i) {
        // The bites fall at 0 and 0.07 s. Both layers use the same offset, so the noise snap and
        // the pitched jaw stay together.
        const double at = 0.07 * i;
        AddVoice(out, at, NoiseBurst(FilterMode::kLowPass, 1500, 0, 0.05f, 0.5f, 101 + i));
        Voice jaw = Swept(Wave::kSquare, 180, 90, 0.05f, 0.06f, 0.4f);
        jaw.duty = 0.35f;
        AddVoice(out, at, WithFilter(jaw, FilterMode::kLowPass, 900));
    }
    return out;
}

SampleBuffer HitSpit() {
    SampleBuffer out;
    // The band sweeps upwards, from 700 to 2600 Hz, where most hits here close downwards; that
    // makes it a spurt instead of a blow. The dull burst at 0.1 s is the landing.
    AddVoice(out, 0, WithFilter(NoiseBurst(FilterMode::kBandPass, 700, 2600, 0.12f, 0.5f, 111, 0.01f),
                                FilterMode::kBandPass, 700, 2600, 2.0f));
    Voice gob = {.wave = Wave::kSine, .hz = 300, .endHz = 800, .sweep = 0.06f, .gate = 0.06f,
                 .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0, .release = 0.03f}, .gain = 0.35f};
    AddVoice(out, 0, WithVibrato(gob, 25, 80));  // a fast wobble reads as wet
    AddVoice(out, 0.1, NoiseBurst(FilterMode::kLowPass, 1200, 0, 0.05f, 0.3f, 112));
    return out;
}

SampleBuffer HitSnow() {
    SampleBuffer out;
    // A snowball: crunchy held-noise (slow random steps sound grainy) and a soft thump.
    Voice crunch = NoiseBurst(FilterMode::kLowPass, 2500, 0, 0.15f, 0.6f, 121);
    // NoiseBurst leaves the pitch at its default; for a noise voice this value sets how fast the
    // random steps come, so it has to be changed after the burst is built.
    crunch.hz = 3500;
    AddVoice(out, 0, crunch);
    AddVoice(out, 0, Swept(Wave::kSine, 220, 90, 0.06f, 0.1f, 0.4f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 5000, 0, 0.08f, 0.15f, 122));
    return out;
}

SampleBuffer HitHeavy() {
    SampleBuffer out;
    // The drop to 32 Hz is below what small speakers reproduce well, so the noise and the filtered
    // saw on the next lines also carry the weight.
    AddVoice(out, 0, Swept(Wave::kSine, 90, 32, 0.15f, 0.45f, 1.0f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 1500, 200, 0.25f, 0.7f, 131));
    AddVoice(out, 0, WithFilter(Struck(Wave::kSaw, 65, 0.2f, 0.3f), FilterMode::kLowPass, 500));
    return out;
}

SampleBuffer HitTurret() {
    SampleBuffer out;
    Voice pew = Swept(Wave::kSquare, 1400, 350, 0.09f, 0.11f, 0.45f);
    pew.duty = 0.25f;
    AddVoice(out, 0, WithFilter(pew, FilterMode::kLowPass, 5000));
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 2000, 0, 0.02f, 0.4f, 141));
    AddVoice(out, 0, Swept(Wave::kSine, 140, 60, 0.05f, 0.08f, 0.5f));
    return out;
}

// ---- spawns -------------------------------------------------------------------------------

SampleBuffer SpawnEnemy() {
    SampleBuffer out;
    // A short growl on a low fifth, opening up as it swells.
    Voice growl = {.wave = Wave::kSaw, .gate = 0.35f,
                   .envelope = {.attack = 0.08f, .decay = 0.4f, .sustain = 0.4f, .release = 0.15f}, .gain = 0.4f,
                   .filter = FilterMode::kLowPass, .cutoff = 300, .endCutoff = 1400, .vibratoHz = 5,
                   .vibratoCents = 15};
    // Both notes start together, seven semitones apart. The growl sets no pitch itself, as
    // AddNotes fills it in.
    AddNotes(out, growl, {{0, 43, 0.35f}, {0, 50, 0.35f}});
    AddVoice(out, 0, Swept(Wave::kSine, 60, 90, 0.2f, 0.3f, 0.5f));
    return out;
}

SampleBuffer SpawnStrong() {
    SampleBuffer out;
    Voice roar = {.wave = Wave::kSaw, .gate = 0.6f,
                  .envelope = {.attack = 0.15f, .decay = 0.5f, .sustain = 0.6f, .release = 0.25f}, .gain = 0.4f,
                  .filter = FilterMode::kLowPass, .cutoff = 200, .endCutoff = 1000, .vibratoHz = 4,
                  .vibratoCents = 20};
    AddNotes(out, roar, {{0, 33, 0.6f}, {0, 40, 0.6f}});
    // Copied from the roar, so envelope, filter movement and vibrato match and the two blend. Its
    // note, 45, is an octave above the roar's 33; it enters 0.02 s late and is let go at 0.57 s,
    // just before the roar's 0.6.
    Voice edge = roar;
    edge.wave = Wave::kSquare;
    edge.duty = 0.3f;
    edge.gain = 0.2f;
    AddNotes(out, edge, {{0.02f, 45, 0.55f}});
    AddVoice(out, 0, Struck(Wave::kSine, 45, 0.6f, 0.8f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 400, 0, 0.6f, 0.4f, 151, 0.1f));
    return out;
}

SampleBuffer SpawnZombie() {
    SampleBuffer out;
    // A groan: a buzzing saw through a moving formant, and a second voice a little out of tune.
    Voice groan = {.wave = Wave::kSaw, .hz = 92, .endHz = 80, .gate = 0.55f,
                   .envelope = {.attack = 0.12f, .decay = 0.3f, .sustain = 0.7f, .release = 0.2f}, .gain = 0.6f,
                   .filter = FilterMode::kBandPass, .cutoff = 500, .endCutoff = 900, .resonance = 2.0f,
                   .vibratoHz = 4.5f, .vibratoCents = 60};
    AddVoice(out, 0, groan);
    // Starts as a copy to share the groan's envelope and vibrato. At 95 against 92 Hz, ending at
    // 82 against 80, the pair beats slowly, about three times a second and then two. `endCutoff`
    // must be reset, or the groan's 900 would carry over.
    Voice under = groan;
    under.hz = 95;
    under.endHz = 82;
    under.filter = FilterMode::kLowPass;
    under.cutoff = 700;
    under.endCutoff = 0;
    under.gain = 0.3f;
    AddVoice(out, 0, under);
    AddVoice(out, 0, NoiseBurst(FilterMode::kBandPass, 1200, 0, 0.5f, 0.15f, 161, 0.15f));
    return out;
}

SampleBuffer SpawnTurret() {
    SampleBuffer out;
    Voice blip = Struck(Wave::kSquare, 0, 0.07f, 0.3f);
    blip.duty = 0.25f;
    AddNotes(out, blip, {{0.0f, 72, 0.07f}, {0.07f, 79, 0.07f}, {0.14f, 84, 0.07f}});
    // The ratchet of the legs unfolding, then the clunk of it settling.
    for (uint32_t i = 0; i < 4; ++i) {
        // Clicks fall at 0.2, 0.24, 0.28 and 0.32 s, so the clunk at 0.36 lands on the next step
        // of the same rhythm. Seeds 171 to 174 are used here and the clunk takes 175.
        AddVoice(out, 0.2 + 0.04 * i, NoiseBurst(FilterMode::kHighPass, 3000, 0, 0.012f, 0.35f, 171 + i));
    }
    AddVoice(out, 0.36, Swept(Wave::kSine, 180, 90, 0.06f, 0.12f, 0.6f));
    AddVoice(out, 0.36, NoiseBurst(FilterMode::kLowPass, 1000, 0, 0.06f, 0.4f, 175));
    return out;
}

// ---- deaths, summons, interface -----------------------------------------------------------

SampleBuffer DeathAlly() {
    SampleBuffer out;
    // A falling, sighing pair of tones: sad, not alarming.
    Voice sigh = {.wave = Wave::kTriangle, .hz = 660, .endHz = 200, .sweep = 0.4f, .gate = 0.35f,
                  .envelope = {.attack = 0.005f, .decay = 0.5f, .sustain = 0.5f, .release = 0.1f}, .gain = 0.5f};
    AddVoice(out, 0, sigh);
    // The same voice is reused after the first tone has been added. Both ends of the glide are 1.5
    // times the first tone's (990/660 and 300/200), so the pair stays a fifth apart as it falls.
    sigh.hz = 990;
    sigh.endHz = 300;
    sigh.gain = 0.2f;
    AddVoice(out, 0, sigh);
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 1200, 0, 0.15f, 0.3f, 181));
    return out;
}

SampleBuffer DeathEnemy() {
    SampleBuffer out;
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 3000, 500, 0.12f, 0.5f, 191));
    Voice buzz = Swept(Wave::kSquare, 420, 70, 0.25f, 0.28f, 0.4f);
    buzz.duty = 0.3f;
    AddVoice(out, 0, WithFilter(buzz, FilterMode::kLowPass, 2000));
    return out;
}

SampleBuffer Summon() {
    SampleBuffer out;
    AddNotes(out, Struck(Wave::kTriangle, 0, 0.2f, 0.3f),
             {{0.0f, 72, 0.2f}, {0.05f, 76, 0.2f}, {0.1f, 79, 0.2f}, {0.15f, 84, 0.25f}});
    Voice rise = {.wave = Wave::kSine, .hz = 400, .endHz = 1200, .sweep = 0.3f, .gate = 0.2f,
                  .envelope = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.3f, .release = 0.1f}, .gain = 0.2f};
    AddVoice(out, 0, rise);
    AddVoice(out, 0.05, NoiseBurst(FilterMode::kHighPass, 6000, 0, 0.4f, 0.08f, 201, 0.05f));
    return out;
}

SampleBuffer Click() {
    SampleBuffer out;
    // Kept very short, a 0.03 s gate plus 0.02 s of release, so quick repeated presses do not
    // smear together.
    AddVoice(out, 0, Swept(Wave::kSine, 1600, 1100, 0.02f, 0.03f, 0.8f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 4000, 0, 0.004f, 0.3f, 211));
    return out;
}

SampleBuffer ShellHit() {
    SampleBuffer out;
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 1800, 400, 0.12f, 0.7f, 221));
    AddVoice(out, 0, Swept(Wave::kSine, 160, 55, 0.06f, 0.15f, 0.7f));
    return out;
}

SampleBuffer ShellBlock() {
    SampleBuffer out;
    // A clank on a shield: a handful of inharmonic partials and a bright tick.
    AddVoice(out, 0, Struck(Wave::kTriangle, 1250, 0.3f, 0.3f));
    // The higher the partial, the shorter and quieter it is: decays run 0.3, 0.25, 0.18 and 0.1 s
    // from 1250 up to 3900 Hz. Struck metal loses its high partials first, so keep that order when
    // retuning.
    AddVoice(out, 0, Struck(Wave::kSine, 1870, 0.25f, 0.25f));
    AddVoice(out, 0, Struck(Wave::kSine, 2730, 0.18f, 0.18f));
    AddVoice(out, 0, Struck(Wave::kSine, 3900, 0.1f, 0.12f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kHighPass, 2500, 0, 0.02f, 0.5f, 231));
    AddVoice(out, 0, WithFilter(Struck(Wave::kSquare, 420, 0.05f, 0.2f), FilterMode::kLowPass, 1800));
    return out;
}

SampleBuffer CriticalHit() {
    SampleBuffer out;
    // A sharp crack with a bright ring over it: louder and higher than an ordinary blow.
    AddVoice(out, 0, NoiseBurst(FilterMode::kBandPass, 3200, 900, 0.07f, 0.8f, 241));
    AddVoice(out, 0, Swept(Wave::kSquare, 220, 70, 0.05f, 0.12f, 0.45f));
    // The ring enters 0.015 s after the crack, so the noise burst's sharp front is heard before
    // the tone covers it.
    AddVoice(out, 0.015, WithFilter(Struck(Wave::kTriangle, 1760, 0.25f, 0.35f), FilterMode::kLowPass, 5000));
    AddVoice(out, 0.015, Struck(Wave::kSine, 2640, 0.2f, 0.2f));
    return out;
}

SampleBuffer Execution() {
    SampleBuffer out;
    // A heavy, final chop: a low falling boom under a dark slash.
    AddVoice(out, 0, Swept(Wave::kSine, 130, 38, 0.25f, 0.45f, 0.9f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 2400, 300, 0.22f, 0.6f, 251));
    AddVoice(out, 0.03, WithFilter(Swept(Wave::kSaw, 98, 49, 0.3f, 0.35f, 0.3f), FilterMode::kLowPass, 900, 200));
    return out;
}

SampleBuffer Coin() {
    SampleBuffer out;
    Voice ding = Struck(Wave::kSquare, 0, 0.35f, 0.3f);
    ding.filter = FilterMode::kLowPass;
    ding.cutoff = 6000;
    // The two lengths shape the sound: the first note is cut off at 0.07 s, long before its 0.35 s
    // decay is over, exactly when the second begins; the second rings out in full.
    AddNotes(out, ding, {{0.0f, 83, 0.07f}, {0.07f, 88, 0.35f}});
    return out;
}

SampleBuffer ManaBoost() {
    SampleBuffer out;
    AddVoice(out, 0, WithFilter(NoiseBurst(FilterMode::kBandPass, 400, 4000, 0.2f, 0.4f, 241, 0.25f),
                                FilterMode::kBandPass, 400, 4000, 1.5f));
    Voice rise = {.wave = Wave::kSine, .hz = 300, .endHz = 1200, .sweep = 0.35f, .gate = 0.3f,
                  .envelope = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.5f, .release = 0.1f}, .gain = 0.3f};
    AddVoice(out, 0, rise);
    // The chime enters at 0.3 s, just after the whoosh peaks at 0.25 s and as the rising sine's
    // gate closes, so the build-up resolves into it.
    AddNotes(out, Struck(Wave::kTriangle, 0, 0.4f, 0.25f), {{0.3f, 84, 0.4f}, {0.3f, 91, 0.4f}});
    return out;
}

SampleBuffer BaseHit() {
    SampleBuffer out;
    AddVoice(out, 0, Swept(Wave::kSine, 80, 35, 0.25f, 0.5f, 1.0f));
    AddVoice(out, 0, NoiseBurst(FilterMode::kLowPass, 2500, 300, 0.35f, 0.6f, 251));
    AddVoice(out, 0, WithFilter(Struck(Wave::kSaw, 55, 0.3f, 0.3f), FilterMode::kLowPass, 400));
    return out;
}

// ---- jingles ------------------------------------------------------------------------------

SampleBuffer Victory() {
    SampleBuffer out;
    Voice lead = WithFilter(Held(Wave::kSquare, 0.005f, 0.2f, 0.6f, 0.08f, 0.3f), FilterMode::kLowPass, 3500);
    lead.duty = 0.25f;
    AddNotes(out, lead, {{0.0f, 67, 0.1f}, {0.12f, 72, 0.1f}, {0.24f, 76, 0.1f}, {0.36f, 79, 0.12f},
                         {0.52f, 76, 0.1f}, {0.64f, 79, 0.1f}});
    // WithVibrato works on a copy, so only this long final note wavers. It starts at 0.8 s
    // together with the chord, the last bass note and the noise splash; shift all four together.
    AddNotes(out, WithVibrato(lead, 5.5f, 18), {{0.8f, 84, 0.7f}});
    const Voice chord = Held(Wave::kTriangle, 0.01f, 0.4f, 0.5f, 0.3f, 0.18f);
    AddNotes(out, chord, {{0.8f, 64, 0.7f}, {0.8f, 67, 0.7f}, {0.8f, 72, 0.7f}});
    const Voice bass = Held(Wave::kTriangle, 0.005f, 0.3f, 0.5f, 0.1f, 0.4f);
    AddNotes(out, bass, {{0.0f, 48, 0.3f}, {0.36f, 43, 0.3f}, {0.8f, 48, 0.7f}});
    AddVoice(out, 0.8, NoiseBurst(FilterMode::kHighPass, 6000, 0, 0.5f, 0.12f, 261));
    return out;
}

SampleBuffer Defeat() {
    SampleBuffer out;
    // Four falling semitones, each a "wah" (the filter opening), the last one wavering.
    Voice wah = {.wave = Wave::kSquare, .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.1f},
                 .gain = 0.35f, .filter = FilterMode::kLowPass, .cutoff = 500, .endCutoff = 1600};
    AddNotes(out, wah, {{0.0f, 67, 0.32f}, {0.4f, 66, 0.32f}, {0.8f, 65, 0.32f}});
    // Changed only after the first three notes are rendered. The last filter opens just from 500
    // to 700 Hz instead of up to 1600, so the long note stays muffled.
    wah.endCutoff = 700;
    AddNotes(out, WithVibrato(wah, 5, 35), {{1.2f, 64, 0.9f}});
    const Voice bass = Held(Wave::kTriangle, 0.01f, 0.4f, 0.5f, 0.2f, 0.4f);
    // The bass shadows the melody two octaves below (43 under 67, and so on), then drops to 36
    // instead of 40 for the last note, giving the ending a deeper floor.
    AddNotes(out, bass, {{0.0f, 43, 0.32f}, {0.4f, 42, 0.32f}, {0.8f, 41, 0.32f}, {1.2f, 36, 0.9f}});
    return out;
}

SampleBuffer LevelUp() {
    SampleBuffer out;
    Voice arp = Struck(Wave::kSquare, 0, 0.15f, 0.25f);
    arp.duty = 0.25f;
    AddNotes(out, WithFilter(arp, FilterMode::kLowPass, 5000),
             {{0.0f, 72, 0.15f}, {0.06f, 76, 0.15f}, {0.12f, 79, 0.15f}, {0.18f, 84, 0.15f}, {0.24f, 88, 0.15f}});
    const Voice chord = WithVibrato(Held(Wave::kTriangle, 0.01f, 0.3f, 0.6f, 0.25f, 0.2f), 6, 12);
    // The chord arrives at 0.3 s, the next 0.06 s step after the arpeggio's last note at 0.24, so
    // it continues the run without a break.
    AddNotes(out, chord, {{0.3f, 84, 0.4f}, {0.3f, 88, 0.4f}, {0.3f, 91, 0.4f}});
    AddVoice(out, 0.3, NoiseBurst(FilterMode::kHighPass, 7000, 0, 0.4f, 0.1f, 271, 0.02f));
    return out;
}

SampleBuffer NewWave() {
    SampleBuffer out;
    // A war horn on fifths, over two drum beats.
    const Voice horn = WithVibrato({.wave = Wave::kSaw,
                                    .envelope = {.attack = 0.04f, .decay = 0.2f, .sustain = 0.7f, .release = 0.15f},
                                    .gain = 0.3f, .filter = FilterMode::kLowPass, .cutoff = 1800},
                                   5, 10);
    // Each pair is a fifth, and the second pair is five semitones above the first. The pairs start
    // at 0 and 0.3 s, the same times as the drum beats below.
    AddNotes(out, horn, {{0.0f, 57, 0.25f}, {0.0f, 64, 0.25f}, {0.3f, 62, 0.55f}, {0.3f, 69, 0.55f}});
    AddVoice(out, 0, Swept(Wave::kSine, 220, 110, 0.15f, 0.3f, 0.6f));
    AddVoice(out, 0.3, Swept(Wave::kSine, 220, 100, 0.15f, 0.35f, 0.7f));
    return out;
}

// Finishing levels shared by kind of sound: more drive for hits and thumps, little for tonal
// sounds, and 1.0 for the click and the ambiences. Changing one affects every table row that uses
// it.
constexpr MixdownOptions kHit{.peak = 0.8f, .drive = 1.3f};
constexpr MixdownOptions kThump{.peak = 0.85f, .drive = 1.8f};
constexpr MixdownOptions kTone{.peak = 0.75f, .drive = 1.1f};
constexpr MixdownOptions kSoft{.peak = 0.5f, .drive = 1.0f};
constexpr MixdownOptions kAmbience{.peak = 0.45f, .drive = 1.0f};

// The array's size and element type are deduced, so each row must spell out SoundRecipe, and a new
// sound needs only a builder above and a row here. `loops` defaults to false; a builder made to
// repeat must pass true, as the wind, forest and shuriken rows do.
const std::array kRecipes = {
    SoundRecipe{"hit_sword", HitSword, kHit},
    SoundRecipe{"hit_mace", HitMace, kThump},
    SoundRecipe{"hit_bat", HitBat, kHit},
    SoundRecipe{"hit_dagger", HitDagger, kHit},
    SoundRecipe{"hit_bow", HitBow, kHit},
    SoundRecipe{"hit_gun", HitGun, {.peak = 0.85f, .drive = 2.0f}},
    SoundRecipe{"hit_wrench", HitWrench, kHit},
    SoundRecipe{"hit_magic", HitMagic, kTone},
    SoundRecipe{"hit_claw", HitClaw, kHit},
    SoundRecipe{"hit_bite", HitBite, kHit},
    SoundRecipe{"hit_spit", HitSpit, kHit},
    SoundRecipe{"hit_snow", HitSnow, kHit},
    SoundRecipe{"hit_heavy", HitHeavy, kThump},
    SoundRecipe{"hit_turret", HitTurret, kHit},
    SoundRecipe{"spawn_enemy", SpawnEnemy, kTone},
    SoundRecipe{"spawn_strong", SpawnStrong, {.peak = 0.85f, .drive = 1.5f}},
    SoundRecipe{"spawn_zombie", SpawnZombie, kTone},
    SoundRecipe{"spawn_turret", SpawnTurret, kTone},
    SoundRecipe{"death_ally", DeathAlly, kTone},
    SoundRecipe{"death_enemy", DeathEnemy, kHit},
    SoundRecipe{"summon", Summon, kTone},
    SoundRecipe{"click", Click, kSoft},
    SoundRecipe{"victory", Victory, kTone},
    SoundRecipe{"defeat", Defeat, kTone},
    SoundRecipe{"level_up", LevelUp, kTone},
    SoundRecipe{"new_wave", NewWave, kTone},
    SoundRecipe{"shell_hit", ShellHit, kHit},
    SoundRecipe{"shell_block", ShellBlock, kTone},
    SoundRecipe{"critical_hit", CriticalHit, kHit},
    SoundRecipe{"execution", Execution, kThump},
    SoundRecipe{"wind", BuildWind, kAmbience, true},
    SoundRecipe{"dark_forest", BuildDarkForest, kAmbience, true},
    SoundRecipe{"shuriken_whirr", BuildShurikenWhirr, {.peak = 0.6f, .drive = 1.0f}, true},
    SoundRecipe{"coin", Coin, kTone},
    SoundRecipe{"mana_boost", ManaBoost, kTone},
    SoundRecipe{"base_hit", BaseHit, kThump},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it
// and the names in it.
std::span<const SoundRecipe> SoundRecipes() { return kRecipes; }

}  // namespace content::synth
