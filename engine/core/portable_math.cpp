#include "engine/core/portable_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kPi = 3.14159265358979323846;

// Natural logarithm of m in [sqrt(1/2), sqrt(2)): 2 atanh(s) with s = (m - 1) / (m + 1), so
// |s| < 0.172 and twelve odd terms reach double precision.
double LogNearOne(double m) {
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double sum = 1.0 / 23;
    for (int k = 21; k >= 1; k -= 2) sum = sum * s2 + 1.0 / k;
    return 2 * s * sum;
}

double Log2(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // exact: m in [1/2, 1)
    if (m < 0.70710678118654752440) {
        m *= 2;
        --exponent;
    }
    return static_cast<double>(exponent) + LogNearOne(m) / kLn2;
}

// 2^y. The integer part goes into the exponent (exact); e^g for the rest, |g| <= ln2 / 2,
// by eighteen Taylor terms.
double Exp2(double y) {
    if (y > 1100) return std::numeric_limits<double>::infinity();
    if (y < -1100) return 0;
    const double n = std::floor(y + 0.5);
    const double g = (y - n) * kLn2;
    double sum = 1;
    for (int k = 18; k >= 1; --k) sum = 1 + sum * g / k;
    return std::ldexp(sum, static_cast<int>(n));
}

bool IsInteger(double v) { return std::floor(v) == v; }

// Taylor series about 0 for |x| <= pi/4.
double SinSeries(double x) {
    const double x2 = x * x;
    double sum = 1;
    for (int k = 17; k >= 3; k -= 2) sum = 1 - sum * x2 / (k * (k - 1));
    return x * sum;
}
double CosSeries(double x) {
    const double x2 = x * x;
    double sum = 1;
    for (int k = 18; k >= 2; k -= 2) sum = 1 - sum * x2 / (k * (k - 1));
    return sum;
}

}  // namespace

float Pow(float base, float exponent) {
    const double b = base, e = exponent;
    if (e == 0 || b == 1) return 1;
    if (std::isnan(b) || std::isnan(e)) return std::numeric_limits<float>::quiet_NaN();
    double sign = 1;
    double magnitude = b;
    if (b < 0) {
        if (!IsInteger(e)) return std::numeric_limits<float>::quiet_NaN();
        if (std::fmod(e, 2.0) != 0) sign = -1;  // fmod is exact
        magnitude = -b;
    }
    if (magnitude == 0) return static_cast<float>(e > 0 ? 0.0 : sign * std::numeric_limits<double>::infinity());
    if (std::isinf(magnitude)) return static_cast<float>(e > 0 ? sign * magnitude : 0.0);
    if (std::isinf(e)) return static_cast<float>((magnitude > 1) == (e > 0) ? std::numeric_limits<double>::infinity() : 0.0);
    return static_cast<float>(sign * Exp2(e * Log2(magnitude)));
}

SinCos SinCosDegrees(float degrees) {
    if (degrees == 0) return {0, 1};
    if (!std::isfinite(degrees)) {
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    // The nearest multiple of 90 and the rest, both exact in double for any float angle.
    const double d = degrees;
    const double quarters = std::floor(d / 90 + 0.5);
    const double rest = d - quarters * 90;
    const double x = rest * (kPi / 180);
    const double s = SinSeries(x), c = CosSeries(x);
    const int64_t quadrant = static_cast<int64_t>(std::fmod(quarters, 4.0));
    switch ((quadrant + 4) % 4) {
        case 0: return {static_cast<float>(s), static_cast<float>(c)};
        case 1: return {static_cast<float>(c), static_cast<float>(-s)};
        case 2: return {static_cast<float>(-s), static_cast<float>(-c)};
        default: return {static_cast<float>(-c), static_cast<float>(s)};
    }
}

}  // namespace engine
