#pragma once
// A clip: keyframed tracks that move objects of a rig, and named events the animator sends to its
// own object when the playhead passes them. Clips are shared, immutable data once built.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What a track drives on its target object. Transform values are local. Colour channels are
// handed to the target's ColorAnimatable behaviour (the sprite), if it has one.
enum class AnimatedProperty {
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

class AnimationTrack {
public:
    AnimationTrack(std::string path, AnimatedProperty property) : path_(std::move(path)), property_(property) {}

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    AnimationTrack& Key(float time, float value);

    // Linear between keys, held flat before the first and after the last; Active steps.
    float Evaluate(float time) const;

    // The target below the animator's object: "" is the object itself, "Arm/Sword" a child path.
    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::string path_;
    AnimatedProperty property_;
    std::vector<Keyframe> keys_;
};

struct AnimationEvent {
    float time = 0;
    std::string name;  // the message sent to the animator's object (Behaviour::OnMessage)
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
    // Four tracks, one per channel, with the same key times.
    void AddColorTrack(const std::string& path, const std::vector<std::pair<float, Color>>& keys);
    // Times outside the clip are moved to its nearest end, so every event fires once per pass.
    AnimationClip& AddEvent(float time, std::string name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
