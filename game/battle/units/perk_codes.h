#pragma once
// The perk codes that have an effect in battle. A unit carries whatever names its definition
// lists and an unknown one simply never matches; this table exists so that content checks can
// catch a misspelt perk before a player meets a unit that silently lacks it.
#include <span>
#include <string_view>

namespace game {

std::span<const std::string_view> KnownPerkCodes();
bool IsKnownPerkCode(std::string_view name);

}  // namespace game
