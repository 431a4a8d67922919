// The maps' moving scenery: the dark forest's fog banks and fireflies, the desert's tumbleweed.
// Their spawners sit on the map's scenery object, which the generator shows for the chosen map;
// the templates they copy are made once per process and shared by every battle.
#include <memory>
#include <string>
#include <vector>

#include "content/art/background_art.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/scene_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/dark_forest_fog_particle.h"
#include "game/presentation/dark_forest_fog_spawner.h"
#include "game/presentation/desert_grass_movement.h"
#include "game/presentation/desert_spawner.h"
#include "game/presentation/effects/default_particle.h"

namespace content::battle {

namespace {

using engine::AnimatedProperty;
using engine::AnimatorCondition;
using engine::GameObject;

// Scenery drifts over the ground but behind every unit (a larger value is drawn farther).
constexpr float kBehindUnits = 5;

// ---- Fireflies: four flight paths across the forest, six flicker patterns ----

// A path: the light's offsets from where the firefly was created, one key every `step`
// seconds; it ends at the far side of the view and the firefly goes.
struct FlightPath {
    float step;
    std::vector<float> rise;  // vertical offsets; the light moves 20 units right over the path
};
const FlightPath kPaths[] = {
    {1.6f, {0, 0.3f, -0.2f, 0.4f, 0.1f, -0.3f, 0.2f, 0.5f, 0.2f, 0}},
    {1.4f, {0, -0.4f, -0.1f, 0.3f, 0.6f, 0.2f, -0.2f, 0.1f, 0.4f, 0.7f, 0.5f}},
    {1.9f, {0, 0.2f, 0.6f, 0.9f, 0.5f, 0.3f, 0.6f, 0.2f}},
    {1.7f, {0, -0.2f, -0.5f, -0.3f, 0.1f, -0.2f, -0.6f, -0.4f, 0}},
};

// A flicker: alpha keys over one loop.
struct Flicker {
    float length;
    std::vector<float> alpha;  // evenly spaced over the loop, first and last equal
};
const Flicker kFlickers[] = {
    {1.2f, {1, 0.4f, 1}},       {0.8f, {0.9f, 0.2f, 0.9f}},    {2.0f, {1, 0.7f, 0.2f, 0.7f, 1}},
    {1.5f, {0.3f, 1, 1, 0.3f}}, {0.6f, {1, 0.6f, 1, 0.6f, 1}}, {2.4f, {0.8f, 0.1f, 0.1f, 0.8f}},
};

std::shared_ptr<engine::AnimatorController> FireflyPaths() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", nullptr);
    for (size_t i = 0; i < std::size(kPaths); ++i) {
        const std::string trigger = "move " + std::to_string(i + 1);
        const FlightPath& path = kPaths[i];
        const float length = path.step * static_cast<float>(path.rise.size() - 1);
        auto clip = std::make_shared<engine::AnimationClip>(trigger, length, false);
        clip->AddTrack("Light", AnimatedProperty::PositionX).Key(0, 0).Key(length, 20);
        auto& y = clip->AddTrack("Light", AnimatedProperty::PositionY);
        for (size_t k = 0; k < path.rise.size(); ++k) y.Key(path.step * static_cast<float>(k), path.rise[k]);
        clip->AddEvent(length, "Death");
        c->AddTrigger(trigger);
        c->AddState(trigger, clip);
        c->AddTransition("Idle", {trigger, {AnimatorCondition::Trigger(trigger)}});
    }
    return c;
}

std::shared_ptr<engine::AnimatorController> FireflyFlickers() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", nullptr);
    for (size_t i = 0; i < std::size(kFlickers); ++i) {
        const std::string trigger = "flick " + std::to_string(i + 1);
        const Flicker& f = kFlickers[i];
        auto clip = std::make_shared<engine::AnimationClip>(trigger, f.length, true);
        auto& a = clip->AddTrack("", AnimatedProperty::ColorA);
        const float step = f.length / static_cast<float>(f.alpha.size() - 1);
        for (size_t k = 0; k < f.alpha.size(); ++k) a.Key(step * static_cast<float>(k), f.alpha[k]);
        c->AddTrigger(trigger);
        c->AddState(trigger, clip);
        c->AddTransition("Idle", {trigger, {AnimatorCondition::Trigger(trigger)}});
    }
    return c;
}

