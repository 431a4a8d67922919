#pragma once
// What the web mixer needs of the page's sound: clips kept as buffers on the page, and a fixed set
// of voice slots that play them. The browser's implementation (web_mixer_browser.cpp) calls the
// page's audio module; tests give a fake, so the mixer's bookkeeping is checked without a browser.
#include <cstddef>
#include <memory>

namespace engine {

class WebMixerOutput {
public:
    virtual ~WebMixerOutput() = default;

    // Makes the page's audio graph. False when the page cannot play sound at all; the page has
    // then said so once on the console, and nothing else here is called.
    virtual bool Open() = 0;
    // Keeps `frames` mono samples at `sampleRate` as clip `clip` until Release. False when the page
    // could not make the buffer (it has said why).
    virtual bool Upload(int clip, const float* samples, size_t frames, int sampleRate) = 0;
    virtual void Release(int clip) = 0;

    // Starts `clip` in `slot` (replacing whatever the slot played) at linear `gain` and playback
    // `rate`; a `held` voice starts paused at its beginning.
    virtual void Start(int slot, int clip, float gain, float rate, bool loop, bool held) = 0;
    virtual void Stop(int slot) = 0;
    // A held voice keeps its place in the clip and goes on from there when let go.
    virtual void Hold(int slot, bool held) = 0;
    virtual void SetGain(int slot, float gain) = 0;
    virtual void SetRate(int slot, float rate) = 0;
    // The slot's voice has not ended (a held voice has not).
    virtual bool Sounding(int slot) const = 0;
};

// The page's audio module, through the wasm imports. Only the wasm build has it.
std::unique_ptr<WebMixerOutput> MakeBrowserMixerOutput();

}  // namespace engine
