#include "content/camera/camera_shake_controller.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "game/presentation/camera_shake.h"

namespace content {
namespace {

// One shake: the camera's offsets from rest at evenly spaced times, starting and ending at 0.
struct ShakePattern {
    float length;                        // seconds
    std::array<engine::Vec2, 6> offsets;  // world units
};

// Strong shakes (a base hit) are long and wide; small ones (blows, deaths) a quick twitch.
constexpr std::array<ShakePattern, 3> kStrong{{
    {0.32f, {{{0, 0}, {0.22f, 0.06f}, {-0.2f, -0.05f}, {0.14f, 0.04f}, {-0.07f, -0.02f}, {0, 0}}}},
    {0.32f, {{{0, 0}, {0.05f, 0.22f}, {-0.04f, -0.2f}, {0.03f, 0.13f}, {-0.02f, -0.06f}, {0, 0}}}},
    {0.36f, {{{0, 0}, {0.18f, -0.16f}, {-0.17f, 0.15f}, {0.12f, -0.1f}, {-0.05f, 0.05f}, {0, 0}}}},
}};
constexpr std::array<ShakePattern, 4> kSmall{{
    {0.14f, {{{0, 0}, {0.06f, 0.01f}, {-0.05f, -0.01f}, {0.03f, 0}, {-0.01f, 0}, {0, 0}}}},
    {0.14f, {{{0, 0}, {0.01f, 0.06f}, {0, -0.05f}, {0, 0.03f}, {0, -0.01f}, {0, 0}}}},
    {0.16f, {{{0, 0}, {0.05f, 0.04f}, {-0.04f, -0.04f}, {0.02f, 0.02f}, {-0.01f, -0.01f}, {0, 0}}}},
    {0.16f, {{{0, 0}, {-0.05f, 0.04f}, {0.04f, -0.04f}, {-0.02f, 0.02f}, {0.01f, -0.01f}, {0, 0}}}},
}};

std::shared_ptr<const engine::AnimationClip> ShakeClip(std::string_view name, const ShakePattern& p,
                                                       engine::Vec2 rest, const std::string& path) {
    auto clip = std::make_shared<engine::AnimationClip>(std::string(name), p.length, false);
    const float step = p.length / static_cast<float>(p.offsets.size() - 1);
    // One track at a time: adding a track may move the others.
    const std::array<std::pair<engine::AnimatedProperty, bool>, 2> axes{
        {{engine::AnimatedProperty::PositionX, true}, {engine::AnimatedProperty::PositionY, false}}};
    for (const auto& [property, isX] : axes) {
        auto& track = clip->AddTrack(path, property);
        for (size_t i = 0; i < p.offsets.size(); ++i)
            track.Key(step * static_cast<float>(i), isX ? rest.x + p.offsets[i].x : rest.y + p.offsets[i].y);
    }
    return clip;
}

template <size_t N>
void AddShakes(engine::AnimatorController& c, const std::array<std::string_view, N>& triggers,
               const std::array<ShakePattern, N>& patterns, engine::Vec2 rest, const std::string& path) {
    for (size_t i = 0; i < N; ++i) {
        const std::string name(triggers[i]);
        c.AddTrigger(name);
        c.AddState(name, ShakeClip(name, patterns[i], rest, path));
        // A new shake restarts even a running one of the same kind.
        c.AddAnyStateTransition({name, {engine::AnimatorCondition::Trigger(name)}, std::nullopt, true});
        c.AddTransition(name, {"Idle", {}, 1.0f});
    }
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BuildCameraShakeController(engine::Vec2 rest,
                                                                             const std::string& path) {
    auto c = std::make_shared<engine::AnimatorController>();
    // Idle plays nothing, so the camera stays where the last shake left it: at rest.
    c->AddState("Idle", nullptr);
    AddShakes(*c, game::CameraShake::kShakeTriggers, kStrong, rest, path);
    AddShakes(*c, game::CameraShake::kSmallShakeTriggers, kSmall, rest, path);
    return c;
}

}  // namespace content
