/*
 * Draws a battle's map, picks the attacking army anew every 30 seconds and runs three spawn loops
 * side by side. Start sets up the map before it starts the loops, because the map type decides
 * between Classic and Arena loops and which armies and strong units they draw from. A Classic loop
 * looks up its odds and waits in a phase table by the battle clock; an Arena loop uses fields that
 * Update tightens step by step. Both end in SpawnUnit, which picks a unit and a lane for the spawn
 * manager. The loops share army_type and spawn_time.
 */
#include "game/battle/enemies/classic_generator.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/default_enemy_spawn_manager.h"
#include "game/battle/enemies/enemy_rosters.h"
#include "game/battle/enemies/enemy_units_selector.h"
#include "game/data/global_data.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/music_manager.h"

namespace game {
namespace {

// ---- Maps ----

constexpr std::array<std::string_view, 4> kMixedArmies{"Goblins", "Skeletons", "Spiders", "Snakes"};
constexpr std::array<std::string_view, 3> kSnowArmies{"Goblins", "Skeletons", "Snowpeople"};
constexpr std::array<std::string_view, 3> kDarkArmies{"Skeletons", "Spiders", "Snakes"};  // no goblins

// Picked by position in the roster table, so reordering kStrongUnitClasses changes which strong
// units a map gets.
constexpr std::array<std::string_view, 4> kStrongWithViper{kStrongUnitClasses[0], kStrongUnitClasses[1],
                                                           kStrongUnitClasses[2], kStrongUnitClasses[3]};
constexpr std::array<std::string_view, 4> kStrongWithYeti{kStrongUnitClasses[0], kStrongUnitClasses[1],
                                                          kStrongUnitClasses[2], kStrongUnitClasses[4]};

struct MapTypeInfo {
    bool snow;
    bool clouds;
    std::string_view music;
    std::span<const std::string_view> armies;
    // When set, ChooseArmy redraws until the army changes, so such a map needs at least two
    // different armies or the redraw never ends.
    bool armyNeverRepeats;
    std::span<const std::string_view> strong;  // drawn with equal odds
};

constexpr std::array<MapTypeInfo, 5> kMapTypes{{
    {false, true, "Default", kMixedArmies, false, kStrongWithViper},       // 0
    {true, true, "Default", kSnowArmies, true, kStrongWithYeti},           // 1, the snow map
    {false, true, "Default", kMixedArmies, false, kStrongWithViper},       // 2
    {false, false, "Default", kDarkArmies, false, kStrongWithViper},       // 3
    {false, false, "Arena", kMixedArmies, false, kStrongUnitClasses},      // 4, the Arena
}};

// A map type outside the table gets row 0, so callers can index the armies and strong units
// without a check of their own.
const MapTypeInfo& MapInfo(int map_type) {
    const bool known = map_type >= 0 && map_type < static_cast<int>(kMapTypes.size());
    return kMapTypes[known ? static_cast<size_t>(map_type) : 0];
}

// ---- Classic streams ----

constexpr float kAlways = std::numeric_limits<float>::lowest();

// One stream's rule in one phase: it sends when the battle clock is past `after` and a draw in
// [0, sides) falls in [hitFrom, hitTo) (no draw when sides is 0: it always sends); its next wait
// is a float in [waitMin, waitMax].
struct StreamRule {
    // The comparison is strict: with 20, a step at exactly 20 seconds sends nothing and makes no
    // draw.
    float after;
    int sides;
    int hitFrom;
    int hitTo;
    float waitMin;
    float waitMax;
};

struct Phase {
    // PhaseAt takes the first row that fits, so rows must stand in rising order: 80 seconds is
    // still the first phase, anything just above it the second.
    float upTo;  // the phase holds while the battle clock is at most this
    StreamRule regular, strong, bonus;
};

// Odds by phase: "Strong" sends on 1 draw in 8, then 1 in 6, then 1 in 4; "Bonus" on 1 in 4, then
// 1 in 2, then 2 in 3, since its last range [0, 2) holds two of three draws.
constexpr std::array<Phase, 3> kPhases{{
    {80, {kAlways, 0, 0, 0, 3.5f, 4.1f}, {20, 8, 7, 8, 3.5f, 4.1f}, {10, 4, 3, 4, 3.5f, 4.0f}},
    {180, {kAlways, 0, 0, 0, 2.9f, 3.7f}, {kAlways, 6, 5, 6, 3.2f, 3.7f}, {kAlways, 2, 1, 2, 2.9f, 3.5f}},
    {std::numeric_limits<float>::infinity(), {kAlways, 0, 0, 0, 2.5f, 3.4f}, {kAlways, 4, 3, 4, 2.6f, 3.4f},
     {kAlways, 3, 0, 2, 2.6f, 3.2f}},
}};

// The three spawn kinds. A "Regular" step draws its wait before it sends; the others decide and
// send first. In the Arena, "Strong" and "Bonus" send with a chance the difficulty steps raise.
struct StreamKind {
    std::string_view name;
    StreamRule Phase::*rule;
    bool waitFirst;
    // A pointer to the member, not a copied number, so each step reads the chance as the
    // difficulty steps have left it.
    int ClassicGenerator::*arenaChance;  // null: always sends
};

constexpr std::array<StreamKind, 3> kStreamKinds{{
    {"Regular", &Phase::regular, true, nullptr},
    {"Strong", &Phase::strong, false, &ClassicGenerator::strong_unit_chance},
    {"Bonus", &Phase::bonus, false, &ClassicGenerator::bonus_unit_chance},
}};

const StreamKind* FindKind(std::string_view unit_type) {
    for (const StreamKind& k : kStreamKinds)
        if (k.name == unit_type) return &k;
    return nullptr;
}

const Phase& PhaseAt(float t) {
    for (const Phase& p : kPhases)
        if (t <= p.upTo) return p;
    return kPhases.back();  // a NaN clock
}

// The negated test also turns away a NaN clock, so even a stream that otherwise always sends stays
// quiet then.
bool Sends(const StreamRule& rule, float t) {
    if (!(t > rule.after)) return false;
    if (rule.sides == 0) return true;
    const int draw = engine::Random::Range(0, rule.sides);
    return draw >= rule.hitFrom && draw < rule.hitTo;
}

// ---- Difficulty steps ----

constexpr float kClassicFirstWait = 3;
constexpr float kArmyPeriod = 30;
constexpr int kStepEvery = 20;      // seconds of the generator's clock
// Longer than the one second in which a step can fire, so a step fires once per window, and
// shorter than the 20 seconds between windows, so the next one is not missed.
constexpr float kStepCooldown = 18;
constexpr float kDelayStep = 0.2f;
constexpr float kFinalMinDelay = 2.0f;

// Two decimals, halves to even, on the value widened to double: keeps the delays on the decimal
// grid so that the subtractions of 0.2 end on exactly 2.0.
float RoundToCents(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// A lane point that is missing gives the origin, so the enemy is still sent.
engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* o = point.get();
    return o ? o->transform().position().xy() : engine::Vec2{};
}

}  // namespace

void ClassicGenerator::Awake() {
    if (engine::GameObject* second = transform().GetChild(1))
        units_spawner = second->GetComponent<DefaultEnemySpawnManager>();
    game_controller = gameObject().GetComponent<DefaultGameController>();
}

void ClassicGenerator::Start() {
    MapSettings();
    // A new player's first battle: the map shows at once, the enemies wait for the first summon.
    if (const DefaultGameController* c = game_controller.get(); c && c->holdUntilFirstSummon) {
        StartRoutine(StartWhenReleased());
        return;
    }
    StartStreams();
}

engine::Routine ClassicGenerator::StartWhenReleased() {
    // A controller that has gone also ends the wait; otherwise the streams would never start.
    co_await engine::WaitUntil([this] {
        const DefaultGameController* c = game_controller.get();
        return !c || !c->holdUntilFirstSummon;
    });
    StartStreams();
}

void ClassicGenerator::StartStreams() {
    if (map_type == kArenaMapType) {
        // All three Arena streams take their first step after one common wait.
        spawn_time = SpawnTime();
        for (const StreamKind& k : kStreamKinds) StartRoutine(ArenaTimer(std::string(k.name), spawn_time));
    } else {
        for (const StreamKind& k : kStreamKinds) StartRoutine(SpawnCD(std::string(k.name), kClassicFirstWait));
    }
    // Can start last: this routine chooses an army at once, while every stream waits before its
    // first step.
    StartRoutine(ChangeArmyType(kArmyPeriod));
}

void ClassicGenerator::Update() {
    // The generator's clock stands still during the hold, so the difficulty steps do not run ahead
    // of the streams.
    if (const DefaultGameController* c = game_controller.get(); c && c->holdUntilFirstSummon) return;
    current_round_time += engine::Time::deltaTime();
    CalcSpawnDelay();
}

void ClassicGenerator::MapSettings() {
    const auto show = [](const engine::Ref<engine::GameObject>& o, bool active) {
        if (engine::GameObject* g = o.get()) g->SetActive(active);
    };
    // Only the Arena's background is switched off here; those of types 0 to 3 keep the state the
    // scene gave them until one is chosen.
    if (backgrounds.size() > static_cast<size_t>(kArenaMapType)) show(backgrounds[kArenaMapType], false);

    // The upper bound is excluded, so this gives 0 to 3; Arena mode then replaces the result.
    map_type = engine::Random::Range(0, kArenaMapType);
    if (GlobalData::GetInt("GameMode") == 1) map_type = kArenaMapType;
    const MapTypeInfo& map = MapInfo(map_type);

    if (backgrounds.size() > static_cast<size_t>(map_type)) show(backgrounds[static_cast<size_t>(map_type)], true);
    if (DefaultEnemySpawnManager* spawner = units_spawner.get()) {
        EnemyUnitsSelector* selector = spawner->units_selector.get();
        // Covers a spawner that has not yet taken its selector; without the map type, bonus
        // enemies would come from the list of map type 0.
        if (!selector) selector = spawner->gameObject().GetComponent<EnemyUnitsSelector>();
        if (selector) selector->MapType = map_type;
    }
    if (GlobalData::GetInt("Music") != 0)
        if (MusicManager* music = music_manager.get()) music->PlayMusic(map.music);
    if (map.snow) show(snow_obj, true);
    if (map.clouds) {
        show(clouds_obj, true);
        const AudioManager* sound = AudioManager::instance.get();
        if (sound && sound->isOn)
            if (engine::GameObject* clouds = clouds_obj.get())
                if (auto* wind = clouds->GetComponent<engine::AudioSource>()) wind->Play();
    }
}

void ClassicGenerator::ChooseArmy() {
    const MapTypeInfo& map = MapInfo(map_type);
    const int count = static_cast<int>(map.armies.size());
    std::string_view chosen = map.armies[static_cast<size_t>(engine::Random::Range(0, count))];
    // On the first choice there is no previous army and nothing is redrawn. After that, on the
    // snow map, the other two armies are equally likely.
    if (map.armyNeverRepeats && army_type)
        while (chosen == *army_type) chosen = map.armies[static_cast<size_t>(engine::Random::Range(0, count))];
    army_type = std::string(chosen);
}

engine::Routine ClassicGenerator::ChangeArmyType(float time) {
    // Each round chooses at once and then waits, as a fresh ChangeArmyType(time) would.
    for (;;) {
        ChooseArmy();
        co_await engine::WaitSeconds(time);
    }
}

// The kind is taken by value so that the routine owns its text across every wait.
engine::Routine ClassicGenerator::SpawnCD(std::string unit_type, float time) {
    // Every step schedules the next; a loop does that without a new routine per step.
    for (;;) {
        co_await engine::WaitSeconds(time);
        // Looked up again after each wait, as the controller may have gone meanwhile; the
        // generator's own clock then stands in.
        const DefaultGameController* controller = game_controller.get();
        const std::optional<float> next =
            ClassicStep(unit_type, controller ? controller->CurrentRoundTime : current_round_time);
        if (!next) co_return;
        time = *next;
    }
}

// For example, "Bonus" at 90 seconds falls in the second phase: it sends if a draw from 0 and 1
// gives 1, and its next wait is 2.9 to 3.5 seconds. Moving the wait draw to the other side of the
// send changes the order in which random numbers are used.
std::optional<float> ClassicGenerator::ClassicStep(std::string_view unit_type, float t) {
    const StreamKind* kind = FindKind(unit_type);
    if (!kind) return std::nullopt;
    const StreamRule& rule = PhaseAt(t).*(kind->rule);
    if (kind->waitFirst) spawn_time = engine::Random::Range(rule.waitMin, rule.waitMax);
    if (Sends(rule, t)) SpawnUnit(unit_type);
    if (!kind->waitFirst) spawn_time = engine::Random::Range(rule.waitMin, rule.waitMax);
    return spawn_time;
}

engine::Routine ClassicGenerator::ArenaTimer(std::string unit_type, float time) {
    for (;;) {
        co_await engine::WaitSeconds(time);
        ArenaSpawner(unit_type);
        // spawn_time is shared by all three streams. It is read right after this stream's own
        // step, with no wait between, so another stream cannot have replaced it.
        time = spawn_time;
    }
}

void ClassicGenerator::ArenaSpawner(std::string_view unit_type) {
    const StreamKind* kind = FindKind(unit_type);
    if (!kind) return;  // no draw and no enemy; the stream goes on with the last wait
    spawn_time = SpawnTime();
    // The draw is 0 to 98, so a chance of 5 sends on 0 to 4. "Regular" has no chance field and
    // makes no draw.
    if (!kind->arenaChance || RandomChance() < this->*(kind->arenaChance)) SpawnUnit(unit_type);
}

// The unit is drawn before the lane, and both are drawn even without a spawner, so the sequence of
// random numbers does not depend on it.
void ClassicGenerator::SpawnUnit(std::string_view unit_type) {
    DefaultEnemySpawnManager* spawner = units_spawner.get();
    if (unit_type == "Regular") {
        const std::string name = GetRandomRegularUnit();
        const engine::Vec2 point = ChooseLane();
        if (spawner) spawner->SpawnRegularUnit(name, point);
    } else if (unit_type == "Strong") {
        const std::string name = GetRandomStrongUnit();
        const engine::Vec2 point = ChooseLane();
        if (spawner) spawner->SpawnStrongUnit(name, point);
    } else if (unit_type == "Bonus") {
        const engine::Vec2 point = ChooseLane();
        if (spawner) spawner->SpawnBonusUnit(point);
    }
}

std::string ClassicGenerator::GetRandomRegularUnit() {
    // Draws 0 to 24 give the ranged unit and 25 to 98 the melee one.
    const bool ranged = engine::Random::Range(0, 99) <= 24;
    for (const ArmyRoster& roster : kArmyRosters)
        if (army_type && roster.army == *army_type) return std::string(ranged ? roster.ranged : roster.melee);
    // Reached when no army has been chosen yet or the army has no roster row; the empty name is
    // passed on to the spawner.
    return {};
}

std::string ClassicGenerator::GetRandomStrongUnit() {
    const std::span<const std::string_view> strong = MapInfo(map_type).strong;
    return std::string(strong[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(strong.size())))]);
}

