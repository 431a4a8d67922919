// The web mixer's output through the page's audio module (js/audio.js), imported from "env".
#include "engine/platform/web/web_mixer_output.h"

#if defined(__wasm__)

#include <cstdint>

#include "engine/audio/mixer.h"

#define LANEBOUND_AUDIO_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))

extern "C" {
// `ended` is the mixer's table of ended voices (WebMixerOutput::Open).
LANEBOUND_AUDIO_IMPORT(audio_open) int32_t audio_open(uint32_t* ended, int32_t slots);
LANEBOUND_AUDIO_IMPORT(audio_upload) int32_t audio_upload(int32_t clip, const float* samples, uint32_t frames,
                                                           int32_t sampleRate);
// `count` AudioCommands at `commands`.
LANEBOUND_AUDIO_IMPORT(audio_send) void audio_send(const engine::AudioCommand* commands, uint32_t count);
}

namespace engine {
namespace {

class BrowserMixerOutput final : public WebMixerOutput {
public:
    bool Open(uint32_t* ended) override { return audio_open(ended, kMaxVoices) != 0; }
    bool Upload(int clip, const float* samples, size_t frames, int sampleRate) override {
        return audio_upload(clip, samples, static_cast<uint32_t>(frames), sampleRate) != 0;
    }
    void Send(const AudioCommand* commands, size_t count) override {
        audio_send(commands, static_cast<uint32_t>(count));
    }
};

}  // namespace

std::unique_ptr<WebMixerOutput> MakeBrowserMixerOutput() { return std::make_unique<BrowserMixerOutput>(); }

}  // namespace engine

#endif
