// The battlefield: camera, the five map backgrounds with their ambience, clouds and snow, the
// units and effects containers, the lane start points and the two base-end triggers.
#include <memory>
#include <string>
#include <string_view>

#include "content/art/background_art.h"
#include "content/camera/camera_shake_controller.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "game/battle/control/default_destroyers.h"
#include "game/battle/units/collision_categories.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/base_edge.h"
#include "game/presentation/camera_constant_width.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/random_sprite_changer.h"

namespace content::battle {

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::Vec2;

// Drawing depths: a larger z is farther. Units walk at 0; snow falls in front of them.
constexpr float kBackgroundZ = 50;
constexpr float kLanePathZ = 49;
constexpr float kCloudZ = 40;
constexpr float kSnowZ = -2;

constexpr float kDesignAspect = 16.0f / 9.0f;

// The base-end triggers: tall enough for units of all three lanes, with room above and below.
constexpr Vec2 kBaseEndSize{1, 8};
// Where the start points sit before the controller moves them just outside the view.
constexpr float kLaneStartX = 7;

// Clouds and snowflakes leave the view at these edges and come back at the other.
constexpr float kDriftLeft = -8.5f, kDriftRight = 8.5f;
constexpr float kSnowTop = 4.2f, kSnowBottom = -4.2f;

// The looping clips of clouds and snow are shared by every battle of the process.
std::shared_ptr<engine::AnimatorController> LoopController(std::shared_ptr<const engine::AnimationClip> clip) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Loop", std::move(clip));
    return c;
}

// One pass along an axis per `period` seconds: from `start` to `end`, a jump back to `restart`
// while out of view, and on to `start` again, at one even speed.
void AddWrappingTrack(engine::AnimationClip& clip, const std::string& path, AnimatedProperty property, float start,
                      float end, float restart, float period) {
    const float span = end - restart;
    const float toEnd = period * (end - start) / span;
    clip.AddTrack(path, property).Key(0, start).Key(toEnd, end).Key(toEnd + 1e-4f, restart).Key(period, start);
}

// ---- Clouds ----

struct CloudRow {
    int sprite;  // index into kCloudSprites
    Vec2 start;  // world position at the start of the loop
    float scale;
    float period;  // seconds to cross the whole view once
};
// Small and high: they pass along the horizon, behind the bars, and never hide a unit.
constexpr CloudRow kClouds[] = {
    {0, {-4.6f, 3.45f}, 0.55f, 150},
    {1, {1.2f, 3.6f}, 0.45f, 190},
    {2, {5.4f, 3.4f}, 0.6f, 130},
    {1, {-1.5f, 3.3f}, 0.4f, 230},
};

GameObject& BuildClouds(engine::Scene& scene) {
    GameObject& clouds = scene.CreateObject("Clouds");
    auto& wind = clouds.AddComponent<engine::AudioSource>(SoundLibrary::Get("wind"));
    wind.loop = true;
    wind.volume = 0.35f;
    int index = 0;
    for (const CloudRow& row : kClouds) {
        GameObject& cloud = scene.CreateObject("Cloud" + std::to_string(++index), &clouds);
        cloud.transform().localPosition = {row.start.x, row.start.y + kCameraY, kCloudZ};
        cloud.transform().localScale = {row.scale, row.scale};
        auto& sprite = cloud.AddComponent<engine::SpriteRenderer>(kit::ArtSprite(game::art::kCloudSprites[row.sprite]));
        sprite.color = {1, 1, 1, 0.75f};
        // Each cloud drifts at its own speed, so the sky never repeats as one block.
        auto clip = std::make_shared<engine::AnimationClip>("CloudDrift", row.period, true);
        AddWrappingTrack(*clip, "", AnimatedProperty::PositionX, row.start.x, kDriftRight, kDriftLeft, row.period);
        cloud.AddComponent<engine::Animator>(LoopController(std::move(clip)));
        // Each battle's sky looks a little different.
        auto& look = cloud.AddComponent<game::RandomSpriteChanger>();
        for (std::string_view name : game::art::kCloudSprites) look.sprites.push_back(kit::ArtSprite(name));
    }
    clouds.SetActive(false);  // the generator shows it on the maps with a sky
    return clouds;
}

