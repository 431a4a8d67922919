#include "engine/platform/web/web_mixer.h"

#include <algorithm>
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
// Engine frame times are floats summed in doubles; a clip exactly N frames long ends on frame N.
constexpr double kEndSlack = 1e-9;
// Commands waiting for the frame's flush; a frame that makes more hands them over early.
constexpr size_t kMaxQueued = 1024;

float SteppedRate(float pitch) { return static_cast<float>(std::lround(pitch / kPitchStep)) * kPitchStep; }

}  // namespace

WebMixer::WebMixer(std::unique_ptr<WebMixerOutput> output) : output_(std::move(output)) {
    open_ = output_ && output_->Open(ended_.data());
}

WebMixer::~WebMixer() {
    if (!open_) return;
    StopAll();
    Flush();
}

int WebMixer::SlotOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    const int slot = static_cast<int>(voice & ((1u << kSlotBits) - 1));
    if (slot >= kMaxVoices || slots_[slot].voice != voice || !Sounding(slot)) return -1;
    return slot;
}

void WebMixer::Queue(const AudioCommand& command) {
    if (commands_.size() >= kMaxQueued) Flush();
    commands_.push_back(command);
}

void WebMixer::Flush() {
    if (!open_ || commands_.empty()) return;
    output_->Send(commands_.data(), commands_.size());
    commands_.clear();
}

void WebMixer::SendStart(int slot, double offset) {
    Slot& s = slots_[slot];
    s.silent = false;
    s.sentGain = GainOf(s);
    AudioCommand c;
    c.op = AudioCommand::kStart;
    c.slot = slot;
    c.clip = s.clip;
    c.serial = s.serial;
    c.gain = s.sentGain;
    c.rate = s.rate;
    c.offset = static_cast<float>(offset);
    // A voice started under a pause must not sound for a moment before the pause takes it.
    c.flags = (s.loop ? AudioCommand::kLoop : 0) | (HeldByPause(s) ? AudioCommand::kHeld : 0);
    Queue(c);
}

void WebMixer::Regain(int slot) {
    Slot& s = slots_[slot];
    const float gain = GainOf(s);
    if (s.silent) {
        if (gain > 0) SendStart(slot, s.position);
    } else if (gain != s.sentGain) {
        s.sentGain = gain;
        AudioCommand c;
        c.op = AudioCommand::kGain;
        c.slot = slot;
        c.gain = gain;
        Queue(c);
    }
}

float WebMixer::GainOf(const Slot& s) const { return std::round(s.volume * master_ * kVolumeSteps) / kVolumeSteps; }

void WebMixer::ReleaseDeadClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.clip.expired()) {
            AudioCommand c;
            c.op = AudioCommand::kRelease;
            c.clip = it->second.id;
            Queue(c);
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
        if (!Sounding(i)) slot = i;
    if (slot < 0) return kNoVoice;
    const int clipId = ClipId(clip);
    if (clipId == 0) return kNoVoice;

    Slot& s = slots_[slot];
    s = Slot{};
    // Serial 0 would read as ended in a table the page has not written yet.
    if (static_cast<uint32_t>(++serial_) == 0) ++serial_;
    s.voice = (serial_ << kSlotBits) | static_cast<VoiceId>(slot);
    s.serial = static_cast<uint32_t>(serial_);
    s.volume = volume;
    s.rate = SteppedRate(pitch);
    s.clip = clipId;
    s.loop = loop;
    s.ignorePause = ignorePause;
    s.length = static_cast<double>(clip->samples().size()) / std::max(1, clip->sampleRate());
    if (GainOf(s) > 0)
        SendStart(slot, 0);
    else
        s.silent = true;
    return s.voice;
}

void WebMixer::Stop(VoiceId voice) {
    if (!open_) return fallback_.Stop(voice);
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    if (!slots_[slot].silent) Queue({.op = AudioCommand::kStop, .slot = slot});
    slots_[slot] = Slot{};
}

void WebMixer::StopAll() {
    if (!open_) return fallback_.StopAll();
    for (int i = 0; i < kMaxVoices; ++i) {
        if (Sounding(i) && !slots_[i].silent) Queue({.op = AudioCommand::kStop, .slot = i});
        slots_[i] = Slot{};
    }
}

void WebMixer::Pause(VoiceId voice) {
    if (!open_) return fallback_.Pause(voice);
    const int slot = SlotOf(voice);
    if (slot < 0 || slots_[slot].paused) return;
    const bool wasHeld = HeldByPause(slots_[slot]);
    slots_[slot].paused = true;
    if (!wasHeld && !slots_[slot].silent) Queue({.op = AudioCommand::kHold, .slot = slot, .flags = AudioCommand::kHeld});
}

void WebMixer::Resume(VoiceId voice) {
    if (!open_) return fallback_.Resume(voice);
    const int slot = SlotOf(voice);
    if (slot < 0 || !slots_[slot].paused) return;
    slots_[slot].paused = false;
    if (!HeldByPause(slots_[slot]) && !slots_[slot].silent) Queue({.op = AudioCommand::kHold, .slot = slot, .flags = 0});
}

void WebMixer::SetVolume(VoiceId voice, float volume) {
    if (!open_) return fallback_.SetVolume(voice, volume);
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    slots_[slot].volume = SanitizeVolume(volume);
    Regain(slot);
}

void WebMixer::SetPitch(VoiceId voice, float pitch) {
    if (!open_) return fallback_.SetPitch(voice, pitch);
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    const float rate = SteppedRate(SanitizePitch(pitch));
    if (rate == slots_[slot].rate) return;
    slots_[slot].rate = rate;
    if (!slots_[slot].silent) Queue({.op = AudioCommand::kRate, .slot = slot, .rate = rate});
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
        if (Sounding(i)) ++n;
    return n;
}

// The page's clock ends the voices it plays, as the sound card's does on the desktop; the engine's
// ends the silent ones kept here.
void WebMixer::Advance(double realSeconds) {
    if (!open_) return fallback_.Advance(realSeconds);
    if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
    for (int i = 0; i < kMaxVoices; ++i) {
        Slot& s = slots_[i];
        if (!s.silent || !Sounding(i) || HeldByPause(s)) continue;
        s.position += realSeconds * s.rate;
        if (s.loop)
            s.position = s.length > 0 ? std::fmod(s.position, s.length) : 0;
        else if (s.position >= s.length - kEndSlack)
            ended_[i] = s.serial;
    }
    Flush();
}

void WebMixer::SetMasterVolume(float volume) {
    if (!open_) return fallback_.SetMasterVolume(volume);
    master_ = SanitizeVolume(volume);
    for (int i = 0; i < kMaxVoices; ++i)
        if (Sounding(i)) Regain(i);
}

float WebMixer::masterVolume() const { return open_ ? master_ : fallback_.masterVolume(); }

void WebMixer::SetPaused(bool paused) {
    if (!open_) return fallback_.SetPaused(paused);
    if (paused == globalPaused_) return;
    globalPaused_ = paused;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Slot& s = slots_[i];
        if (!Sounding(i) || s.ignorePause || s.paused || s.silent) continue;
        Queue({.op = AudioCommand::kHold, .slot = i, .flags = paused ? AudioCommand::kHeld : 0});
    }
}

bool WebMixer::paused() const { return open_ ? globalPaused_ : fallback_.paused(); }

}  // namespace engine
