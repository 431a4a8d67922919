#pragma once
// Numbers as the battle's labels write them: prices and spent mana in the shortest decimal form
// of the float ("20", "-8", "0.27"), counts and clocks as plain decimal integers.
#include <string>

namespace game {

// The shortest text that reads back as the same float, never in exponent form.
std::string ShortestDecimal(float value);

// The whole part of `value` (fraction cut off, toward zero), as a plain integer. A value beyond
// the 64-bit range is written at its limit and NaN as 0: a label never shows garbage.
std::string WholeNumber(double value);

// `value` rounded to the nearest whole number, halves to the even one (94.5 -> 94, 95.5 -> 96).
double RoundHalfToEven(double value);

}  // namespace game
