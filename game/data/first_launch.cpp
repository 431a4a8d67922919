#include "game/data/first_launch.h"

#include <array>
#include <string_view>
#include <variant>

#include "game/data/global_data.h"

namespace game {

namespace {

struct StartingValue {
    std::string_view key;
    std::variant<int, std::string_view> value;
};

// Written in this order, the starting profile key by key.
constexpr std::array<StartingValue, 12> kStartingValues{{
    {"FirstLaunch", 1},
    {"PlayerLvl", 1},
    {"Language", std::string_view("en")},
    {"CurrentLevel", 1},
    {"MaxLevel", 1},
    {"Sound", 1},
    {"Music", 1},
    {"Undead", 1},
    {"Spiderling", 1},
    {"Turret", 1},
    {"Warrior", 1},
    {"Slot1", std::string_view("Warrior")},
}};

}  // namespace

bool NeedsFirstLaunch() { return GlobalData::GetInt("FirstLaunch") == 0; }

void FirstLaunch() {
    for (const StartingValue& start : kStartingValues) {
        if (const auto* number = std::get_if<int>(&start.value)) {
            GlobalData::SetInt(start.key, *number);
        } else {
            GlobalData::SetString(start.key, std::get<std::string_view>(start.value));
        }
    }
    // Added, not set: the Warrior is the first unlocked kind, counted like every later unlock.
    GlobalData::AddInt("StatsUnitsUnlocked", 1);
}

}  // namespace game