// ---- Snow ----

// Three layers of flakes: far ones small and slow, near ones large and quick.
struct SnowLayer {
    const char* name;
    int flakes;
    float scale;
    float period;  // seconds for a flake to fall through the view
    float alpha;
};
constexpr SnowLayer kSnowLayers[] = {
    {"SnowFar", 18, 0.55f, 9.0f, 0.55f},
    {"SnowMid", 14, 0.85f, 6.5f, 0.75f},
    {"SnowNear", 8, 1.0f, 4.5f, 0.9f},
};

// A flake with a faint blue-grey rim: plain white would vanish against the snowfield.
engine::Sprite Snowflake() {
    constexpr std::string_view kName = "Battle/Snowflake";
    if (const engine::Sprite* made = engine::Sprites::store().Find(kName)) return *made;
    return engine::Sprites::Generate(std::string(kName), 20, 20, [](engine::CanvasPainter& p) {
        p.FillCircle({10, 10}, 8.5f, {0.55f, 0.64f, 0.8f, 0.75f});
        p.FillCircle({10, 10}, 6.5f, {1, 1, 1, 1});
    });
}

GameObject& BuildSnow(engine::Scene& scene) {
    GameObject& snow = scene.CreateObject("Snow");
    const engine::Sprite flake = Snowflake();
    // A fixed little sequence spreads the flakes evenly without drawing from the game's random
    // source, which battles replay by seed.
    uint32_t spread = 0x9e3779b9u;
    const auto next = [&spread] {
        spread ^= spread << 13;
        spread ^= spread >> 17;
        spread ^= spread << 5;
        return static_cast<float>(spread % 10000) / 10000.0f;
    };
    for (const SnowLayer& layer : kSnowLayers) {
        GameObject& group = scene.CreateObject(layer.name, &snow);
        auto clip = std::make_shared<engine::AnimationClip>(layer.name, layer.period, true);
        for (int i = 0; i < layer.flakes; ++i) {
            const std::string name = "Flake" + std::to_string(i);
            GameObject& f = scene.CreateObject(name, &group);
            const float x = -6.6f + 13.2f * (static_cast<float>(i) + next() * 0.8f) / static_cast<float>(layer.flakes);
            const float y = kSnowBottom + (kSnowTop - kSnowBottom) * next();
            f.transform().localPosition = {x, y, kSnowZ};
            f.transform().localScale = {layer.scale, layer.scale};
            f.AddComponent<engine::SpriteRenderer>(flake).color = {1, 1, 1, layer.alpha};
            AddWrappingTrack(*clip, name, AnimatedProperty::PositionY, y, kSnowBottom, kSnowTop, layer.period);
            // A gentle sway left and right while falling.
            const float sway = 0.15f + 0.2f * next();
            const float q = layer.period / 4;
            clip->AddTrack(name, AnimatedProperty::PositionX)
                .Key(0, x)
                .Key(q, x + sway)
                .Key(2 * q, x)
                .Key(3 * q, x - sway)
                .Key(layer.period, x);
        }
        group.AddComponent<engine::Animator>(LoopController(std::move(clip)));
    }
    snow.SetActive(false);  // shown on the snow map only
    return snow;
}

// ---- Backgrounds ----

