/*
 * Converts between enum values and code texts by position: value n, from 1 up, is entry n - 1 of
 * its array. The arrays must therefore keep the enums' order; the size asserts catch a missing
 * entry but not two swapped ones.
 */
#include "game/battle/units/effect_codes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using namespace std::string_view_literals;

// In the order of the enums, after kNone.
constexpr std::array kEffectCodes = {
    "Evasion"sv, "Poisoned"sv, "Bleeding"sv, "Virus"sv, "Stunned"sv, "Sticky Web"sv, "Freezing"sv, "Paladin Heal"sv,
};
static_assert(kEffectCodes.size() == static_cast<size_t>(Effect::kPaladinHeal), "one code per effect");

constexpr std::array kSpeedCodes = {"Slow MS"sv, "Boost MS"sv, "Slow AS"sv, "Boost AS"sv};
static_assert(kSpeedCodes.size() == static_cast<size_t>(SpeedChange::kBoostAS), "one code per change");

template <typename Value, size_t N>
Value ValueOf(const std::array<std::string_view, N>& codes, std::string_view code) {
    const auto it = std::find(codes.begin(), codes.end(), code);
    // "Stunned" is found at index 4, so it gives 1 + 4 = 5, kStunned. A text without an exact
    // match gives Value{}, which is 0, kNone.
    return it == codes.end() ? Value{} : static_cast<Value>(1 + (it - codes.begin()));
}

template <typename Value, size_t N>
std::string_view CodeIn(const std::array<std::string_view, N>& codes, Value value) {
    const auto i = static_cast<size_t>(value);
    // kSlowAS is 3 and reads codes[2]. A negative value turns huge in the unsigned cast, so i > N
    // covers it too.
    return i == 0 || i > N ? ""sv : codes[i - 1];
}

}  // namespace

Effect EffectOf(std::string_view code) { return ValueOf<Effect>(kEffectCodes, code); }
std::string_view CodeOf(Effect effect) { return CodeIn(kEffectCodes, effect); }
SpeedChange SpeedChangeOf(std::string_view code) { return ValueOf<SpeedChange>(kSpeedCodes, code); }
std::string_view CodeOf(SpeedChange change) { return CodeIn(kSpeedCodes, change); }

}  // namespace game
