#pragma once
// A careless player with many hands. Between two frames it decides from its own seeded stream
// whether to start a gesture: a tap (down, up a few frames later, sometimes in the same frame),
// a drag (down, a move every frame, up), or a touch of two to four fingers that overlap in time.
// Most gestures aim at a live button so the menus really get navigated; the rest land anywhere,
// a few just off the screen. Now and then it presses Back, and now and then the platform's events
// are odd (a second down for a finger already down, an up or a move for a finger never seen).
//
// Every finger it puts down is lifted within kLongestGesture frames, so none stays down forever.
// It also keeps time spread over every screen: a rotation of scenes (the menu, the battle in
// Classic and in Arena, inventory, guild, statistics, donation, and each battle once more fought
// to its end) is loaded in turn whenever the taps stay on one screen too long, or when a rotation
// entry has had its share of time however far the taps wandered from it.
//
// It only feeds the engine events a platform could report and loads scenes between frames the
// way start-up does; every rule it runs into is the game's own.
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random_draws.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class GameObject;
class HeadlessPlatform;
}  // namespace engine

namespace game::sim {

struct InputChaosSettings {
    double gestures_per_second = 30;
    double button_bias = 0.6;           // share of gestures aimed at a live button
    double back_per_second = 0.25;      // Back (Escape) presses
    double odd_event_share = 0.02;      // gestures replaced by an event a sloppy platform sends
    double stuck_seconds = 20;          // longest stay on one screen before the rotation moves on
    double rotation_slot_seconds = 20;  // time per rotation slot, wherever the taps went
    double frame_seconds = 1.0 / 60.0;
    std::vector<std::string> stops;  // names of the rotation's stops to visit; empty: all
};

class InputChaos {
public:
    // Fingers are always lifted by then (two and a half seconds at 60 frames per second).
    static constexpr int kLongestGesture = 150;

    // One entry of the scene rotation: a scene index, and for the battle the mode it is fought in.
    // A battle takes about a minute to be won or lost, so its screen gets several slots of time
    // (and may be stayed on that many times longer). Left to the taps, a battle is paused and
    // left for the menu within seconds; so a battle is also fought to its end with the way out
    // spared (its buttons never tapped), for the end and reward panels to be reached.
    struct Stop {
        const char* name;
        int scene;
        int game_mode;  // written to "GameMode" before the load; -1 leaves it
        int slots;      // rotation slots of time it is given
        std::vector<std::string> spared;  // names of buttons no gesture starts on here
        // Moves on once the battle has ended and its end panel has had kEndPanelSeconds of taps.
        bool to_the_end = false;
    };
    static constexpr double kEndPanelSeconds = 8;
    static const std::vector<Stop>& Rotation();
    // The slots of the stops `settings` visits: the rotation's length, in slots of time.
    static int RotationSlots(const InputChaosSettings& settings);

    InputChaos(engine::Engine& eng, engine::HeadlessPlatform& platform, uint64_t seed,
               InputChaosSettings settings = {});

    // Loads the first rotation entry. Call once before the first frame.
    void Begin();
    // Called before every frame: moves the scene rotation on when due, then injects this frame's
    // finger events and Back. The caller runs the frame (Engine::Tick of frame_seconds).
    void Step();
    // Lifts every finger still down (the caller runs one more frame to deliver the ups).
    void ReleaseAll();

    int liveFingers() const { return static_cast<int>(fingers_.size()); }
    uint64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) * settings_.frame_seconds; }

    struct Counts {
        uint64_t gestures = 0;
        uint64_t taps = 0;
        uint64_t drags = 0;
        uint64_t multi_touches = 0;
        uint64_t aimed = 0;  // gestures that started on a live button
        uint64_t backs = 0;
        uint64_t odd_events = 0;
        uint64_t rotation_loads = 0;
        uint64_t scene_changes = 0;  // every change of screen, by taps or by the rotation
    };
    const Counts& counts() const { return counts_; }
    // Seconds spent on each screen, keyed by its name (the battle by mode: "Battle/Classic").
    const std::map<std::string, double>& secondsPerScene() const { return seconds_per_scene_; }
    // The name of the screen running now, as in secondsPerScene().
    const std::string& currentScene() const { return current_name_; }

private:
    struct Finger {
        int64_t id;
        int start;   // frames from now until the down (fingers of one touch are staggered)
        int length;  // frames from the down to the up; 0 lifts in the frame it went down
        engine::Vec2 from;
        engine::Vec2 to;  // the position at the up; a tap has to == from
        bool moves;
        int age = 0;
        bool down = false;
    };

    void WatchScene();
    int SlotsOf(int scene) const;
    void Rotate();
    static bool Visits(const InputChaosSettings& settings, const Stop& stop);
    void StartGesture();
    void OddEvent();
    void MoveFingers();
    void CollectTargets();
    const std::vector<std::string>& Spared() const;
    engine::Vec2 RandomPoint();
    // A random point that misses the spared buttons (after a few tries, any point).
    engine::Vec2 FreePoint();
    bool OnSpared(engine::Vec2 p) const;
    engine::Vec2 PointNear(engine::Vec2 p, float radius);
    int64_t NewFingerId() { return next_finger_++; }
    int Uniform(int min, int max);  // [min, max]
    double Chance() { return engine::DrawUnit(stream_); }

    engine::Engine& eng_;
    engine::HeadlessPlatform& platform_;
    InputChaosSettings settings_;
    std::mt19937_64 stream_;
    std::vector<Finger> fingers_;
    // The live buttons' screen corners, gathered when a gesture needs them.
    std::vector<std::array<engine::Vec2, 4>> targets_;
    std::vector<std::array<engine::Vec2, 4>> spared_;
    int64_t next_finger_ = 1'000'000;  // clear of the bot's and the platform's ids
    double gesture_debt_ = 0;
    uint64_t frames_ = 0;

    size_t rotation_index_ = 0;
    uint64_t rotation_loaded_at_ = 0;
    uint64_t scene_entered_at_ = 0;
    // A new scene is told by its scene flow object, which every screen builds afresh.
    engine::Ref<engine::GameObject> scene_marker_;
    bool marker_set_ = false;
    // The battle of a to-the-end stop, once it has ended, and the frame it was seen to end.
    engine::Ref<engine::GameObject> ended_battle_;
    uint64_t ended_at_ = 0;  // the marker was taken (it reads as none once its scene is gone)
    int scene_index_ = -1;
    std::string current_name_;
    std::map<std::string, double> seconds_per_scene_;
    Counts counts_;
};

}  // namespace game::sim
