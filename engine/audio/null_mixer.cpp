/*
 * Simulates playback as a list of voices looked up by id. A voice stays in the list until it is
 * stopped or Advance carries it past the end of its clip, so a stale id finds nothing: setters
 * then do nothing and queries return false or 0. Ids come from a counter that only goes up.
 */
#include "engine/audio/null_mixer.h"

#include <cmath>

#include "engine/time/time.h"

namespace engine {
namespace {
// Frame times are floats summed in doubles; a clip exactly N frames long must end on frame N.
constexpr double kEndSlack = 1e-9;
// The log keeps the recent sounds only, so a soak run of the simulator does not grow without end.
constexpr size_t kMaxLogged = 8192;
}  // namespace

VoiceId NullMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                              bool ignorePause) {
    // Refused before logging, so the log holds only sounds that got a voice.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return kNoVoice;
    // Dropping 4096 entries at once means the remaining ones are shifted once per 4096 sounds, not
    // at every start.
    if (played_.size() >= kMaxLogged) played_.erase(played_.begin(), played_.begin() + kMaxLogged / 2);
    played_.push_back({clip->name(), volume, pitch, loop});
    voices_.push_back(Voice{++lastId_, std::move(clip), volume, pitch, loop, ignorePause, Time::frameCount()});
    return lastId_;
}

NullMixer::Voice* NullMixer::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const NullMixer::Voice* NullMixer::Find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void NullMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullMixer::StopAll() { voices_.clear(); }

void NullMixer::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void NullMixer::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = SanitizeVolume(volume);
}

void NullMixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = SanitizePitch(pitch);
}

bool NullMixer::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool NullMixer::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

float NullMixer::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

float NullMixer::VoicePitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 0.0f;
}

void NullMixer::Advance(double realSeconds) {
    // The negated test also turns NaN into 0, which would otherwise stick in every running voice's
    // position. The pass still runs, so fresh flags are cleared.
    if (!(realSeconds > 0)) realSeconds = 0;
    std::erase_if(voices_, [&](Voice& v) {
        if (v.fresh) {
            v.fresh = false;
            // A voice started in frame 10 skips an Advance made in frame 10, but if its first
            // Advance comes in frame 11 it gets that whole step.
            if (v.startFrame == Time::frameCount()) return false;
        }
        if (v.paused || (paused_ && !v.ignorePause)) return false;
        const double length = v.clip->length();
        v.position += realSeconds * v.pitch;
        if (v.position + kEndSlack < length) return false;
        // At pitch 2, steps of 0.3 s take a 1 s clip to 0.6 and then 1.2; a loop carries on from
        // 0.2, keeping the overshoot. An empty clip ends even when looping, since fmod by 0 gives
        // NaN.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
            return false;
        }
        return true;
    });
}

int NullMixer::PlayCount(std::string_view clipName) const {
    int n = 0;
    for (const PlayedSound& p : played_)
        if (p.clip == clipName) ++n;
    return n;
}

}  // namespace engine
