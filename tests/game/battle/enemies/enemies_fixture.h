#pragma once
// The enemy side of a battle scene, built the way the battle scene builder sets it up: the
// battle controller object with the generator, its second child with the enemy spawn manager
// and the unit selector, the units container, three enemy lane points, five backgrounds, snow,
// clouds with a wind sound, the battle music and the sound manager.
//
// The templates are stand-ins (empty objects named after their unit class), so a test sees
// which enemy came where without units fighting; the lists are filled from the game's own
// rosters, so a name the generator asks for and the scene lacks shows up as a failure here.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/bonus_lists.h"
#include "game/battle/enemies/classic_generator.h"
#include "game/battle/enemies/default_enemy_spawn_manager.h"
#include "game/battle/enemies/enemy_rosters.h"
#include "game/battle/enemies/enemy_units_selector.h"
#include "game/battle/lane_heights.h"
#include "game/data/global_data.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/music_manager.h"
#include "tests/engine/core/engine_fixture.h"

namespace game::testing {

inline constexpr float kEnemyLaneX = 9;
inline constexpr std::array<float, 3> kEnemyLaneY = kLaneHeights;

// The store goes in first and out last: the scene's behaviours read it on creation.
struct EnemiesStore {
    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

class EnemiesTest : protected EnemiesStore, public engine::testing::EngineTest {
protected:
    EnemiesTest() {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        GlobalData::SetInt("Sound", 1);
        GlobalData::SetInt("Music", 1);
    }
    ~EnemiesTest() override {
        engine::Log::SetEcho(true);
        engine::Log::Clear();
        engine::Time::SetTimeScale(1);
    }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, std::vector<float>(4410, 0.0f));
    }
    int Played(const std::string& clip) { return platform.nullMixer().PlayCount(clip); }

    // A stand-in template outside any scene.
    engine::Ref<engine::GameObject> Template(std::string_view unit_class) {
        templates.push_back(std::make_unique<engine::GameObject>(std::string(unit_class)));
        templates.back()->SetTag("Enemy");
        return engine::Ref<engine::GameObject>(*templates.back());
    }

    // Lists holding every name the generator can ask for, and the designed bonus lists, filled
    // the way the scene builder fills them.
    void FillSelector(EnemyUnitsSelector& s) {
        s.FillFromRosters([this](std::string_view unit_class) { return Template(unit_class).get(); });
    }

    // The whole enemy side; active at the end, so its behaviours' creation sees every field.
    // Its first tick comes with the next frame.
    void BuildBattle() {
        engine::Scene& s = scene();
        engine::GameObject& soundObj = s.CreateObject("Audio Manager");
        soundObj.AddComponent<engine::AudioSource>();
        sound = &soundObj.AddComponent<AudioManager>();

        engine::GameObject& musicObj = s.CreateObject("MusicController");
        musicObj.SetActive(false);
        musicObj.SetTag("SoundManager");
        musicObj.AddComponent<engine::AudioSource>();
        music = &musicObj.AddComponent<MusicManager>();
        music->default_battle_theme = Clip("Battle Theme");
        music->arena_theme = Clip("Arena Theme");
        musicObj.SetActive(true);

        trashcan = &s.CreateObject("Units");
        for (int lane = 0; lane < 3; ++lane)
            lanes[lane] = &s.CreateObject("Enemy Lane " + std::to_string(lane));
        for (int lane = 0; lane < 3; ++lane)
            lanes[lane]->transform().localPosition = {kEnemyLaneX, kEnemyLaneY[lane], 0};
        for (int map = 0; map < 5; ++map) {
            backgrounds[map] = &s.CreateObject("Background " + std::to_string(map));
            backgrounds[map]->SetActive(map == 4);  // the Arena's is the one left on in the scene
        }
        snow = &s.CreateObject("Snow");
        snow->SetActive(false);
        clouds = &s.CreateObject("Clouds");
        clouds->AddComponent<engine::AudioSource>(Clip("Wind"));
        clouds->SetActive(false);

        controllerObj = &s.CreateObject("Game Controller");
        controllerObj->SetActive(false);
        // A holder of the battle clock and the end flag only: its own rules are tested with it.
        controller = &controllerObj->AddComponent<DefaultGameController>();
        controller->SetEnabled(false);
        DefaultGameController::default_controller = controller;
        generator = &controllerObj->AddComponent<ClassicGenerator>();
        s.CreateObject("Ally Spawner", controllerObj);
        engine::GameObject& enemySpawner = s.CreateObject("Enemy Spawner", controllerObj);
        spawner = &enemySpawner.AddComponent<DefaultEnemySpawnManager>();
        selector = &enemySpawner.AddComponent<EnemyUnitsSelector>();
        spawner->units_trashcan = trashcan;
        FillSelector(*selector);

        generator->clouds_obj = clouds;
        generator->snow_obj = snow;
        for (engine::GameObject* b : backgrounds) generator->backgrounds.emplace_back(b);
        generator->top_lane = lanes[0];
        generator->middle_lane = lanes[1];
        generator->bottom_lane = lanes[2];
        generator->music_manager = music;
        controllerObj->SetActive(true);
    }

    // Enemies created so far, oldest first.
    std::vector<engine::GameObject*> Enemies() const { return trashcan->transform().children(); }
    std::vector<std::string> EnemyNames() const {
        std::vector<std::string> names;
        for (engine::GameObject* e : Enemies()) names.push_back(e->name());
        return names;
    }
    // The lane (0 top, 1 middle, 2 bottom) an enemy was created on; -1 for none.
    static int LaneOf(const engine::GameObject& enemy) {
        for (int lane = 0; lane < 3; ++lane)
            if (enemy.transform().position() == engine::Vec3{kEnemyLaneX, kEnemyLaneY[lane], 0}) return lane;
        return -1;
    }

    AudioManager* sound = nullptr;
    MusicManager* music = nullptr;
    engine::GameObject* trashcan = nullptr;
    engine::GameObject* lanes[3] = {};
    engine::GameObject* backgrounds[5] = {};
    engine::GameObject* snow = nullptr;
    engine::GameObject* clouds = nullptr;
    engine::GameObject* controllerObj = nullptr;
    DefaultGameController* controller = nullptr;
    ClassicGenerator* generator = nullptr;
    DefaultEnemySpawnManager* spawner = nullptr;
    EnemyUnitsSelector* selector = nullptr;
};

}  // namespace game::testing
