#pragma once
// The enemy side of a battle: the map (background, snow, clouds, music), the attacking army,
// and three enemy streams, "Regular", "Strong" and "Bonus", each choosing when to send which
// enemy on which lane. Classic streams follow the battle clock through three phases; Arena
// streams draw their waits and chances from values a difficulty step changes every 20 seconds.
//
// It sits on the battle controller's object and hands every enemy to the enemy spawn manager on
// that object's second child. The battle controller ends it at the end of the battle with
// StopAllRoutines (and SetEnabled(false)): every stream lives in a routine, so nothing more is
// sent after that.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DefaultEnemySpawnManager;
class DefaultGameController;
class MusicManager;

class ClassicGenerator : public engine::BehaviourOf<ClassicGenerator> {
public:
    static constexpr int kArenaMapType = 4;

    // ---- Set by the scene ----
    engine::Ref<engine::GameObject> clouds_obj;  // with a sound source (wind); map types 0 to 2
    engine::Ref<engine::GameObject> snow_obj;    // map type 1
    std::vector<engine::Ref<engine::GameObject>> backgrounds;  // one per map type, 0 to 4
    // Enemy start points of the lanes (the battle controller's enemies_lane points, which it
    // moves to the edge of the view on its first tick, so they are read when an enemy is sent).
    engine::Ref<engine::GameObject> top_lane;
    engine::Ref<engine::GameObject> middle_lane;
    engine::Ref<engine::GameObject> bottom_lane;
    engine::Ref<MusicManager> music_manager;

    // ---- Taken on creation ----
    engine::Ref<DefaultEnemySpawnManager> units_spawner;  // on the object's second child
    engine::Ref<DefaultGameController> game_controller;   // on the same object

    // ---- State ----
    std::optional<std::string> army_type;  // none before the first choice
    float spawn_time = 0;
    float current_round_time = 0;  // the generator's own clock, which drives the difficulty steps
    float min_delay = 3.6f;        // bounds of the Arena streams' waits
    float max_delay = 4.5f;
    int strong_unit_chance = 5;  // Arena: chances in 99 that a "Strong" step sends an enemy
    int bonus_unit_chance = 10;  // Arena: chances in 99 that a "Bonus" step sends an enemy
    int map_type = 0;            // 0 to 3 Classic maps, 4 the Arena
    bool delayCD = false;        // difficulty step cooling down, or ended for good

    void Awake() override;
    void Start() override;
    void Update() override;

    void MapSettings();
    // Chooses the army now and again every `time` seconds.
    engine::Routine ChangeArmyType(float time);
    // A Classic stream: a step after `time` seconds, then one after each wait it draws.
    engine::Routine SpawnCD(std::string unit_type, float time);
    // An Arena stream: the same over ArenaSpawner.
    engine::Routine ArenaTimer(std::string unit_type, float time);
    void ArenaSpawner(std::string_view unit_type);
    void SpawnUnit(std::string_view unit_type);
    std::string GetRandomRegularUnit();
    std::string GetRandomStrongUnit();
    engine::Vec2 ChooseLane();
    void CalcSpawnDelay();
    void CalcDifficulty();
    engine::Routine DelayCD(float time);
    float SpawnTime();
    int RandomChance();

    // One step of a Classic stream at battle clock `t`: whether it sends (and sends), and the
    // wait before its next step. A spawn kind other than the three gives no wait (the stream ends).
    std::optional<float> ClassicStep(std::string_view unit_type, float t);

private:
    void ChooseArmy();
    // The three streams and the army changes.
    void StartStreams();
    engine::Routine StartWhenReleased();
};

}  // namespace game
