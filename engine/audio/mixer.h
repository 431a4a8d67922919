#pragma once
// The mixer interface a backend implements; sources play clips through it. A voice is one
// playing clip, named by a VoiceId that never comes back after the voice ends (0 is none), so a
// stale id is harmlessly ignored by every call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// Pitch is played by resampling; outside this range sounds are useless (and a pitch of 0 would
// never end), so every mixer clamps to it.
inline constexpr float kMinPitch = 0.1f;
inline constexpr float kMaxPitch = 4.0f;
// More voices than this at once are refused (Play returns kNoVoice) rather than cut off others.
inline constexpr int kMaxVoices = 64;

inline float SanitizeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
inline float SanitizePitch(float p) { return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

class Mixer {
public:
    virtual ~Mixer() = default;

    // Starts a voice. A voice with `ignorePause` keeps playing while the mixer is paused (the
    // music under a pause menu). Returns kNoVoice for a null clip or when all voices are busy.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                 bool ignorePause = false) {
        if (!clip) return kNoVoice;
        return StartVoice(std::move(clip), SanitizeVolume(volume), SanitizePitch(pitch), loop, ignorePause);
    }
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A backend that resamples when a sound starts may apply a new pitch from the next play.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // The voice has not ended and is not paused by Pause (a mixer-wide pause does not count).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;  // paused by Pause and not ended
    virtual int activeVoices() const = 0;           // voices that have not ended, paused ones too

    // Real seconds since the last call. A mixer that plays nothing ends its voices by it; a
    // mixer with a sound device ignores it (the device's clock ends them).
    virtual void Advance(double realSeconds) = 0;

    // Multiplies every voice's volume (the game's sound volume).
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // Pauses every voice not started with ignorePause; resuming keeps voices paused by Pause.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;

protected:
    // Volume and pitch arrive sanitized, the clip non-null.
    virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                               bool ignorePause) = 0;
};

}  // namespace engine
