#pragma once
// A simulated career: one profile played battle after battle the way a sensible player plays,
// through the real screens. Before each battle the player opens the guild from the menu, buys
// the cheapest locked kind its gold pays for (again while the gold lasts), spends its gems on
// the upgrades that add the most strength per gem among the kinds it will field, goes back to
// the menu, opens the inventory, fills the six slots with its best kinds (the card's price
// times the level's factor, the dearest first on a tie), steps the level to the highest
// unlocked one (after two defeats in a row one below it, and one more per further defeat, at
// most three) and taps "Play"; the bot fights; the end screen's "Menu" leads back. Every
// change to the profile is a tap on a button the player has.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/sim_options.h"

namespace game::sim {

struct CareerBattle {
    int number = 0;  // 1 for the career's first battle
    int level = 0;   // the Classic level fought
    bool won = false;
    bool finished = true;  // false: cut off at the time limit (counted as lost)
    double battle_time_s = 0;
    int gold = 0;  // balances after the battle
    int gems = 0;
    int gold_earned = 0;
    int gems_earned = 0;
    int max_level = 0;  // the highest unlocked level after the battle
    // What the player bought in the guild before this battle: new kinds, and upgrades as the
    // kind with its new level.
    std::vector<std::string> bought;
    std::vector<std::pair<std::string, int>> upgraded;
    std::vector<std::string> slots;  // the army fielded, slot order
};

struct CareerResult {
    uint64_t seed = 0;
    std::vector<CareerBattle> battles;
    int kinds_for_sale = 0;  // the kinds the guild sells for gold
    std::string error;       // a screen that did not come up or a button that did not answer
};

struct CareerSummary {
    uint64_t seed = 0;
    int battles = 0;
    int wins = 0;
    std::vector<std::pair<int, int>> level_after;  // (battle count, highest unlocked level then)
    int longest_losing_streak = 0;
    int longest_losing_streak_first_100 = 0;
    int gold_earned = 0;
    int gems_earned = 0;
    int kinds_bought = 0;
    // The most battles between two new kinds (from the first battle), while the guild still had
    // one to sell; 0 when nothing was bought.
    int longest_wait_for_a_kind = 0;
    bool bought_out = false;  // every kind the guild sells is owned
};

// Plays `battles` battles from the profile in options.data_dir (or a fresh in-memory one), the
// battles' random source seeded from `seed` and the battle's number.
CareerResult RunCareer(const SimOptions& options, uint64_t seed, int battles);

CareerSummary SummariseCareer(const CareerResult& career);

// Lines for people and for scripts (one JSON object per line, no newline).
std::string CareerBattleText(const CareerResult& career, const CareerBattle& battle);
std::string CareerBattleJson(const CareerResult& career, const CareerBattle& battle);
std::string CareerSummaryText(const CareerSummary& summary);
std::string CareerSummaryJson(const CareerSummary& summary);
// Over several careers: the median of each figure.
std::string CareersMedianText(const std::vector<CareerSummary>& summaries);
std::string CareersMedianJson(const std::vector<CareerSummary>& summaries);

// The whole career as one JSON text and back, for careers played in child processes.
std::string CareerToJson(const CareerResult& career);
std::optional<CareerResult> CareerFromJson(const std::string& text);

// Draws the highest unlocked level (blue, left scale) and the win rate of the last ten battles
// (orange, right scale 0 to 100 %) against the battle number, one line of each per career, on a
// grid of 25 battles by 10 levels (and 25 %). Returns whether the file was written.
bool WriteCareerPlot(const std::vector<CareerResult>& careers, const std::filesystem::path& path);

}  // namespace game::sim
