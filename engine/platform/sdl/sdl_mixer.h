#pragma once
// The desktop mixer over SDL2_mixer: one mixer channel per voice, our mono float clips converted
// (and resampled for pitch) into device-format chunks cached per clip and pitch step. When no
// audio device can be opened (no sound card, a CI machine under Xvfb) it says so once in the log
// and behaves exactly like the null mixer, so the game runs the same, silently.
#include <memory>

#include "engine/audio/mixer.h"

namespace engine {

class SdlMixer : public Mixer {
public:
    // Starts SDL's audio and opens the device at 44100 Hz. Destroy it before SDL_Quit.
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool deviceOpen() const;

    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // Resampling happens when a voice starts, so a new pitch takes effect from the next play.
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    int activeVoices() const override;
    void Advance(double realSeconds) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override;
    void SetPaused(bool paused) override;
    bool paused() const override;

protected:
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                       bool ignorePause) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
