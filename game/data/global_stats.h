#pragma once
// The statistics ledger: what the current battle has earned, gathered in memory and moved into
// the preferences store in one step when the battle ends or is left for the menu. Amounts from
// outside a battle (store purchases) go to the store at once through the "instant" operations.
#include <cstdint>
#include <string_view>

namespace game {

class GlobalStats {
public:
    GlobalStats() = delete;

    // Per-battle counters; process-wide, not stored, zeroed only by ClearStatistics.
    static int32_t GoldEarned() { return gold_earned_; }
    static void SetGoldEarned(int32_t value) { gold_earned_ = value; }
    static int32_t GemsEarned() { return gems_earned_; }
    static void SetGemsEarned(int32_t value) { gems_earned_ = value; }
    static int32_t EnemiesKilled() { return enemies_killed_; }
    static void SetEnemiesKilled(int32_t value) { enemies_killed_ = value; }
    static int32_t UnitsSummoned() { return units_summoned_; }
    static void SetUnitsSummoned(int32_t value) { units_summoned_ = value; }

    // The counter additions clamp at the int32 limits rather than overflow.
    static void AddGold(int32_t amount);
    static void AddGems(int32_t amount);
    // "Enemies Killed" and "Units Summoned" count one; any other code, compared exactly, is ignored.
    static void AddToStats(std::string_view code);

    // Adds the counters to the balances and lifetime statistics, saves the player's level and
    // experience, then clears the counters. Safe to call again: the second call adds nothing.
    static void SaveStatistics();
    static void ClearStatistics();

    // A bought amount: onto the balance, then onto its lifetime statistic. Counters untouched.
    static void AddInstantGold(int32_t value);
    static void AddInstantGems(int32_t value);
    // Read-add-write of `value` onto `key`: it adds, it does not replace.
    static void SetStats(std::string_view key, int32_t value);

private:
    static inline int32_t gold_earned_ = 0;
    static inline int32_t gems_earned_ = 0;
    static inline int32_t enemies_killed_ = 0;
    static inline int32_t units_summoned_ = 0;
};

}  // namespace game