// A map's scenery: the picture on a child of its own (sized to the screen there), the lanes'
// paths over it at the design scale (they must stay under the units' feet whatever the screen),
// and room beside them for the map's ambience, so resizing the picture never scales the rest.
GameObject& BuildBackground(engine::Scene& scene, int map_type) {
    GameObject& root = scene.CreateObject("Background" + std::to_string(map_type));
    GameObject& ground = scene.CreateObject("Ground", &root);
    ground.transform().localPosition = {0, 0, kBackgroundZ};
    ground.transform().localScale = {game::art::kBackgroundDesignScale, game::art::kBackgroundDesignScale};
    const std::vector<std::string> layers = game::art::BackgroundSprites(map_type);
    engine::SpriteRenderer* picture = nullptr;
    for (size_t i = 0; i < layers.size(); ++i) {
        auto& layer = (i == 0 ? ground : scene.CreateObject("Layer" + std::to_string(i), &ground))
                          .AddComponent<engine::SpriteRenderer>(kit::ArtSprite(layers[i]));
        // Far to near: each later layer a little nearer than the one before.
        layer.sortingOffset = -static_cast<float>(i) * 0.01f;
        if (!picture) picture = &layer;
    }
    if (picture && !picture->sprite.valid()) picture->color = engine::Color::FromBytes(70, 110, 60);
    auto& fit = ground.AddComponent<game::BackgroundManager>();
    int lane = 0;
    for (const game::art::LanePathSprite& path : game::art::LanePathSprites(map_type)) {
        GameObject& strip = scene.CreateObject("LanePath" + std::to_string(lane++), &root);
        strip.transform().localPosition = {0, path.centreY, kLanePathZ};
        strip.transform().localScale = {game::art::kBackgroundDesignScale, game::art::kBackgroundDesignScale};
        strip.AddComponent<engine::SpriteRenderer>(kit::ArtSprite(path.name));
        fit.lane_paths.emplace_back(&strip);
    }

    // The dark forest's night sounds and the container its fog banks and fireflies drift in.
    if (map_type == 3) {
        GameObject& ambient = scene.CreateObject("AmbientSound", &root);
        auto& night = ambient.AddComponent<engine::AudioSource>(SoundLibrary::Get("dark_forest"));
        night.loop = true;
        night.volume = 0.4f;
        night.playOnAwake = true;
        ambient.SetActive(false);  // switched on with the sound
        scene.CreateObject("FogBanks", &root);
    }
    // The desert's rolling grass is created at the top level of the scene; nothing to hold here.
    root.SetActive(map_type == 4);  // the generator hides the Arena's and shows the chosen map
    AddMapAmbience(root, map_type);
    return root;
}

// ---- The bases at the screen's edges ----

constexpr float kBaseWallZ = 45;  // over the scenery, behind every unit

// A stone wall seen from the field: blocks, a walk of merlons along its field side and a
// banner stripe in its side's colour. Painted for the left side; the right wall is its mirror.
engine::Sprite BaseWall(const std::string& name, engine::Color banner) {
    if (const engine::Sprite* made = engine::Sprites::store().Find(name)) return *made;
    return engine::Sprites::Generate(name, 90, 760, [banner](engine::CanvasPainter& p) {
        const engine::Color stone = engine::Color::FromBytes(138, 136, 150), dark = engine::Color::FromBytes(84, 82, 98);
        p.FillRect({0, 0}, {70, 760}, dark);
        p.FillRect({0, 0}, {66, 760}, stone);
        for (int row = 0; row < 760 / 38; ++row) {
            const float y = static_cast<float>(row) * 38;
            p.StrokeLine({0, y}, {66, y}, 2, dark);
            const float x = row % 2 ? 22.0f : 44.0f;
            p.StrokeLine({x, y}, {x, y + 38}, 2, dark);
        }
        // Merlons along the field side, a banner stripe just behind them.
        for (int i = 0; i < 760 / 48; ++i) {
            const float y = static_cast<float>(i) * 48 + 8;
            p.FillRect({66, y}, {88, y + 28}, dark);
            p.FillRect({66, y + 2}, {85, y + 26}, stone);
        }
        p.FillRect({48, 0}, {60, 760}, banner);
    });
}

