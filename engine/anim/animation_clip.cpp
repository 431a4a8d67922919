#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool IsColorChannel(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: return true;
        default: return false;
    }
}

AnimationTrack& AnimationTrack::Key(float time, float value) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time)
        at->value = value;
    else
        keys_.insert(at, Keyframe{time, value});
    return *this;
}

float AnimationTrack::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the one before it is at or before `time`.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property_ == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0 ? length : 0), loop_(loop) {}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
    tracks_.emplace_back(std::move(path), property);
    return tracks_.back();
}

void AnimationClip::AddColorTrack(const std::string& path, const std::vector<std::pair<float, Color>>& keys) {
    constexpr AnimatedProperty channels[] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG,
                                             AnimatedProperty::ColorB, AnimatedProperty::ColorA};
    for (AnimatedProperty channel : channels) {
        AnimationTrack& track = AddTrack(path, channel);
        for (const auto& [time, c] : keys) {
            const float v = channel == AnimatedProperty::ColorR   ? c.r
                            : channel == AnimatedProperty::ColorG ? c.g
                            : channel == AnimatedProperty::ColorB ? c.b
                                                                  : c.a;
            track.Key(time, v);
        }
    }
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    if (!std::isfinite(time)) time = 0;
    time = std::clamp(time, 0.0f, length_);
    // After any events at the same time, so events at one instant fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(name)});
    return *this;
}

}  // namespace engine
