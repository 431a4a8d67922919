#pragma once
// A whole input chaos run: for each starting profile a file-backed store in its own folder, a
// fresh headless engine with every scene registered, and InputChaos tapping at it frame after
// frame for that profile's share of the time. After every frame the balances are read; at the
// end the store is written, reopened from its file and must load without being moved aside.
//
// Balances: gold and gems in the store, the battle's gold and gem counters in the ledger, and
// the battle's mana. None may go below zero through the interface; a profile that starts below
// zero (a hand-edited file) may never go lower than it started.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/sim/input_chaos.h"

namespace game::sim {

// A starting store: a returning player's (the first launch already written) with values on top,
// or, with `first_launch` false, an empty store the first screen fills as on a first start.
// Where `store_sells`, the donation screen talks to a phone's store that answers at random (see
// ChaosPurchaseService); elsewhere to the desktop's, which sells nothing.
struct ChaosProfile {
    struct Value {
        const char* key;
        int32_t value;
    };
    const char* name;
    bool first_launch;
    bool store_sells;
    engine::Vec2 screen;  // the device's screen in pixels: phones come in every shape
    std::vector<Value> values;
};
// A new player, a rich one (purchases go through), a broke one (every purchase is refused), one
// whose file was edited below zero and one at the int32 limit (earnings must not wrap around).
const std::vector<ChaosProfile>& ChaosProfiles();

struct ChaosRunOptions {
    double seconds = 1200;  // frames of 1/60 s in all, split evenly between the profiles
    uint64_t seed = 1;
    // Plays only on the store in this folder (left there afterwards). Without it every profile
    // gets a fresh temporary folder, removed at the end.
    std::optional<std::filesystem::path> data_dir;
    std::vector<std::string> profiles;  // names from ChaosProfiles(); empty: all of them
    InputChaosSettings settings;
};

struct ChaosReport {
    uint64_t frames = 0;
    double seconds = 0;
    InputChaos::Counts counts;                   // summed over the profiles
    std::map<std::string, double> scene_seconds; // seconds per screen, summed over the profiles
    int profiles = 0;
    int battles_ended = 0;  // won or lost, however the battle was reached
    // The lowest values seen after any frame (the mana only while a battle runs).
    int32_t min_gold = INT32_MAX;
    int32_t min_gems = INT32_MAX;
    int32_t min_ledger_gold = INT32_MAX;
    int32_t min_ledger_gems = INT32_MAX;
    float min_mana = 0;
    // What the interface took from the store's balances (purchases, upgrades), frame by frame.
    int64_t gold_spent = 0;
    int64_t gems_spent = 0;
    int purchases_completed = 0;
    int purchases_failed = 0;
    bool saw_mana = false;
    size_t log_lines = 0;  // the game's debug log lines during the run
    std::string first_log_line;
    // Every broken rule, one line each (the first few of each kind per profile).
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
};

ChaosReport RunInputChaos(const ChaosRunOptions& options);

// One line: gestures, screens visited, frames, lowest balances, verdict.
std::string ChaosSummaryText(const ChaosReport& report);

}  // namespace game::sim
