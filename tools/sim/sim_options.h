#pragma once
// The simulator's command line. Every option is checked before a battle runs: a mistake names
// the option it was found in, so a balance script that passes "--level 0" stops at once instead
// of measuring something nobody asked for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::sim {

enum class SimMode : uint8_t { Classic, Arena };
enum class BotKind : uint8_t { Human, Greedy, Idle };

struct SimOptions {
    // Without --data-dir the battles run on a fresh in-memory store set up from these; with it
    // they run on that profile and only the options given on the command line replace its keys.
    std::optional<SimMode> mode;                   // --mode classic|arena
    std::optional<int> level;                      // --level N: "CurrentLevel" and "MaxLevel"
    std::optional<std::vector<std::string>> slots; // --slots A,B,...: "Slot1".. in order
    std::optional<int> unit_level;                 // --unit-level N: the level of every slot's kind
    std::optional<int> player_level;               // --player-level N: "PlayerLvl"
    std::optional<std::filesystem::path> data_dir; // --data-dir DIR
    uint64_t seed = 1;                             // --seed N: the first battle's seed
    int battles = 1;                               // --battles K: seeds N .. N+K-1
    double max_time = 1800;                        // --max-time S: game seconds per battle
    BotKind bot = BotKind::Human;                  // --bot human|greedy|idle
    std::optional<int> speed;                      // --speed 1|2: the battle speed button's choice
    // --chaos S: instead of battles, S game seconds of random taps, drags and multi-finger
    // touches over every screen (see tools/sim/input_chaos_run.h); takes only --seed and --data-dir.
    std::optional<double> chaos;
    // --career N: instead of separate battles, N battles of one profile played through the menu,
    // guild and inventory screens (see tools/sim/career.h).
    std::optional<int> career;
    int careers = 1;                               // --careers M: careers with seeds S .. S+M-1
    std::optional<std::filesystem::path> plot;     // --plot FILE.png: the careers' level and win rate
    int jobs = 1;                                  // --jobs K: battles or careers run K at a time
    bool json = false;                             // --json
    bool help = false;                             // --help

    // The values a fresh store gets when an option is not given.
    SimMode modeOr() const { return mode.value_or(SimMode::Classic); }
    int levelOr() const { return level.value_or(1); }
    int unitLevelOr() const { return unit_level.value_or(1); }
    int playerLevelOr() const { return player_level.value_or(1); }
    int speedOr() const { return speed.value_or(1); }
    std::vector<std::string> slotsOr() const { return slots.value_or(std::vector<std::string>{"Warrior"}); }
};

struct SimOptionsResult {
    SimOptions options;
    std::string error;     // empty when every option was read; otherwise names the option
};

// Reads argv[1..argc-1]. Never throws.
SimOptionsResult ParseSimOptions(int argc, const char* const* argv);
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);

// The one-line synopsis printed with every error and at the top of --help.
std::string_view SimUsage();
// The full --help text.
std::string SimHelp();

// Names used in the JSON lines and the help text.
std::string_view ModeName(SimMode mode);

}  // namespace game::sim
