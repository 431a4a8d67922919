#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/time/time.h"

namespace engine {

AudioSystem::AudioSystem(Mixer& mixer) : mixer_(mixer) {
    listenerVolume_ = 1;
    listenerPaused_ = false;
    mixer_.SetMasterVolume(1);
    mixer_.SetPaused(false);
}

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = SanitizeVolume(volume); }
void AudioSystem::SetListenerPaused(bool paused) { listenerPaused_ = paused; }

void AudioSystem::Register(AudioSource& source) {
    if (source.systemSlot_ >= 0) return;
    source.systemSlot_ = static_cast<int32_t>(sources_.size());
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    const int32_t slot = source.systemSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= sources_.size() || sources_[slot] != &source) return;
    // Swap with the last: order does not matter here.
    AudioSource* last = sources_.back();
    // With three sources, removing slot 0 moves the one from slot 2 there. A source that is itself
    // last gets its own slot written back, so the reset to -1 has to come after.
    sources_[slot] = last;
    last->systemSlot_ = slot;
    sources_.pop_back();
    source.systemSlot_ = -1;
}

void AudioSystem::Update() {
    if (mixer_.masterVolume() != listenerVolume_) mixer_.SetMasterVolume(listenerVolume_);
    if (mixer_.paused() != listenerPaused_) mixer_.SetPaused(listenerPaused_);
    // A source whose voices have all ended leaves the pass until its next voice brings it back:
    // a battle's units sound now and then, and most of the sources that ever sounded are silent.
    for (size_t i = 0; i < sources_.size();) {
        AudioSource& s = *sources_[i];
        s.Sync(mixer_);
        if (s.main_ == kNoVoice && s.oneShots_.empty())
            Unregister(s);  // the last source takes its place and is synced next
        else
            ++i;
    }
    mixer_.Advance(Time::unscaledDeltaTime());
}

}  // namespace engine
