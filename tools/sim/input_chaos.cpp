#include "tools/sim/input_chaos.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random_draws.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/data/global_data.h"
#include "game/battle/control/default_game_controller.h"
#include "game/menus/scenes_manager.h"

namespace game::sim {
namespace {

using engine::FingerEvent;
using engine::Vec2;

// Gesture shapes, by share of all gestures.
enum class Shape : uint8_t { Tap, Drag, MultiTouch };
struct ShapeShare {
    Shape shape;
    double share;
};
constexpr ShapeShare kShapes[] = {{Shape::Tap, 0.55}, {Shape::Drag, 0.30}, {Shape::MultiTouch, 0.15}};

// A finger may land a little off the screen: a touch at the bezel, a mouse outside the window.
constexpr float kOffScreenMargin = 24;
constexpr double kOffScreenShare = 0.03;

void CollectButtons(engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* button = o.GetComponent<engine::ui::Button>(); button && button->isActiveAndEnabled())
        out.push_back(&o);
    for (engine::GameObject* child : o.transform().children()) CollectButtons(*child, out);
}

// The bounding box is enough: interface buttons are upright rectangles.
struct Box {
    float min_x, min_y, max_x, max_y;
};
Box BoundsOf(const std::array<Vec2, 4>& c) {
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

// At least a pixel of it is on the screen.
bool OnScreen(const std::array<Vec2, 4>& c, Vec2 screen) {
    const Box b = BoundsOf(c);
    return b.max_x > 0 && b.max_y > 0 && b.min_x < screen.x && b.min_y < screen.y && b.max_x - b.min_x >= 1 &&
           b.max_y - b.min_y >= 1;
}

bool Contains(const std::array<Vec2, 4>& c, Vec2 p) {
    const Box b = BoundsOf(c);
    return p.x >= b.min_x && p.x <= b.max_x && p.y >= b.min_y && p.y <= b.max_y;
}

std::string SceneName(const engine::Scene& scene) {
    if (scene.buildIndex() != kBattleScene) return scene.name();
    return scene.name() + (GlobalData::GetInt("GameMode") == 1 ? "/Arena" : "/Classic");
}

}  // namespace

const std::vector<InputChaos::Stop>& InputChaos::Rotation() {
    static const std::vector<Stop> rotation{
        {"menu", kMenuScene, -1, 1, {}},
        {"battle in Classic", kBattleScene, 0, 2, {}},
        {"inventory", kInventoryScene, -1, 1, {}},
        {"battle in Arena", kBattleScene, 1, 2, {}},
        {"guild", kGuildScene, -1, 1, {}},
        {"battle in Classic to its end", kBattleScene, 0, 10, {"BtnPause", "BtnMenu"}, true},
        {"statistics", kStatsScene, -1, 1, {}},
        {"donation", kDonationScene, -1, 1, {}},
        {"battle in Arena to its end", kBattleScene, 1, 10, {"BtnPause", "BtnMenu"}, true},
    };
    return rotation;
}

bool InputChaos::Visits(const InputChaosSettings& settings, const Stop& stop) {
    return settings.stops.empty() ||
           std::find(settings.stops.begin(), settings.stops.end(), stop.name) != settings.stops.end();
}

int InputChaos::RotationSlots(const InputChaosSettings& settings) {
    int slots = 0;
    for (const Stop& stop : Rotation())
        if (Visits(settings, stop)) slots += stop.slots;
    return slots;
}

int InputChaos::SlotsOf(int scene) const {
    for (const Stop& stop : Rotation())
        if (stop.scene == scene) return stop.slots;
    return 1;
}

InputChaos::InputChaos(engine::Engine& eng, engine::HeadlessPlatform& platform, uint64_t seed,
                       InputChaosSettings settings)
    : eng_(eng), platform_(platform), settings_(settings), stream_(seed) {}

int InputChaos::Uniform(int min, int max) { return engine::DrawInt(stream_, min, max + 1); }

void InputChaos::Begin() {
    rotation_index_ = Rotation().size() - 1;
    Rotate();
}

void InputChaos::Rotate() {
    // Skips entries whose scene this build does not have (a scene still being written).
    for (size_t tried = 0; tried < Rotation().size(); ++tried) {
        rotation_index_ = (rotation_index_ + 1) % Rotation().size();
        const Stop& stop = Rotation()[rotation_index_];
        if (!eng_.scenes().HasScene(stop.scene) || !Visits(settings_, stop)) continue;
        if (stop.game_mode >= 0) GlobalData::SetInt("GameMode", stop.game_mode);
        eng_.scenes().LoadSceneNow(stop.scene);
        ++counts_.rotation_loads;
        rotation_loaded_at_ = frames_;
        // The new screen counts from now even before its scene flow object is published.
        scene_marker_ = {};
        marker_set_ = false;
        scene_index_ = stop.scene;
        scene_entered_at_ = frames_;
        current_name_ = SceneName(*eng_.scenes().activeScene());
        ++counts_.scene_changes;
        return;
    }
}

void InputChaos::WatchScene() {
    const engine::Scene* scene = eng_.scenes().activeScene();
    if (!scene) return;
    ScenesManager* flow = ScenesManager::scenes_manager.get();
    engine::GameObject* flow_object = flow ? &flow->gameObject() : nullptr;
    const bool other_index = scene->buildIndex() != scene_index_;
    // Between a load and the new scene's first tick no flow object is published: not a change yet.
    const bool other_flow = flow_object && marker_set_ && scene_marker_.get() != flow_object;
    if (other_index || other_flow) {
        scene_index_ = scene->buildIndex();
        scene_entered_at_ = frames_;
        current_name_ = SceneName(*scene);
        ++counts_.scene_changes;
    }
    if (flow_object && (!marker_set_ || other_flow)) {
        scene_marker_ = engine::Ref<engine::GameObject>(flow_object);
        marker_set_ = true;
    }

    const auto due = [&](uint64_t since, double seconds) {
        return static_cast<double>(frames_ - since) * settings_.frame_seconds >= seconds;
    };
    const Stop& stop = Rotation()[rotation_index_];
    if (stop.to_the_end && scene_index_ == stop.scene) {
        DefaultGameController* battle = DefaultGameController::default_controller.get();
        if (battle && battle->isGameFinished && ended_battle_.get() != &battle->gameObject()) {
            ended_battle_ = engine::Ref<engine::GameObject>(&battle->gameObject());
            ended_at_ = frames_;
        }
        if (ended_battle_.get() && due(ended_at_, kEndPanelSeconds)) {
            ended_battle_ = {};
            Rotate();
            return;
        }
    }
    const int stay_slots = scene_index_ == stop.scene ? stop.slots : SlotsOf(scene_index_);
    if (due(scene_entered_at_, settings_.stuck_seconds * stay_slots) ||
        due(rotation_loaded_at_, settings_.rotation_slot_seconds * stop.slots))
        Rotate();
}

void InputChaos::Step() {
    WatchScene();
    seconds_per_scene_[current_name_] += settings_.frame_seconds;

    MoveFingers();
    gesture_debt_ += settings_.gestures_per_second * settings_.frame_seconds;
    // A whole gesture per unit of debt, and the fraction left over as a chance, so the rate is
    // met on average without every gesture starting on the same beat.
    while (gesture_debt_ >= 1) {
        gesture_debt_ -= 1;
        StartGesture();
    }
    if (gesture_debt_ > 0 && Chance() < gesture_debt_) {
        gesture_debt_ -= 1;
        StartGesture();
    }
    // Back taps a screen's pause or menu button, so a stop that spares those buttons spares Back
    // too (the draw is made either way, keeping the stream the same).
    if (Chance() < settings_.back_per_second * settings_.frame_seconds && Spared().empty()) {
        platform_.PressBack();
        ++counts_.backs;
    }
    ++frames_;
}

const std::vector<std::string>& InputChaos::Spared() const {
    static const std::vector<std::string> none;
    const Stop& stop = Rotation()[rotation_index_];
    return scene_index_ == stop.scene ? stop.spared : none;
}

void InputChaos::CollectTargets() {
    targets_.clear();
    spared_.clear();
    const engine::Scene* scene = eng_.scenes().activeScene();
    if (!scene) return;
    std::vector<const engine::GameObject*> buttons;
    for (engine::GameObject* root : scene->roots()) CollectButtons(*root, buttons);
    const Vec2 screen = platform_.screenSize();
    const std::vector<std::string>& spared = Spared();
    for (const engine::GameObject* o : buttons) {
        Vec2 corners[4];
        if (!eng_.ui().ScreenCorners(*o, corners)) continue;
        const std::array<Vec2, 4> c{corners[0], corners[1], corners[2], corners[3]};
        if (!OnScreen(c, screen)) continue;
        if (std::find(spared.begin(), spared.end(), o->name()) != spared.end()) {
            spared_.push_back(c);
            // A button drawn small may answer over a wider area of its own (an invisible child
            // that catches touches for it): that is spared too.
            std::vector<const engine::GameObject*> below{o};
            while (!below.empty()) {
                const engine::GameObject* part = below.back();
                below.pop_back();
                for (const engine::GameObject* child : part->transform().children()) {
                    below.push_back(child);
                    Vec2 more[4];
                    if (child->activeInHierarchy() && eng_.ui().ScreenCorners(*child, more))
                        spared_.push_back({more[0], more[1], more[2], more[3]});
                }
            }
        } else {
            targets_.push_back(c);
        }
    }
}

bool InputChaos::OnSpared(Vec2 p) const {
    return std::any_of(spared_.begin(), spared_.end(), [&](const auto& c) { return Contains(c, p); });
}

Vec2 InputChaos::FreePoint() {
    constexpr int kTries = 8;
    Vec2 p = RandomPoint();
    for (int i = 1; i < kTries && OnSpared(p); ++i) p = RandomPoint();
    return p;
}

Vec2 InputChaos::RandomPoint() {
    const Vec2 screen = platform_.screenSize();
    const bool off = Chance() < kOffScreenShare;
    const float margin = off ? kOffScreenMargin : 0;
    const float x = engine::DrawFloat(stream_, -margin, screen.x + margin);
    const float y = engine::DrawFloat(stream_, -margin, screen.y + margin);
    return {x, y};
}

Vec2 InputChaos::PointNear(Vec2 p, float radius) {
    const float dx = engine::DrawFloat(stream_, -radius, radius);
    const float dy = engine::DrawFloat(stream_, -radius, radius);
    return {p.x + dx, p.y + dy};
}

void InputChaos::StartGesture() {
    if (Chance() < settings_.odd_event_share) {
        OddEvent();
        return;
    }
    ++counts_.gestures;
    // The start point: inside a live button (anywhere on it, rotated or not) or anywhere at all.
    Vec2 from;
    bool aimed = false;
    CollectTargets();
    if (Chance() < settings_.button_bias) {
        if (!targets_.empty()) {
            const auto& c = targets_[static_cast<size_t>(Uniform(0, static_cast<int>(targets_.size()) - 1))];
            const float u = engine::DrawFloat(stream_, 0.02f, 0.98f);
            const float v = engine::DrawFloat(stream_, 0.02f, 0.98f);
            const Vec2 bottom = c[0] + (c[1] - c[0]) * u;
            const Vec2 top = c[3] + (c[2] - c[3]) * u;
            from = bottom + (top - bottom) * v;
            aimed = true;
        }
    }
    if (!aimed) from = FreePoint();
    if (aimed) ++counts_.aimed;

    double pick = Chance();
    Shape shape = Shape::Tap;
    for (const ShapeShare& s : kShapes) {
        shape = s.shape;
        if (pick < s.share) break;
        pick -= s.share;
    }
    switch (shape) {
        case Shape::Tap: {
            ++counts_.taps;
            // Mostly a clean tap; sometimes the finger slips a little before it lifts.
            const Vec2 to = Chance() < 0.2 ? PointNear(from, 12) : from;
            fingers_.push_back({NewFingerId(), 0, Uniform(0, 8), from, to, !(to == from)});
            break;
        }
        case Shape::Drag: {
            ++counts_.drags;
            // A drag ends anywhere: on another button, across the field, off the screen.
            const Vec2 to = Chance() < 0.5 ? RandomPoint() : PointNear(from, 160);
            fingers_.push_back({NewFingerId(), 0, Uniform(4, 45), from, to, true});
            break;
        }
        case Shape::MultiTouch: {
            ++counts_.multi_touches;
            const int count = Uniform(2, 4);
            for (int i = 0; i < count; ++i) {
                Vec2 start = i == 0 ? from : (Chance() < 0.5 ? PointNear(from, 200) : FreePoint());
                if (i > 0 && OnSpared(start)) start = FreePoint();
                const bool moves = Chance() < 0.5;
                const Vec2 end = moves ? PointNear(start, 220) : start;
                // Staggered downs and ups, so the fingers overlap in every order.
                fingers_.push_back({NewFingerId(), Uniform(0, 6), Uniform(1, 60), start, end, moves});
            }
            break;
        }
    }
}

// What a sloppy platform or a driver bug sends: a down for a finger already down, an up or a
// move for a finger never seen, a down and an up in the same frame at different places.
void InputChaos::OddEvent() {
    ++counts_.odd_events;
    CollectTargets();
    switch (Uniform(0, 3)) {
        case 0:
            if (!fingers_.empty()) {
                Finger& f = fingers_[static_cast<size_t>(Uniform(0, static_cast<int>(fingers_.size()) - 1))];
                if (f.down) eng_.InjectFinger({FingerEvent::Kind::Down, f.id, FreePoint()});
            }
            break;
        case 1:
            eng_.InjectFinger({FingerEvent::Kind::Up, NewFingerId(), FreePoint()});
            break;
        case 2:
            eng_.InjectFinger({FingerEvent::Kind::Move, NewFingerId(), FreePoint()});
            break;
        default: {
            const int64_t id = NewFingerId();
            eng_.InjectFinger({FingerEvent::Kind::Down, id, FreePoint()});
            eng_.InjectFinger({FingerEvent::Kind::Up, id, FreePoint()});
            break;
        }
    }
}

void InputChaos::MoveFingers() {
    for (Finger& f : fingers_) {
        if (!f.down) {
            if (f.start > 0) {
                --f.start;
                continue;
            }
            f.down = true;
            eng_.InjectFinger({FingerEvent::Kind::Down, f.id, f.from});
            if (f.length == 0) eng_.InjectFinger({FingerEvent::Kind::Up, f.id, f.to});
            continue;
        }
        ++f.age;
        const int length = std::min(f.length, kLongestGesture);
        if (f.age >= length) {
            eng_.InjectFinger({FingerEvent::Kind::Up, f.id, f.to});
            f.length = -1;  // done
            continue;
        }
        if (f.moves) {
            const float t = static_cast<float>(f.age) / static_cast<float>(length);
            eng_.InjectFinger({FingerEvent::Kind::Move, f.id, f.from + (f.to - f.from) * t});
        }
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.down && (f.length <= 0); });
}

void InputChaos::ReleaseAll() {
    for (const Finger& f : fingers_)
        if (f.down) eng_.InjectFinger({FingerEvent::Kind::Up, f.id, f.to});
    fingers_.clear();
}

}  // namespace game::sim
