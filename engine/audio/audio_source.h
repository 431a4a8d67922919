#pragma once
// A sound source on a scene object: a clip with volume and pitch that plays, pauses and stops as
// its main voice, plus any number of overlapping one-shots. Disabling or removing the source
// stops all of its voices. Volume, pitch and mute may be changed while playing; the audio system
// hands the change to the mixer at the end of the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource : public BehaviourOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}
    // A copy carries the designer-set fields; it plays nothing until told (or playOnAwake).
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // 1 is the clip's own speed; clamped to [kMinPitch, kMaxPitch]
    bool loop = false;
    bool playOnAwake = false;  // play the clip the first time the source is enabled
    bool mute = false;         // voices keep running, silent
    bool ignoreListenerPause = false;  // taken when a voice starts

    // Restarts the main voice with `clip` (one-shots go on). Nothing happens on a source that is
    // disabled or on an inactive object.
    void Play();
    // An extra voice of `clip` at volume * volumeScale, overlapping everything else.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Pause and UnPause hold every voice of this source; Stop ends the main voice only.
    void Pause();
    void UnPause();
    void Stop();
    // Some voice of this source (main or one-shot) is sounding, i.e. started, not ended, not paused.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: hands changed fields to the mixer and forgets ended one-shots.
    void Sync(Mixer& mixer);

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    float EffectiveVolume(float scale) const { return mute ? 0.0f : SanitizeVolume(volume * scale); }
    void StopAllVoices();
    void JoinAudioSystem();

    VoiceId main_ = kNoVoice;
    std::vector<OneShot> oneShots_;
    float sentVolume_ = -1;  // what the mixer last got, so unchanged fields cost nothing
    float sentPitch_ = -1;
    bool awakePlayed_ = false;
    int32_t systemSlot_ = -1;
};

}  // namespace engine
