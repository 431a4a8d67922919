#pragma once
// Plays nothing; keeps just enough state for sources to behave as if sound ran: voices end when
// their clip's length over their pitch has passed by Advance, and a log of every sound started
// lets tests assert "this sound played".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    float volume = 1;  // as the voice started, before the master volume
    float pitch = 1;
    bool loop = false;
};

class NullMixer : public Mixer {
public:
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    int activeVoices() const override { return static_cast<int>(voices_.size()); }
    void Advance(double realSeconds) override;
    void SetMasterVolume(float volume) override { master_ = SanitizeVolume(volume); }
    float masterVolume() const override { return master_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    // Every sound started, oldest first (the oldest few thousand are dropped in long runs).
    const std::vector<PlayedSound>& played() const { return played_; }
    int PlayCount(std::string_view clipName) const;
    void ClearPlayed() { played_.clear(); }
    // The voice's current settings (0 for a voice that is gone), for tests.
    float VoiceVolume(VoiceId voice) const;
    float VoicePitch(VoiceId voice) const;

protected:
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                       bool ignorePause) override;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        float pitch;
        bool loop;
        bool ignorePause;
        uint64_t startFrame;  // a voice started earlier in the frame being advanced gets none of
        bool fresh = true;    // that frame's time: it began after that time had passed
        bool paused = false;
        double position = 0;  // seconds into the clip
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
    std::vector<PlayedSound> played_;
    VoiceId lastId_ = kNoVoice;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace engine
