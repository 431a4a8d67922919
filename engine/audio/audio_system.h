#pragma once
// Connects the scene's sound sources to the platform's mixer. Once a frame it hands changed
// source fields to the mixer, applies the listener's volume and pause, and advances the mixer by
// the frame's real (unscaled) time, so sounds end on time even while the game is paused.
#include <cstddef>
#include <vector>

namespace engine {

class Mixer;
class AudioSource;

class AudioSystem {
public:
    // Starts with the listener at full volume and not paused (one engine per process).
    explicit AudioSystem(Mixer& mixer);
    void Update();
    Mixer& mixer() { return mixer_; }

    // The listener: a volume over every sound of the process, and a pause that holds every voice
    // except those of sources with ignoreListenerPause (the music under a pause menu).
    static void SetListenerVolume(float volume);
    static float listenerVolume() { return listenerVolume_; }
    static void SetListenerPaused(bool paused);
    static bool listenerPaused() { return listenerPaused_; }

    // A source registers with each first voice (one with none sounding) and leaves at OnDisable
    // or when its voices have ended: a silent source has nothing to sync each frame.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    size_t sourceCount() const { return sources_.size(); }

private:
    Mixer& mixer_;
    std::vector<AudioSource*> sources_;  // any order: nothing here calls game code
    static inline float listenerVolume_ = 1;
    static inline bool listenerPaused_ = false;
};

}  // namespace engine