void BuildBaseWalls(engine::Scene& scene, engine::Camera& camera) {
    const struct {
        const char* name;
        bool left;
        engine::Color banner;
    } sides[] = {{"AllyBaseWall", true, engine::Color::FromBytes(70, 130, 230)},
                 {"EnemyBaseWall", false, engine::Color::FromBytes(220, 60, 50)}};
    for (const auto& side : sides) {
        GameObject& wall = scene.CreateObject(side.name);
        wall.transform().localPosition = {side.left ? -7.0f : 7.0f, kCameraY, kBaseWallZ};
        wall.transform().localScale = {side.left ? 1.0f : -1.0f, 1.0f};
        wall.AddComponent<engine::SpriteRenderer>(
            BaseWall(side.left ? "Battle/AllyWall" : "Battle/EnemyWall", side.banner));
        auto& edge = wall.AddComponent<game::BaseEdge>();
        edge.cam = engine::Ref<engine::Camera>(&camera);
        edge.left = side.left;
    }
}

// ---- Base ends ----

GameObject& BuildBaseEnd(engine::Scene& scene, const char* name, float x, const char* hitSound) {
    GameObject& end = scene.CreateObject(name);
    end.transform().localPosition = {x, 0, 0};
    auto& box = end.AddComponent<engine::BoxCollider>();
    box.size = kBaseEndSize;
    box.categoryBits = game::collision::kBaseEnd;
    box.maskBits = game::collision::kBaseEndMask;
    if (*hitSound) end.AddComponent<engine::AudioSource>(SoundLibrary::Get(hitSound));
    // The game controller is set by the scene builder once the controller exists.
    end.AddComponent<game::DefaultDestroyers>();
    return end;
}

}  // namespace

World BuildWorld(engine::Scene& scene) {
    World w;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().localPosition = {0, kCameraY, -10};
    w.camera = &cameraObject.AddComponent<engine::Camera>();
    w.camera->orthographicSize = kCameraSize;
    // Fitted on the first frame: a screen narrower than 16:9 keeps the battlefield's whole width
    // and sees more sky and ground; a wider one keeps the whole height and sees more of each
    // side. Either way the width the controller reads on its first tick, to place the lanes'
    // start points just outside the view, is never narrowed by the fit.
    auto& fit = cameraObject.AddComponent<game::CameraConstantWidth>();
    fit.DefaultResolution = {1280, 720};
    const float aspect = w.camera->aspect();
    fit.WidthOrHeight = aspect > 0 && aspect < kDesignAspect ? 0.0f : 1.0f;
    w.camera->backgroundColor = engine::Color::FromBytes(24, 28, 40);
    // The shaker takes the state machine when it is created.
    cameraObject.AddComponent<engine::Animator>(BuildCameraShakeController({0, kCameraY}));
    cameraObject.AddComponent<game::CameraShake>();

    for (int map = 0; map < 5; ++map) w.backgrounds[static_cast<size_t>(map)] = &BuildBackground(scene, map);
    BuildBaseWalls(scene, *w.camera);
    w.clouds = &BuildClouds(scene);
    w.snow = &BuildSnow(scene);

    w.units = &scene.CreateObject("Units");
    w.particles = &scene.CreateObject("Particles");
    for (size_t lane = 0; lane < kLaneY.size(); ++lane) {
        w.ally_lanes[lane] = &scene.CreateObject("AllyLane" + std::to_string(lane));
        w.ally_lanes[lane]->transform().localPosition = {-kLaneStartX, kLaneY[lane], 0};
        w.enemy_lanes[lane] = &scene.CreateObject("EnemyLane" + std::to_string(lane));
        w.enemy_lanes[lane]->transform().localPosition = {kLaneStartX, kLaneY[lane], 0};
    }
    w.ally_end = &BuildBaseEnd(scene, "Ally Destroyer", -kLaneStartX - 0.3f, "base_hit");
    w.enemy_end = &BuildBaseEnd(scene, "Enemy Destroyer", kLaneStartX + 0.3f, "");
    return w;
}

}  // namespace content::battle
