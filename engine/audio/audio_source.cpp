#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace engine {
namespace {
Mixer* CurrentMixer() { return Engine::exists() ? &Engine::current().audio().mixer() : nullptr; }
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : BehaviourOf<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      ignoreListenerPause(o.ignoreListenerPause) {}

AudioSource::~AudioSource() {
    // A source may play from another behaviour's Awake before its own OnEnable has run; whatever
    // it started ends with it.
    StopAllVoices();
    if (systemSlot_ >= 0 && Engine::exists()) Engine::current().audio().Unregister(*this);
}

// A source joins the audio system's frame pass with its first voice, not when it is enabled:
// a silent source has nothing to hand over, and a battle holds thousands that never sound.
void AudioSource::JoinAudioSystem() {
    if (systemSlot_ < 0 && Engine::exists()) Engine::current().audio().Register(*this);
}

void AudioSource::OnEnable() {
    if (!Engine::exists()) return;
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAllVoices();
    if (systemSlot_ >= 0 && Engine::exists()) Engine::current().audio().Unregister(*this);
}

void AudioSource::StopAllVoices() {
    if (main_ == kNoVoice && oneShots_.empty()) return;
    if (Mixer* m = CurrentMixer()) {
        m->Stop(main_);
        for (const OneShot& s : oneShots_) m->Stop(s.voice);
    }
    main_ = kNoVoice;
    oneShots_.clear();
}

void AudioSource::Play() {
    Mixer* m = CurrentMixer();
    if (!m || !isActiveAndEnabled()) return;
    m->Stop(main_);
    main_ = m->Play(clip, EffectiveVolume(1), SanitizePitch(pitch), loop, ignoreListenerPause);
    sentVolume_ = -1;  // the next sync brings one-shots started at an older volume in line too
    if (main_ != kNoVoice) JoinAudioSystem();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    Mixer* m = CurrentMixer();
    if (!m || !oneShot || !isActiveAndEnabled()) return;
    const VoiceId v = m->Play(std::move(oneShot), EffectiveVolume(volumeScale), SanitizePitch(pitch), false,
                              ignoreListenerPause);
    if (v == kNoVoice) return;
    oneShots_.push_back({v, volumeScale});
    JoinAudioSystem();
}

void AudioSource::Pause() {
    Mixer* m = CurrentMixer();
    if (!m) return;
    m->Pause(main_);
    for (const OneShot& s : oneShots_) m->Pause(s.voice);
}

void AudioSource::UnPause() {
    Mixer* m = CurrentMixer();
    if (!m) return;
    m->Resume(main_);
    for (const OneShot& s : oneShots_) m->Resume(s.voice);
}

void AudioSource::Stop() {
    if (Mixer* m = CurrentMixer()) m->Stop(main_);
    main_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    const Mixer* m = CurrentMixer();
    if (!m) return false;
    if (m->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [m](const OneShot& s) { return m->IsPlaying(s.voice); });
}

void AudioSource::Sync(Mixer& m) {
    if (main_ != kNoVoice && !m.IsPlaying(main_) && !m.IsPaused(main_)) main_ = kNoVoice;
    std::erase_if(oneShots_, [&m](const OneShot& s) { return !m.IsPlaying(s.voice) && !m.IsPaused(s.voice); });
    const float v = EffectiveVolume(1);
    const float p = SanitizePitch(pitch);
    if (v == sentVolume_ && p == sentPitch_) return;
    if (main_ != kNoVoice) {
        m.SetVolume(main_, v);
        m.SetPitch(main_, p);
    }
    for (const OneShot& s : oneShots_) {
        m.SetVolume(s.voice, EffectiveVolume(s.volumeScale));
        m.SetPitch(s.voice, p);
    }
    sentVolume_ = v;
    sentPitch_ = p;
}

}  // namespace engine
