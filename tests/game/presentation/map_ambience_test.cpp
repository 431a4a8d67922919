// Map ambience: the dark forest's sound, fog and fireflies, the desert's rolling grass, the
// background sized by screen width, slime tints and random sprites.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/dark_forest_fog_particle.h"
#include "game/presentation/dark_forest_fog_spawner.h"
#include "game/presentation/desert_grass_movement.h"
#include "game/presentation/desert_spawner.h"
#include "game/presentation/random_sprite_changer.h"
#include "game/presentation/slime_coloring.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

using engine::GameObject;

// Tests tell these sprites apart by name, since the atlas and the small rect are the same for
// each. The background test sets its own rect and pixels per unit afterwards.
engine::Sprite Picture(const std::string& name) {
    engine::Sprite s;
    s.atlas = 0;
    s.rect = {0, 0, 4, 4};
    s.name = name;
    return s;
}

// A state machine whose current state tells which of `triggers` was fired last.
std::shared_ptr<const engine::AnimatorController> Recorder(const std::string& prefix, int count) {
    // Trigger and state share one name, so reading the state name gives the trigger: "move " with
    // a count of 4 yields "Idle" and "move 1" to "move 4".
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", nullptr);
    for (int i = 1; i <= count; ++i) {
        const std::string name = prefix + std::to_string(i);
        c->AddTrigger(name);
        c->AddState(name, nullptr);
        // Leaving from any state lets a trigger work whatever the current state is. The states
        // have no clip, so nothing moves the object.
        c->AddAnyStateTransition({name, {engine::AnimatorCondition::Trigger(name)}});
    }
    return c;
}

// The fixture builds the dark forest by hand, so that a test can switch sound, fog and fireflies
// separately. Tests script the random draws before the frame that uses them, then count what has
// landed in the trashcan or read the spawned object. Times are given in frames, 60 to the second.
class MapAmbienceTest : public testing::ServicesTest {
protected:
    // The setting is stored before the AudioManager exists, so the manager cannot see an older
    // value. Call this before running the first frame.
    void SetSound(bool on) {
        GlobalData::SetInt("Sound", on ? 1 : 0);
        scene().CreateObject("Audio").AddComponent<AudioManager>();
    }
    // The dark forest's scenery with its templates; fog banks and fireflies land in `trashcan`.
    DarkForestFogSpawner& DarkForest(bool withFog, bool withFireflies) {
        // The templates are made outside the scene, so they do not tick or show up in its counts.
        // The fixture owns them and the spawner gets only a bare pointer, so they must outlast its
        // spawning.
        fog = std::make_unique<GameObject>("Fog");
        fog->AddComponent<engine::SpriteRenderer>();
        fog->AddComponent<DarkForestFogParticle>();
        firefly = std::make_unique<GameObject>("Firefly");
        auto& path = firefly->AddComponent<engine::Animator>(Recorder("move ", 4));
        // The light on the child has its own state machine, so the path and the flicker can be
        // read independently of each other.
        auto& glow = firefly->AddChild("Light").AddComponent<engine::Animator>(Recorder("flick ", 6));
        ambient = &scene().CreateObject("Ambient");
        // It starts inactive, so finding it active later proves that the spawner switched it on.
        ambient->SetActive(false);
        trashcan = &scene().CreateObject("Trashcan");
        auto& spawner = scene().CreateObject("Dark Forest").AddComponent<DarkForestFogSpawner>();
        spawner.ambient_obj = ambient;
        // A template left unset stops that kind from appearing but not its random draws, so a test
        // of one kind must still script the other's wait.
        if (withFog) spawner.fog_obj = fog.get();
        if (withFireflies) spawner.firefly_obj = firefly.get();
        // The ids are stored in order, with "move 1" at index 0. Draws count from 1, so a drawn 3
        // fires "move 3", stored at index 2.
        for (int i = 1; i <= 4; ++i)
            spawner.firefly_paths.push_back(path.ParameterId("move " + std::to_string(i), engine::AnimatorParameterType::Trigger));
        for (int i = 1; i <= 6; ++i)
            spawner.firefly_flickers.push_back(glow.ParameterId("flick " + std::to_string(i), engine::AnimatorParameterType::Trigger));
        // The picture draw counts from zero, unlike the paths: a drawn 2 gives "Fog3".
        spawner.fogs_sprites = {Picture("Fog1"), Picture("Fog2"), Picture("Fog3")};
        spawner.particles_trashcan = trashcan;
        return spawner;
    }

