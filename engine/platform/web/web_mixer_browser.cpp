// The web mixer's output through the page's audio module (js/audio.js), imported from "env".
#include "engine/platform/web/web_mixer_output.h"

#if defined(__wasm__)

#include <cstdint>

#define LANEBOUND_AUDIO_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))

extern "C" {
LANEBOUND_AUDIO_IMPORT(audio_open) int32_t audio_open();
LANEBOUND_AUDIO_IMPORT(audio_upload) int32_t audio_upload(int32_t clip, const float* samples, uint32_t frames,
                                                           int32_t sampleRate);
LANEBOUND_AUDIO_IMPORT(audio_release) void audio_release(int32_t clip);
LANEBOUND_AUDIO_IMPORT(audio_start) void audio_start(int32_t slot, int32_t clip, float gain, float rate, int32_t loop,
                                                      int32_t held);
LANEBOUND_AUDIO_IMPORT(audio_stop) void audio_stop(int32_t slot);
LANEBOUND_AUDIO_IMPORT(audio_hold) void audio_hold(int32_t slot, int32_t held);
LANEBOUND_AUDIO_IMPORT(audio_set_gain) void audio_set_gain(int32_t slot, float gain);
LANEBOUND_AUDIO_IMPORT(audio_set_rate) void audio_set_rate(int32_t slot, float rate);
LANEBOUND_AUDIO_IMPORT(audio_sounding) int32_t audio_sounding(int32_t slot);
}

namespace engine {
namespace {

class BrowserMixerOutput final : public WebMixerOutput {
public:
    bool Open() override { return audio_open() != 0; }
    bool Upload(int clip, const float* samples, size_t frames, int sampleRate) override {
        return audio_upload(clip, samples, static_cast<uint32_t>(frames), sampleRate) != 0;
    }
    void Release(int clip) override { audio_release(clip); }
    void Start(int slot, int clip, float gain, float rate, bool loop, bool held) override {
        audio_start(slot, clip, gain, rate, loop ? 1 : 0, held ? 1 : 0);
    }
    void Stop(int slot) override { audio_stop(slot); }
    void Hold(int slot, bool held) override { audio_hold(slot, held ? 1 : 0); }
    void SetGain(int slot, float gain) override { audio_set_gain(slot, gain); }
    void SetRate(int slot, float rate) override { audio_set_rate(slot, rate); }
    bool Sounding(int slot) const override { return audio_sounding(slot) != 0; }
};

}  // namespace

std::unique_ptr<WebMixerOutput> MakeBrowserMixerOutput() { return std::make_unique<BrowserMixerOutput>(); }

}  // namespace engine

#endif
