#pragma once
// The browser's mixer: voices played by the page's WebAudio graph, kept in step with the engine
// the way the desktop mixer keeps SDL's channels. Each clip is uploaded once, as it first plays,
// and shared by every voice of it; pitch is the buffer's playback rate and volume a gain per
// voice, both stepped as the desktop steps them, so a sound is as loud and as high as there.
// A voice nobody can hear (the game muted, its volume 0) stays here: the mixer keeps its place in
// the clip by the engine's clock and ends it there, and the page hears of it only if it becomes
// audible, starting then where it would be. What the voices do reaches the page once a frame, at
// Advance, in one call (WebMixerOutput::Send).
// A page without audio says so once on the console and this behaves like the null mixer, so the
// game runs the same, silently.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/null_mixer.h"
#include "engine/platform/web/web_mixer_output.h"

namespace engine {

class WebMixer : public Mixer {
public:
    explicit WebMixer(std::unique_ptr<WebMixerOutput> output);
    // Stops every voice on the page, so none of them writes into ended_ once it is gone.
    ~WebMixer() override;
    // The page writes into ended_ by its address.
    WebMixer(const WebMixer&) = delete;
    WebMixer& operator=(const WebMixer&) = delete;

    bool deviceOpen() const { return open_; }
    // Clips the page holds buffers for, for tests and the memory figures.
    size_t uploadedClips() const { return clips_.size(); }

    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // The page changes a playing buffer's rate at once, so a new pitch is heard straight away.
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    int activeVoices() const override;
    void Advance(double realSeconds) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override;
    void SetPaused(bool paused) override;
    bool paused() const override;

    // Hands what the voices did since the last call to the page. Advance does it every engine
    // step; the page's entry points do it once more before they return, for voices started after
    // the audio pass.
    void Flush();

protected:
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                       bool ignorePause) override;

private:
    struct Slot {
        VoiceId voice = kNoVoice;
        uint32_t serial = 0;  // what the page writes to ended_ when the voice ends
        float volume = 1;
        float rate = 1;       // stepped
        float sentGain = 0;   // the gain the page plays the voice at
        int clip = 0;
        bool loop = false;
        bool ignorePause = false;
        bool paused = false;
        // Started inaudible, so far kept here only: `position` seconds into a clip `length` long.
        bool silent = false;
        double position = 0;
        double length = 0;
    };
    struct UploadedClip {
        std::weak_ptr<const AudioClip> clip;  // a clip that died lets its address be reused
        int id = 0;
    };

    bool Sounding(int slot) const { return slots_[slot].voice != kNoVoice && ended_[slot] != slots_[slot].serial; }
    int SlotOf(VoiceId voice) const;
    bool HeldByPause(const Slot& s) const { return s.paused || (globalPaused_ && !s.ignorePause); }
    float GainOf(const Slot& s) const;
    void Queue(const AudioCommand& command);
    // The page starts the slot's voice `offset` seconds into its clip.
    void SendStart(int slot, double offset);
    // The slot's volume or the master volume changed: a silent voice that can be heard now starts.
    void Regain(int slot);
    // The page's id for the clip's buffer, uploading it first if needed; 0 when it cannot be made.
    int ClipId(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseDeadClips();

    std::unique_ptr<WebMixerOutput> output_;
    bool open_ = false;
    NullMixer fallback_;
    std::vector<Slot> slots_ = std::vector<Slot>(kMaxVoices);
    std::array<uint32_t, kMaxVoices> ended_{};  // written by the page, see WebMixerOutput::Open
    std::vector<AudioCommand> commands_;          // for the next Flush
    std::map<const AudioClip*, UploadedClip> clips_;
    int lastClipId_ = 0;
    uint64_t serial_ = 0;
    float master_ = 1;
    bool globalPaused_ = false;
};

}  // namespace engine
