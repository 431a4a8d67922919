#include "game/battle/control/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

std::string ShortestDecimal(float value) {
    // Fixed notation: a price of 10 * 2^n must read "10485760", not "1.048576e+07". The buffer
    // holds the widest float (39 digits and a sign).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

std::string WholeNumber(double value) {
    if (std::isnan(value)) return "0";
    const double whole = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    if (whole >= kLimit) return std::to_string(std::numeric_limits<int64_t>::max());
    if (whole < -kLimit) return std::to_string(std::numeric_limits<int64_t>::min());
    return std::to_string(static_cast<int64_t>(whole));
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5) return down;
    if (fraction > 0.5) return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace game