    std::unique_ptr<GameObject> fog, firefly, grass;
    // Both point at scene objects and are set by DarkForest, so they are null in tests that do not
    // call it. After the trashcan is destroyed, its pointer is stale until DarkForest runs again.
    GameObject* ambient = nullptr;
    GameObject* trashcan = nullptr;
};

TEST_F(MapAmbienceTest, TheForestSoundPlaysOnlyWithSoundOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        SetSound(on);
        DarkForest(true, true);
        Frames(1);
        EXPECT_EQ(ambient->activeSelf(), on);
        // With the frame above this makes 71 frames: past the first bank at one second, but too
        // early for a second bank or a firefly.
        Frames(70);
        EXPECT_EQ(trashcan->transform().childCount(), 1u) << "the fog drifts in either way";
        // The next pass builds its own trashcan, so its count starts from zero.
        scene().Destroy(*trashcan);
        Frames(1);
    }
}

TEST_F(MapAmbienceTest, FogBanksComeAfterOneSecondThenEveryFewSecondsAndDrift) {
    SetSound(true);
    DarkForestFogSpawner& spawner = DarkForest(true, false);
    // y of the first bank, the wait for the second, the first bank's speed.
    engine::Random::ScriptFloats({-2.0f, 4.0f, 1.2f});
    engine::Random::ScriptInts({7, 2});  // the firefly's first wait (unused here), the picture
    // One second is 60 frames, so the checks at 59 and 61 close in on it while allowing a frame of
    // rounding.
    Frames(59);
    EXPECT_EQ(trashcan->transform().childCount(), 0u) << "nothing before one second";
    Frames(2);
    ASSERT_EQ(trashcan->transform().childCount(), 1u);
    GameObject& bank = *trashcan->transform().GetChild(0);
    // `temp` holds the object spawned last; the end of the test sees it move on to the second
    // bank.
    EXPECT_EQ(spawner.temp.get(), &bank);
    EXPECT_EQ(bank.GetComponent<engine::SpriteRenderer>()->sprite.name, "Fog3");
    Frames(1);  // its first tick draws its speed
    EXPECT_FLOAT_EQ(bank.GetComponent<DarkForestFogParticle>()->speed, 1.2f);
    const engine::Vec3 start = bank.transform().position();
    EXPECT_NEAR(start.y, -2.0f, 1e-5);
    // The tolerance leaves room for the first tick's drift, as 1.2 units per second is 0.02 in a
    // frame.
    EXPECT_NEAR(start.x, -15.0f, 0.05f);
    // Over exactly one second the distance travelled equals the speed, so the drawn 1.2 can be
    // compared directly.
    Frames(60);
    EXPECT_NEAR(bank.transform().position().x - start.x, 1.2f, 1e-3) << "1.2 units per second to the right";
    EXPECT_NEAR(bank.transform().position().y, -2.0f, 1e-5);

    // The second bank 4 seconds after the first, not before.
    Frames(4 * 60 - 60 - 4);
    // This is frame 298 of the test: 59 + 2 + 1 + 60 + 176. The second bank is due near frame 300,
    // one second plus the scripted wait of four.
    EXPECT_EQ(trashcan->transform().childCount(), 1u);
    Frames(4);
    EXPECT_EQ(trashcan->transform().childCount(), 2u);
    EXPECT_EQ(spawner.temp.get(), trashcan->transform().GetChild(1));
}