// ---- The desert's tumbleweed: rolls in from the left and is gone past the right edge ----

std::shared_ptr<engine::AnimatorController> Rolling() {
    // At 2 units a second from about x -12, the view's far edge is passed within 11 seconds.
    constexpr float kLength = 11;
    auto clip = std::make_shared<engine::AnimationClip>("Roll", kLength, false);
    clip->AddTrack("", AnimatedProperty::Rotation).Key(0, 0).Key(kLength, -360 * 7);
    clip->AddEvent(kLength, "Death");
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Roll", clip);
    return c;
}

struct Templates {
    std::unique_ptr<GameObject> fog, firefly, tumbleweed;
};

const Templates& AmbienceTemplates() {
    static const Templates t = [] {
        Templates made;
        made.fog = std::make_unique<GameObject>("FogBank");
        auto& fogSprite = made.fog->AddComponent<engine::SpriteRenderer>();
        fogSprite.color = {0.8f, 0.85f, 1, 0.45f};
        fogSprite.sortingOffset = kBehindUnits;
        made.fog->AddComponent<game::DarkForestFogParticle>();

        made.firefly = std::make_unique<GameObject>("Firefly");
        made.firefly->AddComponent<engine::Animator>(FireflyPaths());
        made.firefly->AddComponent<game::DefaultParticle>();  // gone at the end of its path
        GameObject& light = made.firefly->AddChild("Light");
        auto& glow = light.AddComponent<engine::SpriteRenderer>(kit::ArtSprite(game::art::kFireflySprite));
        glow.sortingOffset = -kBehindUnits;  // a light in the air, in front of the forest floor
        light.AddComponent<engine::Animator>(FireflyFlickers());

        made.tumbleweed = std::make_unique<GameObject>("Tumbleweed");
        made.tumbleweed->transform().localScale = {0.8f, 0.8f};
        made.tumbleweed->AddComponent<engine::SpriteRenderer>(kit::ArtSprite(game::art::kTumbleweedSprite))
            .sortingOffset = kBehindUnits;
        made.tumbleweed->AddComponent<game::DesertGrassMovement>();
        made.tumbleweed->AddComponent<engine::Animator>(Rolling());
        made.tumbleweed->AddComponent<game::DefaultParticle>();
        return made;
    }();
    return t;
}

}  // namespace

void AddMapAmbience(GameObject& scenery, int map_type) {
    const Templates& t = AmbienceTemplates();
    if (map_type == 3) {
        auto& forest = scenery.AddComponent<game::DarkForestFogSpawner>();
        forest.ambient_obj = engine::Ref<GameObject>(scenery.transform().Find("AmbientSound"));
        forest.particles_trashcan = engine::Ref<GameObject>(scenery.transform().Find("FogBanks"));
        forest.fog_obj = engine::Ref<GameObject>(t.fog.get());
        forest.firefly_obj = engine::Ref<GameObject>(t.firefly.get());
        const auto triggers = [](const GameObject& o, std::string_view prefix, size_t count) {
            std::vector<engine::AnimatorParameterId> ids;
            const auto& animator = *o.GetComponent<engine::Animator>();
            for (size_t i = 0; i < count; ++i)
                ids.push_back(animator.RequireParameter(std::string(prefix) + std::to_string(i + 1),
                                                        engine::AnimatorParameterType::Trigger));
            return ids;
        };
        forest.firefly_paths = triggers(*t.firefly, "move ", std::size(kPaths));
        forest.firefly_flickers = triggers(*t.firefly->transform().Find("Light"), "flick ", std::size(kFlickers));
        for (std::string_view name : game::art::kFogSprites) forest.fogs_sprites.push_back(kit::ArtSprite(name));
    } else if (map_type == 2) {
        scenery.AddComponent<game::DesertSpawner>().grass = engine::Ref<GameObject>(t.tumbleweed.get());
    }
}

}  // namespace content::battle
