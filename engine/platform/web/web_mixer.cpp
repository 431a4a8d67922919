#include "engine/platform/web/web_mixer.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// The desktop resamples each clip once per pitch step of 0.01 and sets SDL_mixer's volume in
// 128 steps; the same steps here make a sound as high and as loud in both builds.
constexpr float kPitchStep = 0.01f;
constexpr float kVolumeSteps = 128;
// A voice id carries its slot in the low byte, so finding a voice is one index and one
// comparison, and the serial above it makes ids of ended voices never match again.
constexpr int kSlotBits = 8;
static_assert(kMaxVoices <= (1 << kSlotBits));

float SteppedRate(float pitch) { return static_cast<float>(std::lround(pitch / kPitchStep)) * kPitchStep; }

}  // namespace

WebMixer::WebMixer(std::unique_ptr<WebMixerOutput> output) : output_(std::move(output)) {
    open_ = output_ && output_->Open();
}

int WebMixer::SlotOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    const int slot = static_cast<int>(voice & ((1u << kSlotBits) - 1));
    if (slot >= kMaxVoices || slots_[slot].voice != voice || !output_->Sounding(slot)) return -1;
    return slot;
}

float WebMixer::GainOf(const Slot& s) const { return std::round(s.volume * master_ * kVolumeSteps) / kVolumeSteps; }

void WebMixer::ReleaseDeadClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.clip.expired()) {
            output_->Release(it->second.id);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
}

int WebMixer::ClipId(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto known = clips_.find(clip.get()); known != clips_.end() && !known->second.clip.expired())
        return known->second.id;
    // New clips are rare (they are made at start-up), so looking for dead ones now costs nothing
    // and keeps a reused address from finding a dead clip's buffer.
    ReleaseDeadClips();
    const auto& samples = clip->samples();
    if (samples.empty()) return 0;
    const int id = ++lastClipId_;
    if (!output_->Upload(id, samples.data(), samples.size(), clip->sampleRate())) return 0;
    clips_[clip.get()] = UploadedClip{clip, id};
    return id;
}

VoiceId WebMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                             bool ignorePause) {
    if (!open_) return fallback_.Play(std::move(clip), volume, pitch, loop, ignorePause);
    int slot = -1;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (slots_[i].voice == kNoVoice || !output_->Sounding(i)) slot = i;
    if (slot < 0) return kNoVoice;
    const int clipId = ClipId(clip);
    if (clipId == 0) return kNoVoice;

    Slot& s = slots_[slot];
    s = Slot{};
    s.voice = (++serial_ << kSlotBits) | static_cast<VoiceId>(slot);
    s.volume = volume;
    s.ignorePause = ignorePause;
    // A voice started under a pause must not sound for a moment before the pause takes it.
    output_->Start(slot, clipId, GainOf(s), SteppedRate(pitch), loop, HeldByPause(s));
    return s.voice;
}

void WebMixer::Stop(VoiceId voice) {
    if (!open_) return fallback_.Stop(voice);
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    output_->Stop(slot);
    slots_[slot] = Slot{};
}

void WebMixer::StopAll() {
    if (!open_) return fallback_.StopAll();
    for (int i = 0; i < kMaxVoices; ++i) {
        if (slots_[i].voice != kNoVoice) output_->Stop(i);
        slots_[i] = Slot{};
    }
}

void WebMixer::Pause(VoiceId voice) {
    if (!open_) return fallback_.Pause(voice);
    const int slot = SlotOf(voice);
    if (slot < 0 || slots_[slot].paused) return;
    const bool wasHeld = HeldByPause(slots_[slot]);
    slots_[slot].paused = true;
    if (!wasHeld) output_->Hold(slot, true);
}

void WebMixer::Resume(VoiceId voice) {
    if (!open_) return fallback_.Resume(voice);
    const int slot = SlotOf(voice);
    if (slot < 0 || !slots_[slot].paused) return;
    slots_[slot].paused = false;
    if (!HeldByPause(slots_[slot])) output_->Hold(slot, false);
}

void WebMixer::SetVolume(VoiceId voice, float volume) {
    if (!open_) return fallback_.SetVolume(voice, volume);
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    slots_[slot].volume = SanitizeVolume(volume);
    output_->SetGain(slot, GainOf(slots_[slot]));
}

void WebMixer::SetPitch(VoiceId voice, float pitch) {
    if (!open_) return fallback_.SetPitch(voice, pitch);
    const int slot = SlotOf(voice);
    if (slot >= 0) output_->SetRate(slot, SteppedRate(SanitizePitch(pitch)));
}

bool WebMixer::IsPlaying(VoiceId voice) const {
    if (!open_) return fallback_.IsPlaying(voice);
    const int slot = SlotOf(voice);
    return slot >= 0 && !slots_[slot].paused;
}

bool WebMixer::IsPaused(VoiceId voice) const {
    if (!open_) return fallback_.IsPaused(voice);
    const int slot = SlotOf(voice);
    return slot >= 0 && slots_[slot].paused;
}

int WebMixer::activeVoices() const {
    if (!open_) return fallback_.activeVoices();
    int n = 0;
    for (int i = 0; i < kMaxVoices; ++i)
        if (slots_[i].voice != kNoVoice && output_->Sounding(i)) ++n;
    return n;
}

// The page's clock ends the voices, as the sound card's does on the desktop.
void WebMixer::Advance(double realSeconds) {
    if (!open_) fallback_.Advance(realSeconds);
}

void WebMixer::SetMasterVolume(float volume) {
    if (!open_) return fallback_.SetMasterVolume(volume);
    master_ = SanitizeVolume(volume);
    for (int i = 0; i < kMaxVoices; ++i)
        if (slots_[i].voice != kNoVoice) output_->SetGain(i, GainOf(slots_[i]));
}

float WebMixer::masterVolume() const { return open_ ? master_ : fallback_.masterVolume(); }

void WebMixer::SetPaused(bool paused) {
    if (!open_) return fallback_.SetPaused(paused);
    if (paused == globalPaused_) return;
    globalPaused_ = paused;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Slot& s = slots_[i];
        if (s.voice == kNoVoice || s.ignorePause || s.paused) continue;
        output_->Hold(i, paused);
    }
}

bool WebMixer::paused() const { return open_ ? globalPaused_ : fallback_.paused(); }

}  // namespace engine