// The top lane takes 34 of 99 draws. Only the remaining 65 lead to a second draw, 50 to 49 between
// middle and bottom, so the lanes get about 34, 33 and 32 percent.
engine::Vec2 ClassicGenerator::ChooseLane() {
    if (engine::Random::Range(0, 99) <= 33) return PointOf(top_lane);
    return engine::Random::Range(0, 99) <= 49 ? PointOf(middle_lane) : PointOf(bottom_lane);
}

// The clock is cut to whole seconds, so a step can fire from 0 to just under 1, from 20 to just
// under 21 and so on; the first comes as soon as the clock runs. It runs on Classic maps too,
// where no stream reads the results.
void ClassicGenerator::CalcSpawnDelay() {
    if (delayCD || static_cast<long long>(current_round_time) % kStepEvery != 0) return;
    // Subtracting 0.2 leaves small float errors. Without rounding, a gap of exactly 0.5 could pass
    // as larger in the test below and lower the wrong bound.
    min_delay = RoundToCents(min_delay);
    max_delay = RoundToCents(max_delay);
    delayCD = true;
    CalcDifficulty();
    // From 3.6 and 4.5 the upper bound falls to 4.3 and 4.1; the gap is then 0.5, so the lower
    // bound drops to 3.4, and from there the two take turns. The 17th step ends at 2.0 and 2.7,
    // about 320 seconds in if no window is missed.
    if (max_delay > 2.3f && min_delay + 0.5f < max_delay) {
        max_delay -= kDelayStep;
    } else if (min_delay > 1.8f) {
        min_delay -= kDelayStep;
    }
    // The steps end for good once the shortest wait reaches 2 seconds.
    if (min_delay == kFinalMinDelay) return;
    StartRoutine(DelayCD(kStepCooldown));
}

// The tests come before the additions, so the ceilings are 35 and 66. From 5 and 10, the 17 steps
// of CalcSpawnDelay reach only 22 and 44.
void ClassicGenerator::CalcDifficulty() {
    if (strong_unit_chance <= 34) strong_unit_chance += 1;
    if (bonus_unit_chance <= 64) bonus_unit_chance += 2;
}

// The only place that clears delayCD. CalcSpawnDelay does not start it after the final step, and
// that is what ends the steps.
engine::Routine ClassicGenerator::DelayCD(float time) {
    co_await engine::WaitSeconds(time);
    delayCD = false;
}

float ClassicGenerator::SpawnTime() { return engine::Random::Range(min_delay, max_delay); }

int ClassicGenerator::RandomChance() { return engine::Random::Range(0, 99); }

}  // namespace game
