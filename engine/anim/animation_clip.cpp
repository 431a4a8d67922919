/*
 * Builds clips from keyframed tracks and timed events, and evaluates a track's value at a given
 * time. Adding a track or key moves a process-wide edit counter. BuildPose flattens the tracks
 * into a compact table and stores the counter's value, so a later edit to any clip makes the table
 * stale. Tracks and the table share EvaluateKeys, which keeps their results equal.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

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

namespace anim_detail {
namespace {
// Relaxed order is enough to keep the count itself exact; it does not publish the key data to
// other threads.
std::atomic<uint64_t> g_keyEdits{0};  // clips may be built on a loading thread
}

uint64_t KeyEdits() { return g_keyEdits.load(std::memory_order_relaxed); }
void NoteKeyEdit() { g_keyEdits.fetch_add(1, std::memory_order_relaxed); }

float EvaluateKeys(const Keyframe* keys, size_t n, AnimatedProperty property, float time, uint32_t& hint) {
    if (n == 0) return 0;
    // These two exits also guard the search below: past them there are at least two keys, and
    // `time` lies strictly between the first and last.
    if (time <= keys[0].time) return keys[0].value;
    if (time >= keys[n - 1].time) return keys[n - 1].value;
    const auto interpolate = [&](const Keyframe& a, const Keyframe& b) {
        if (property == AnimatedProperty::Active) return a.value;
        const float span = b.time - a.time;
        // For keys (0, 10) and (2, 20) at time 0.5, f is 0.25 and the result 12.5.
        const float f = span > 0 ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * f;
    };
    // Key times strictly increase, so the pair with a.time <= time < b.time is the one the
    // search would find. Try the last pair and the one after it first.
    for (size_t h : {static_cast<size_t>(hint), static_cast<size_t>(hint) + 1})
        if (h + 1 < n && keys[h].time <= time && time < keys[h + 1].time) {
            hint = static_cast<uint32_t>(h);
            return interpolate(keys[h], keys[h + 1]);
        }
    // First key strictly after `time`; the one before it is at or before `time`.
    const Keyframe* next =
        std::upper_bound(keys, keys + n, time, [](float t, const Keyframe& k) { return t < k.time; });
    // Stores the index of the pair's left key, which is what the hint test above expects next
    // time.
    hint = static_cast<uint32_t>(next - 1 - keys);
    return interpolate(*(next - 1), *next);
}

}  // namespace anim_detail

AnimationTrack& AnimationTrack::Key(float time, float value) {
    anim_detail::NoteKeyEdit();
    // Finds the first key at or after `time`: either the one to replace or the place to insert
    // before.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time)
        at->value = value;
    else
        keys_.insert(at, Keyframe{time, value});
    const float first = keys_.front().value;
    // Compared bit by bit, so a track mixing 0 and -0 does not count as constant and keeps being
    // interpolated.
    constant_ = std::isfinite(first) && std::all_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) {
                    return std::isfinite(k.time) && std::memcmp(&k.value, &first, sizeof first) == 0;
                });
    constantValue_ = first;
    firstTime_ = keys_.front().time;
    lastTime_ = keys_.back().time;
    return *this;
}

float AnimationTrack::Evaluate(float time) const {
    uint32_t hint = 0;
    return EvaluateKeys(time, hint);
}

void AnimationClip::BuildPose() const {
    pose_.clear();
    poseKeys_.clear();
    for (const AnimationTrack& track : tracks_) {
        PoseTrack t{};
        t.target = track.target_;
        t.property = track.property_;
        t.constant = track.constant_;
        if (t.constant) {
            t.data.held = {track.constantValue_, track.firstTime_, track.lastTime_};
        } else {
            // The start is an offset, not a pointer, because poseKeys_ may reallocate as later
            // tracks append. Keyed tracks of 3 and 2 keys get {0, 3} and {3, 2}; constant tracks
            // add no keys.
            t.data.keys = {static_cast<uint32_t>(poseKeys_.size()), static_cast<uint32_t>(track.keys_.size())};
            poseKeys_.insert(poseKeys_.end(), track.keys_.begin(), track.keys_.end());
        }
        // One entry per track in track order, so an index into the pose is also a track index; the
        // animator's key hints rely on this.
        pose_.push_back(t);
    }
    poseVersion_ = anim_detail::KeyEdits();
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0 ? length : 0), loop_(loop) {}

// The returned reference lasts only until the next AddTrack, which may reallocate tracks_. Finish
// keying one track before adding another.
AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
    auto known = std::find(targetPaths_.begin(), targetPaths_.end(), path);
    if (known == targetPaths_.end()) {
        targetPaths_.push_back(path);
        targetHasColor_.push_back(0);
        // Looked up again because push_back may have invalidated the iterator.
        known = targetPaths_.end() - 1;
    }
    anim_detail::NoteKeyEdit();
    const auto target = static_cast<uint32_t>(known - targetPaths_.begin());
    if (IsColorChannel(property)) targetHasColor_[target] = 1;
    tracks_.emplace_back(std::move(path), property);
    tracks_.back().target_ = target;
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

AnimationClip& AnimationClip::AddEvent(float time, std::string_view name) {
    // A NaN would pass through the clamp and break the sorted order the search below needs.
    if (!std::isfinite(time)) time = 0;
    time = std::clamp(time, 0.0f, length_);
    // After any events at the same time, so events at one instant fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, Message::Of(name)});
    return *this;
}

}  // namespace engine
