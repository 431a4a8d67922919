#pragma once
// One headless battle from start to end: a fresh engine and store, the seed, the battle scene
// loaded straight away, then fixed frames of 1/60 s with the bot acting between them until a
// base falls or the game-time limit is reached. Nothing survives from one battle to the next, so
// a battle's result depends on its options and seed alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tools/sim/sim_options.h"

namespace game::sim {

struct BattleResult {
    uint64_t seed = 0;
    SimMode mode = SimMode::Classic;
    int level = 0;
    bool finished = false;  // a base fell before the time limit
    bool won = false;
    double battle_time_s = 0;  // the battle clock, game seconds
    int enemies_killed = 0;
    int units_summoned = 0;
    int gold_earned = 0;
    int gems_earned = 0;
    int ally_health = 0;
    int enemy_health = 0;
    int waves = 0;  // Arena waves reached; 0 in Classic
    uint64_t frames = 0;            // engine frames
    uint64_t displayed_frames = 0;  // fewer at a battle speed above 1
    double game_seconds = 0;  // scaled engine time, slow motion included
    double wall_ms = 0;
    // What the bot did: clicks that summoned, boosts, taps on units.
    int bot_summons = 0;
    int bot_boosts = 0;
    int bot_taps = 0;
    std::vector<std::string> log_lines;  // the game's debug log during the battle
};

struct RunSummary {
    int battles = 0;
    int wins = 0;
    double win_rate = 0;
    double median_battle_time_s = 0;
    double sim_speed = 0;  // game seconds per wall second
};

// Called after every frame with the battle's game time; for soak runs that watch memory.
using FrameObserver = std::function<void(double game_seconds, uint64_t frames)>;

// The definitions must be loaded (UnitDataRegistry::Shipped()) before the first battle. With
// `profile`, the battle plays on that store (the simulator opens the --data-dir profile once for
// the whole run, so it is the profile's one writer throughout); without, on the --data-dir
// profile opened for this battle alone, or on a fresh in-memory store.
BattleResult RunBattle(const SimOptions& options, uint64_t seed, const FrameObserver& observer = {},
                       engine::PrefsStore* profile = nullptr);

RunSummary Summarise(const std::vector<BattleResult>& results, double wall_seconds);

// The output lines, one JSON object each, without a newline.
std::string BattleJson(const BattleResult& result);
std::string SummaryJson(const RunSummary& summary);
// The same for people.
std::string BattleText(const BattleResult& result);
std::string SummaryText(const RunSummary& summary);

}  // namespace game::sim
