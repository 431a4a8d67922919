#pragma once
// What the web mixer needs of the page's sound: clips kept as buffers on the page, and a fixed set
// of voice slots that play them. The mixer gathers what its voices do in a frame (starts, stops,
// holds, gains, rates) as commands and hands them over together, one crossing into JavaScript a
// frame however many sounds the battle makes; the page tells which voices have ended by writing
// into a table the mixer owns, so asking whether a voice still sounds never leaves the module. The
// browser's implementation (web_mixer_browser.cpp) talks to the page's audio module; tests give a
// fake, so the mixer's bookkeeping is checked without a browser.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// One thing for the page's sound to do. The layout is part of the contract with
// engine/platform/web/js/audio.js.
struct AudioCommand {
    enum Op : int32_t { kStart = 0, kStop = 1, kHold = 2, kGain = 3, kRate = 4, kRelease = 5 };
    enum Flags : int32_t { kLoop = 1, kHeld = 2 };
    int32_t op = kStop;
    int32_t slot = 0;
    int32_t clip = 0;      // kStart, kRelease
    uint32_t serial = 0;   // kStart: the voice's serial, written to the ended table when it ends
    float gain = 0;        // kStart, kGain: linear
    float rate = 1;        // kStart, kRate: playback rate
    float offset = 0;      // kStart: seconds into the clip
    int32_t flags = 0;     // kStart: kLoop, kHeld; kHold: kHeld or 0
};
static_assert(sizeof(AudioCommand) == 32);

class WebMixerOutput {
public:
    virtual ~WebMixerOutput() = default;

    // Makes the page's audio graph. False when the page cannot play sound at all; the page has
    // then said so once on the console, and nothing else here is called. `ended` has a word per
    // slot: when a slot's voice ends (its clip played out, or the page could not start it) the
    // page writes the voice's serial there, while the mixer lives.
    virtual bool Open(uint32_t* ended) = 0;
    // Keeps `frames` mono samples at `sampleRate` as clip `clip` until a kRelease of it. False when
    // the page could not make the buffer (it has said why).
    virtual bool Upload(int clip, const float* samples, size_t frames, int sampleRate) = 0;

    // Does `count` commands in order:
    //   kStart   plays `clip` in `slot` (replacing whatever the slot played) from `offset` at
    //            `gain` and `rate`; a kHeld voice waits, paused at `offset`;
    //   kStop    silences the slot's voice (it is not reported as ended);
    //   kHold    a held voice keeps its place in the clip and goes on from there when let go;
    //   kGain, kRate  change the slot's voice;
    //   kRelease the page forgets clip `clip`.
    virtual void Send(const AudioCommand* commands, size_t count) = 0;
};

// The page's audio module, through the wasm imports. Only the wasm build has it.
std::unique_ptr<WebMixerOutput> MakeBrowserMixerOutput();

}  // namespace engine
