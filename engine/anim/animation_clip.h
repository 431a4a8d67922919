#pragma once
// A clip: keyframed tracks that move objects of a rig, and named events the animator sends to its
// own object when the playhead passes them. Clips are shared, immutable data once built.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/message.h"

namespace engine {

// What a track drives on its target object. Transform values are local. Colour channels are
// handed to the target's ColorAnimatable behaviour (the sprite), if it has one.
enum class AnimatedProperty : uint8_t {
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    Active,  // steps, not interpolated: the object is active while the value is above 0.5
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

bool IsColorChannel(AnimatedProperty property);

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

namespace anim_detail {
// Linear between keys, held flat before the first and after the last; Active steps. `hint` as in
// AnimationTrack::Evaluate. The one implementation both the tracks and a clip's pose table use.
float EvaluateKeys(const Keyframe* keys, size_t count, AnimatedProperty property, float time, uint32_t& hint);
// Moves at every change to any track's keys, anywhere: a clip's pose table is rebuilt when it
// was made before the last change.
uint64_t KeyEdits();
void NoteKeyEdit();
}  // namespace anim_detail

class AnimationTrack {
public:
    AnimationTrack(std::string path, AnimatedProperty property) : path_(std::move(path)), property_(property) {}

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    AnimationTrack& Key(float time, float value);

    // Linear between keys, held flat before the first and after the last; Active steps.
    float Evaluate(float time) const;
    // The same value; `hint` remembers the keys last used, so a playhead moving forward finds
    // its place without a search. Any value is a valid hint (0 to start). A track whose keys all
    // hold one value is answered without reading its keys.
    float Evaluate(float time, uint32_t& hint) const {
        if (!constant_) return EvaluateKeys(time, hint);
        // Between two equal keys the interpolation is the value plus an exact zero: the same
        // number, except that a -0 becomes +0 there.
        if (time <= firstTime_ || time >= lastTime_ || property_ == AnimatedProperty::Active) return constantValue_;
        return constantValue_ + 0.0f;
    }
    // Every key holds the same finite value.
    bool constant() const { return constant_; }

    // The target below the animator's object: "" is the object itself, "Arm/Sword" a child path.
    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    friend class AnimationClip;
    float EvaluateKeys(float time, uint32_t& hint) const {
        return anim_detail::EvaluateKeys(keys_.data(), keys_.size(), property_, time, hint);
    }

    std::string path_;
    AnimatedProperty property_;
    bool constant_ = false;
    uint32_t target_ = 0;  // the clip's index of the path
    // What a constant track answers: its value and the times of its first and last keys.
    float constantValue_ = 0;
    float firstTime_ = 0, lastTime_ = 0;
    std::vector<Keyframe> keys_;
};

struct AnimationEvent {
    float time = 0;
    Message message;  // sent to the animator's object (Behaviour::OnMessage)
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
    // Four tracks, one per channel, with the same key times.
    void AddColorTrack(const std::string& path, const std::vector<std::pair<float, Color>>& keys);
    // Times outside the clip are moved to its nearest end, so every event fires once per pass.
    AnimationClip& AddEvent(float time, std::string_view name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

    // The distinct paths of the tracks in the order they first appear, and per track the index
    // of its path: an animator looks each target up once, not once per track.
    const std::vector<std::string>& targetPaths() const { return targetPaths_; }
    uint32_t targetOf(size_t track) const { return tracks_[track].target_; }
    // Some track drives a colour channel of the target.
    bool targetHasColor(size_t target) const { return targetHasColor_[target] != 0; }

    // What posing a rig needs of each track, in a few bytes apiece with every key of the clip in
    // one block: thousands of animators a frame read it, a track's name and its own key list
    // stay out of the way. Built on first use and again after any key changes.
    struct PoseTrack {
        struct Held {  // a constant track: its value and the times of its first and last keys
            float value, firstTime, lastTime;
        };
        struct Keys {  // any other: its keys in poseKeys()
            uint32_t start, count;
        };
        uint32_t target;  // index of the path
        AnimatedProperty property;
        bool constant;
        union {
            Held held;
            Keys keys;
        } data;
    };
    const std::vector<PoseTrack>& poseTracks() const {
        if (poseVersion_ != anim_detail::KeyEdits()) BuildPose();
        return pose_;
    }
    const Keyframe* poseKeys() const { return poseKeys_.data(); }
    // The same value AnimationTrack::Evaluate gives for the track.
    float EvaluatePose(const PoseTrack& t, float time, uint32_t& hint) const {
        if (!t.constant)
            return anim_detail::EvaluateKeys(poseKeys_.data() + t.data.keys.start, t.data.keys.count, t.property, time,
                                             hint);
        const PoseTrack::Held& h = t.data.held;
        if (time <= h.firstTime || time >= h.lastTime || t.property == AnimatedProperty::Active) return h.value;
        return h.value + 0.0f;
    }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    std::vector<std::string> targetPaths_;
    std::vector<uint8_t> targetHasColor_;  // per target path
    void BuildPose() const;
    mutable std::vector<PoseTrack> pose_;
    mutable std::vector<Keyframe> poseKeys_;
    mutable uint64_t poseVersion_ = ~uint64_t{0};
};

}  // namespace engine