TEST_F(MapAmbienceTest, AFogBankPicksItsSpeedAndEndsAfterThirtySeconds) {
    // The bank is created without a spawner, which shows that it draws its speed and times its own
    // end by itself.
    auto& bank = scene().CreateObject("Fog").AddComponent<DarkForestFogParticle>();
    // The Ref becomes null when the bank is removed, whereas `bank` itself must not be touched
    // after that.
    engine::Ref<GameObject> ref(bank.gameObject());
    Frames(1);
    EXPECT_GE(bank.speed, 0.9f);
    EXPECT_LE(bank.speed, 1.5f);
    // Together with the first frame this makes 1796, just short of the 1800 in thirty seconds; the
    // ten frames below go past it.
    Frames(30 * 60 - 5);
    EXPECT_NE(ref.get(), nullptr);
    Frames(10);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(MapAmbienceTest, AFireflyTakesOneOfFourPathsAndOneOfSixFlickers) {
    SetSound(false);
    DarkForestFogSpawner& spawner = DarkForest(false, true);
    engine::Random::ScriptInts({5, 3, 6});      // first wait 5 s, path 3, flicker 6
    engine::Random::ScriptFloats({7.0f, 0.5f});  // the fog routine's next wait, the firefly's height
    // The scripted wait of 5 seconds is 300 frames, so the count is checked at 298 and again at
    // 302.
    Frames(5 * 60 - 2);
    EXPECT_EQ(trashcan->transform().childCount(), 0u);
    Frames(4);
    ASSERT_EQ(trashcan->transform().childCount(), 1u);
    GameObject& fly = *trashcan->transform().GetChild(0);
    EXPECT_EQ(spawner.temp.get(), &fly);
    // The path states have no clips and so do not move the firefly, which is why its starting
    // place can be checked this closely.
    EXPECT_NEAR(fly.transform().position().x, -10.0f, 1e-5);
    EXPECT_NEAR(fly.transform().position().y, 0.5f, 1e-5);
    EXPECT_EQ(fly.GetComponent<engine::Animator>()->currentStateName(), "move 3");
    // The flicker runs on the light child, so its state is read there and not on the firefly
    // itself.
    EXPECT_EQ(fly.transform().GetChild(0)->GetComponent<engine::Animator>()->currentStateName(), "flick 6");
}

TEST_F(MapAmbienceTest, DesertGrassComesAfterTwentySecondsThenEveryTwentyToThirty) {
    grass = std::make_unique<GameObject>("Grass");
    grass->AddComponent<DesertGrassMovement>();
    auto& spawner = scene().CreateObject("Desert").AddComponent<DesertSpawner>();
    spawner.grass = grass.get();
    // Place and wait are drawn when a tuft appears; the first 20 seconds use no scripted value.
    engine::Random::ScriptFloats({-12.0f, 0.5f, 25.0f});  // x, y, next wait
    // Only top-level objects are searched, since that is where tufts land. Each name comparison
    // adds 0 or 1 to the count.
    auto tufts = [&] {
        size_t n = 0;
        for (const GameObject* o : scene().roots()) n += o->name() == "Grass";
        return n;
    };
    // Later counts are compared with this one, so they measure only what the spawner has added.
    const size_t before = tufts();
    // Twenty seconds are 1200 frames; the checks fall at 1198 and 1201.
    Frames(20 * 60 - 2);
    EXPECT_EQ(scene().Find("Grass"), nullptr) << "nothing before 20 seconds";
    Frames(3);
    GameObject* tuft = scene().Find("Grass");
    ASSERT_NE(tuft, nullptr);
    EXPECT_EQ(tuft->transform().parent(), nullptr) << "at the top level of the scene";
    EXPECT_NEAR(tuft->transform().position().y, 0.5f, 1e-5);
    const float x0 = tuft->transform().position().x;
    // At 2 units per second a tuft moves about 0.033 in a frame, so the tolerance allows for one
    // tick of movement.
    EXPECT_NEAR(x0, -12.0f, 0.05f);
    Frames(60);
    EXPECT_NEAR(tuft->transform().position().x - x0, 2.0f, 1e-3) << "2 units per second";
    EXPECT_NEAR(tuft->transform().position().y, 0.5f, 1e-5);
    // This stops at frame 2698 (1198 + 3 + 60 + 1437). The second tuft is due near 2700, which is
    // 1200 plus the scripted 25 seconds, and the four frames below pass it.
    Frames(25 * 60 - 60 - 3);
    EXPECT_EQ(tufts(), before + 1);
    Frames(4);
    EXPECT_EQ(tufts(), before + 2) << "the second tuft 25 seconds after the first";
}

TEST_F(MapAmbienceTest, SlimeTintsHaveOneFullOneLowAndOneDrawnChannel) {
    // `kind` chooses which channel is full (255) and which is low (72), and `value` goes to the
    // one left over. Kind 0 with 100 gives red 255, green 100 and blue 72; kind 3 gives red 72,
    // green 255 and blue 100.
    struct Case {
        int kind, value;
        int r, g, b;
    };
    // Kinds 4 and 5 use the two ends of the range, so there the drawn channel equals the full one
    // or the low one.
    const Case cases[] = {
        {0, 100, 255, 100, 72}, {1, 100, 255, 72, 100}, {2, 100, 100, 255, 72},
        {3, 100, 72, 255, 100}, {4, 255, 255, 72, 255}, {5, 72, 72, 72, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& slime = scene().CreateObject("Slime");
        auto& sprite = slime.AddComponent<engine::SpriteRenderer>();
        slime.AddComponent<SlimeColoring>();
        // The kind is drawn before the value, both on the first tick. The alpha of 220 is not
        // drawn.
        engine::Random::ScriptInts({c.kind, c.value});
        Frames(1);
        EXPECT_EQ(sprite.color, engine::Color::FromBytes(c.r, c.g, c.b, 220));
        scene().Destroy(slime);
    }
    // Unscripted draws keep the free channel inside [72, 255].
    for (int i = 0; i < 20; ++i) {
        GameObject& slime = scene().CreateObject("Slime");
        auto& sprite = slime.AddComponent<engine::SpriteRenderer>();
        slime.AddComponent<SlimeColoring>();
        Frames(1);
        // At least one of each is expected, not exactly one, because the free channel may itself
        // come out as 255 or 72.
        int full = 0, low = 0;
        for (float ch : {sprite.color.r, sprite.color.g, sprite.color.b}) {
            EXPECT_GE(ch, 72.0f / 255 - 1e-4f);
            // The limits lie half a byte step inside 255 and 72, so float rounding cannot change
            // which bytes count.
            full += ch > 254.5f / 255;
            low += ch < 72.5f / 255;
        }
        EXPECT_GE(full, 1);
        EXPECT_GE(low, 1);
        scene().Destroy(slime);
    }
}

TEST_F(MapAmbienceTest, ARandomSpriteIsOneOfTheListAndAnEmptyListKeepsThePicture) {
    GameObject& rock = scene().CreateObject("Rock");
    auto& sprite = rock.AddComponent<engine::SpriteRenderer>(Picture("Scene"));
    rock.AddComponent<RandomSpriteChanger>().sprites = {Picture("A"), Picture("B"), Picture("C")};
    GameObject& bush = scene().CreateObject("Bush");
    auto& kept = bush.AddComponent<engine::SpriteRenderer>(Picture("Scene"));
    bush.AddComponent<RandomSpriteChanger>();
    // One draw is scripted, for the rock: the index counts from zero, so 1 picks "B". The bush has
    // no list to pick from and keeps "Scene".
    engine::Random::ScriptInts({1});
    Frames(1);
    EXPECT_EQ(sprite.sprite.name, "B");
    EXPECT_EQ(kept.sprite.name, "Scene");
}

TEST_F(MapAmbienceTest, TheBackgroundIsSizedByScreenWidth) {
    struct Case {
        float width;
        float scale, y;  // scale 0: the scene's own values stay
    };
    // Pairs such as 1280 and 1281 show that a limit belongs to the narrower band. The last band
    // ends at 2960; from 2961 on nothing is set.
    const Case cases[] = {
        {720, 9.45f, 0},     {1280, 9.45f, 0},     {1281, 10.75f, 0.42f}, {1480, 10.75f, 0.42f},
        {1481, 11.35f, -0.5f}, {1560, 11.35f, -0.5f}, {1561, 9.45f, -0.03f}, {1920, 9.45f, -0.03f},
        {2000, 11.1f, -0.48f}, {2280, 11.1f, -0.48f}, {2400, 9.5f, 0.02f},   {2560, 9.5f, 0.02f},
        {2800, 10.8f, -0.08f}, {2960, 10.8f, -0.08f}, {2961, 0, 0},          {3000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The height follows the width at 16:9, so the screen shape stays the same and only the
        // width varies.
        platform.SetScreenSize({c.width, c.width * 9 / 16});
        GameObject& picture = scene().CreateObject("Background");
        // The starting scale and position differ from every row of the table, so a value left
        // alone cannot be mistaken for one that was set.
        picture.transform().localScale = {7, 7};
        picture.transform().localPosition = {1, 2, 5};
        picture.AddComponent<BackgroundManager>();
        Frames(1);
        const engine::Vec3 p = picture.transform().position();
        if (c.scale == 0) {
            EXPECT_FLOAT_EQ(picture.transform().localScale.x, 7);
            EXPECT_FLOAT_EQ(p.x, 1);
            EXPECT_FLOAT_EQ(p.y, 2);
        } else {
            EXPECT_FLOAT_EQ(picture.transform().localScale.x, c.scale);
            EXPECT_FLOAT_EQ(picture.transform().localScale.y, c.scale);
            // A matching band also centres the picture, moving x from 1 to 0, while z keeps its 5.
            EXPECT_FLOAT_EQ(p.x, 0);
            EXPECT_FLOAT_EQ(p.y, c.y);
            EXPECT_FLOAT_EQ(p.z, 5);  // the drawing depth is kept
        }
        scene().Destroy(picture);
    }
}

// Whatever the table gives, the picture then covers the camera's whole view (with room for the
// camera's shakes) and the lanes' paths reach across it: a phone wider than 2:1 shows no bare
// columns. A view the table's size already covers keeps the table's size.
TEST_F(MapAmbienceTest, TheBackgroundThenCoversTheWholeViewAndThePathsItsWidth) {
    struct Case {
        engine::Vec2 screen;
        bool grows;
    };
    // The picture: 13.6 x 8.1 world units at the design scale 9.45, as the battle's are.
    engine::Sprite picture = Picture("Ground");
    picture.rect = {0, 0, 960, 572};
    // This makes the picture 13.6 / 9.45, about 1.44 units wide, so that scale 9.45 brings it to
    // 13.6. The 572 rows come to about 8.1 in the same way.
    picture.pixelsPerUnit = 960 / (13.6f / 9.45f);
    engine::Sprite strip = Picture("Path");
    strip.rect = {0, 0, 960, 59};
    // With the same width and pixels per unit, the strip is exactly as wide as the picture at
    // equal scale.
    strip.pixelsPerUnit = picture.pixelsPerUnit;
    GameObject& cameraObject = scene().CreateObject("Main Camera");
    // The camera sits 0.3 below the origin, so the view reaches further down than up, and the top
    // and bottom edges need separate checks.
    cameraObject.transform().localPosition = {0, -0.3f, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 3.6f;
    // The first and last screens share the table scale 9.45, a half width of 6.8. At 1280 x 720
    // the view's half width is 6.4 and fits; at 1280 x 591 it is about 7.8, so the picture has to
    // grow.
    for (const Case& c : {Case{{1280, 720}, false}, Case{{2340, 1080}, true}, Case{{2400, 1080}, true},
                          Case{{1280, 591}, true}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        platform.SetScreenSize(c.screen);
        GameObject& ground = scene().CreateObject("Ground");
        ground.AddComponent<engine::SpriteRenderer>(picture);
        GameObject& path = scene().CreateObject("LanePath");
        path.transform().localScale = {9.45f, 9.45f};
        path.AddComponent<engine::SpriteRenderer>(strip);
        auto& fit = ground.AddComponent<BackgroundManager>();
        // The path is handed over before the first frame, because the fit, including the widening
        // of the paths, is made on the first tick.
        fit.lane_paths.emplace_back(&path);
        Frames(1);
        const std::optional<BackgroundManager::Fit> table = BackgroundManager::FitFor(c.screen.x);
        const float scale = ground.transform().localScale.x;
        // Widths without a table entry would compare against 0. The small margin keeps float
        // rounding from counting as growth.
        EXPECT_EQ(scale > (table ? table->scale : 0) + 1e-4f, c.grows);
        // The orthographic size is half the view's height, and the aspect ratio turns it into half
        // the width: 3.6 x 2400 / 1080 is 8.
        const engine::Vec2 half{3.6f * c.screen.x / c.screen.y, 3.6f};
        const engine::Vec2 size = picture.worldSize() * scale;
        const float y = ground.transform().position().y;
        // View and picture are both centred on x = 0, so comparing half widths covers both sides
        // at once.
        EXPECT_GE(size.x / 2, half.x + fit.shake_margin.x - 1e-3f);
        EXPECT_GE(y + size.y / 2, -0.3f + half.y + fit.shake_margin.y - 1e-3f);
        EXPECT_LE(y - size.y / 2, -0.3f - half.y - fit.shake_margin.y + 1e-3f);
        // The path is measured by its own x scale, since it is stretched only sideways and its y
        // scale has to stay 9.45.
        EXPECT_GE(strip.worldSize().x * path.transform().localScale.x / 2, half.x + fit.shake_margin.x - 1e-3f);
        EXPECT_FLOAT_EQ(path.transform().localScale.y, 9.45f) << "the paths stay under the feet";
        EXPECT_EQ(ground.transform().localScale.y, scale) << "uniformly";
        // Both objects are destroyed and a frame is run, so the next screen is judged with a
        // single ground and path.
        scene().Destroy(ground);
        scene().Destroy(path);
        Frames(1);
    }
}

}  // namespace
}  // namespace game
