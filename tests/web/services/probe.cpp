// A small wasm module for the browser checks of the web mixer and the web preferences: just those
// two services over the page's real audio and storage modules, without the game around them, so
// a check can say exactly which of them failed. Built by build_probe.sh; the native test build,
// which gathers every .cpp under tests/, finds nothing here.
#if defined(__wasm__)
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/web/web_mixer.h"
#include "engine/platform/web/web_prefs.h"
#include "engine/prefs/current_prefs.h"

#define PROBE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::optional<engine::PrefsStore> store;
std::optional<engine::WebMixer> mixer;
std::vector<std::shared_ptr<const engine::AudioClip>> clips;

}  // namespace

// Opens the store (counting the launch, as the game counts its first launch) and the mixer.
PROBE_EXPORT(probe_init) int32_t probe_init() {
    store.emplace(engine::OpenBrowserPrefs());
    engine::SetCurrentPrefs(&*store);
    store->AddInt("Launches", 1);
    store->Flush();
    mixer.emplace(engine::MakeBrowserMixerOutput());
    return mixer->deviceOpen() ? 1 : 0;
}

PROBE_EXPORT(probe_get) int32_t probe_get() { return store->GetInt("Launches"); }
PROBE_EXPORT(probe_problem) int32_t probe_problem() { return static_cast<int32_t>(store->LoadProblem()); }
// A value changed without a flush: only the page's own save (pagehide) can keep it.
PROBE_EXPORT(probe_set_unflushed) void probe_set_unflushed(int32_t value) { store->SetInt("Unflushed", value); }
PROBE_EXPORT(probe_get_unflushed) int32_t probe_get_unflushed() { return store->GetInt("Unflushed"); }
// A text of `bytes` bytes, then a flush as at a frame's end: 1 when saved.
PROBE_EXPORT(probe_save_text) int32_t probe_save_text(int32_t bytes, int32_t launches) {
    store->SetString("Journal", std::string(static_cast<size_t>(bytes), 'j'));
    store->SetInt("Launches", launches);
    return store->Flush() ? 1 : 0;
}
PROBE_EXPORT(probe_flush) int32_t probe_flush() { return store->Flush() ? 1 : 0; }
// A fault midway through a change, as a frame that traps would leave it.
PROBE_EXPORT(probe_trap) void probe_trap(int32_t launches) {
    store->SetInt("Launches", launches);
    __builtin_trap();
}

// Plays a second of a 440 Hz tone at `amplitude`; returns the voice id's low 32 bits (0: none).
PROBE_EXPORT(probe_play) uint32_t probe_play(float amplitude, float volume, float pitch, int32_t loop) {
    std::vector<float> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i) / 44100));
    clips.push_back(std::make_shared<engine::AudioClip>("tone", std::move(samples)));
    const engine::VoiceId voice = mixer->Play(clips.back(), volume, pitch, loop != 0);
    mixer->Flush();  // as the game's frame does before it returns to the page
    return static_cast<uint32_t>(voice);
}
PROBE_EXPORT(probe_pause_all) void probe_pause_all(int32_t paused) {
    mixer->SetPaused(paused != 0);
    mixer->Flush();
}
PROBE_EXPORT(probe_voices) int32_t probe_voices() { return mixer->activeVoices(); }
PROBE_EXPORT(probe_stop_all) void probe_stop_all() {
    mixer->StopAll();
    mixer->Flush();
}

#endif
