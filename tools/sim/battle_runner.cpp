#include "tools/sim/battle_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/scenes/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/data/first_launch.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/menus/scenes_manager.h"
#include "tools/sim/battle_bot.h"
#include "tools/sim/sim_store.h"

namespace game::sim {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSlotCount = 6;

// The ledger keys the end-of-battle save adds the battle's counters to.
struct Earned {
    int32_t gold, gems, killed, summoned;
};
Earned ReadSavedTotals() {
    return {GlobalData::GetInt("StatsGoldEarned"), GlobalData::GetInt("StatsGemsCollected"),
            GlobalData::GetInt("StatsKilled"), GlobalData::GetInt("StatsUnitsSummoned")};
}

std::string SlotKey(int index) { return "Slot" + std::to_string(index + 1); }

// A fresh store is a new player's plus the asked army and levels; a profile keeps everything
// the command line does not name.
void PrepareStore(const SimOptions& o) {
    if (NeedsFirstLaunch()) FirstLaunch();
    const bool fresh = !o.data_dir;
    if (fresh || o.mode) GlobalData::SetInt("GameMode", o.modeOr() == SimMode::Arena ? 1 : 0);
    if (fresh || o.level) {
        GlobalData::SetInt("CurrentLevel", o.levelOr());
        GlobalData::SetInt("MaxLevel", o.levelOr());
    }
    if (fresh || o.player_level) GlobalData::SetInt("PlayerLvl", o.playerLevelOr());
    // The battle's speed button takes it up from the store, as it does in the game.
    if (fresh || o.speed) GlobalData::SetInt("BattleSpeed", o.speedOr());
    if (fresh || o.slots) {
        const std::vector<std::string> slots = o.slotsOr();
        for (int i = 0; i < kSlotCount; ++i)
            GlobalData::SetString(SlotKey(i), i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : "");
    }
    if (fresh || o.unit_level)
        for (int i = 0; i < kSlotCount; ++i)
            if (const std::string kind = GlobalData::GetString(SlotKey(i)); !kind.empty())
                GlobalData::SetInt(kind, o.unitLevelOr());
}

// Rounded to `decimals` places so the lines print short, exact-looking numbers.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

BattleResult RunBattle(const SimOptions& options, uint64_t seed, const FrameObserver& observer,
                       engine::PrefsStore* profile) {
    const auto wall_start = std::chrono::steady_clock::now();
    BattleResult result;
    result.seed = seed;

    GlobalStats::ClearStatistics();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine::PrefsStore own = profile ? engine::PrefsStore::InMemory() : OpenSimStore(options);
    engine::PrefsStore& store = profile ? *profile : own;
    {
        engine::HeadlessPlatform platform;
        engine::Engine eng(platform, &store);
        PrepareStore(options);
        result.mode = GlobalData::GetInt("GameMode") == 1 ? SimMode::Arena : SimMode::Classic;
        result.level = GlobalData::GetInt("CurrentLevel");
        const Earned before = ReadSavedTotals();

        content::RegisterScenes(eng.scenes());
        engine::Random::Seed(seed);
        eng.scenes().LoadSceneNow(kBattleScene);

        BattleBot bot(options.bot);
        // Guards against a battle whose clock stands still (a time scale stuck at 0): the limit
        // is in game time, and this many frames is far more than that time can take.
        const uint64_t frame_limit = static_cast<uint64_t>(std::ceil(options.max_time / kFrameSeconds)) * 4 + 600;
        // The bot acts before every engine frame, and the end is looked for after every one,
        // whatever the speed: at speed 2 a displayed frame is two engine frames, and the battle
        // is the same engine frame by engine frame.
        bool ran = false;    // an engine frame ran since the last look
        bool ended = false;  // a base fell, or the time ran out
        const auto look = [&] {
            if (!ran || ended) return;
            ran = false;
            ++result.frames;
            if (observer) observer(engine::Time::time(), result.frames);
            const DefaultGameController* c = DefaultGameController::default_controller.get();
            if ((c && c->isGameFinished) || engine::Time::time() >= options.max_time || result.frames >= frame_limit) {
                ended = true;
                result.game_seconds = engine::Time::time();
                // No frame runs after the end, not even the rest of a displayed frame: a battle
                // cut off by the time limit would go on counting.
                eng.Quit();
            }
        };
        eng.SetBeforeFrame([&] {
            look();
            if (!ended) bot.Act(eng);
            ran = true;
        });
        while (!ended) {
            eng.Tick(kFrameSeconds);
            ++result.displayed_frames;
            look();
        }
        eng.SetBeforeFrame({});
        const DefaultGameController* controller = DefaultGameController::default_controller.get();

        result.bot_summons = bot.summons();
        result.bot_boosts = bot.boosts();
        result.bot_taps = bot.taps();
        if (controller) {
            result.finished = controller->isGameFinished;
            result.won = result.finished && controller->AllyHealth > 0;
            result.battle_time_s = controller->CurrentRoundTime;
            result.ally_health = controller->AllyHealth;
            result.enemy_health = controller->enemy_health;
        }
        if (const ArenaManager* arena = ArenaManager::instance.get(); arena && arena->isArenaOn)
            result.waves = arena->wave_num;
        // The end of a battle moves the ledger into the store and clears it; a battle cut off by
        // the time limit still holds it.
        const Earned after = ReadSavedTotals();
        if (result.finished) {
            result.gold_earned = after.gold - before.gold;
            result.gems_earned = after.gems - before.gems;
            result.enemies_killed = after.killed - before.killed;
            result.units_summoned = after.summoned - before.summoned;
        } else {
            result.gold_earned = GlobalStats::GoldEarned();
            result.gems_earned = GlobalStats::GemsEarned();
            result.enemies_killed = GlobalStats::EnemiesKilled();
            result.units_summoned = GlobalStats::UnitsSummoned();
        }
    }
    GlobalStats::ClearStatistics();
    result.log_lines = engine::Log::lines();
    engine::Log::Clear();
    result.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    return result;
}

RunSummary Summarise(const std::vector<BattleResult>& results, double wall_seconds) {
    RunSummary s;
    s.battles = static_cast<int>(results.size());
    std::vector<double> times;
    double game_seconds = 0;
    for (const BattleResult& r : results) {
        if (r.won) ++s.wins;
        times.push_back(r.battle_time_s);
        game_seconds += r.game_seconds;
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const size_t mid = times.size() / 2;
        s.median_battle_time_s = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
        s.win_rate = static_cast<double>(s.wins) / static_cast<double>(s.battles);
    }
    s.sim_speed = wall_seconds > 0 ? game_seconds / wall_seconds : 0;
    return s;
}

std::string BattleJson(const BattleResult& r) {
    nlohmann::ordered_json j;
    j["seed"] = r.seed;
    j["mode"] = ModeName(r.mode);
    j["level"] = r.level;
    j["won"] = r.won;
    j["battle_time_s"] = Rounded(r.battle_time_s, 3);
    j["enemies_killed"] = r.enemies_killed;
    j["units_summoned"] = r.units_summoned;
    j["gold_earned"] = r.gold_earned;
    j["gems_earned"] = r.gems_earned;
    j["ally_health"] = r.ally_health;
    j["enemy_health"] = r.enemy_health;
    j["waves"] = r.waves;
    j["frames"] = r.frames;
    j["wall_ms"] = Rounded(r.wall_ms, 1);
    return j.dump();
}

std::string SummaryJson(const RunSummary& s) {
    nlohmann::ordered_json j;
    j["battles"] = s.battles;
    j["wins"] = s.wins;
    j["win_rate"] = Rounded(s.win_rate, 4);
    j["median_battle_time_s"] = Rounded(s.median_battle_time_s, 3);
    j["sim_speed"] = Rounded(s.sim_speed, 1);
    return j.dump();
}

std::string BattleText(const BattleResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "seed %llu: %s level %d %s after %.1f s (ally %d, enemy %d, waves %d), killed %d, summoned %d, "
                  "gold %d, gems %d, %llu frames in %.0f ms",
                  static_cast<unsigned long long>(r.seed), std::string(ModeName(r.mode)).c_str(), r.level,
                  r.won ? "won" : (r.finished ? "lost" : "cut off"), r.battle_time_s, r.ally_health, r.enemy_health,
                  r.waves, r.enemies_killed, r.units_summoned, r.gold_earned, r.gems_earned,
                  static_cast<unsigned long long>(r.frames), r.wall_ms);
    return line;
}

std::string SummaryText(const RunSummary& s) {
    char line[192];
    std::snprintf(line, sizeof line, "%d battles, %d won (%.1f %%), median battle %.1f s, %.0f game seconds per second",
                  s.battles, s.wins, 100 * s.win_rate, s.median_battle_time_s, s.sim_speed);
    return line;
}

}  // namespace game::sim
