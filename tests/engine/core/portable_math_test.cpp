// Our pow and sine/cosine give the C library's answers to within an ulp, exact where the
// answer is exact, from arithmetic that rounds the same in every build.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/portable_math.h"

namespace engine {
namespace {

// Distance in representable floats.
int UlpsApart(float a, float b) {
    if (a == b) return 0;
    const float step = std::nextafter(a, b);
    int n = 1;
    for (float x = step; x != b && n < 1000; x = std::nextafter(x, b)) ++n;
    return n;
}

TEST(PortableMath, PowMatchesTheLibraryOverTheGamesRanges) {
    // Levels, waves and map terms to the game's exponents, and a spread of other values.
    const float exponents[] = {1.05f, 1.01f, 1.1f, 1.5f, 0.5f, 2.2f, -0.75f, 3.0f};
    for (float e : exponents)
        for (int level = 1; level <= 400; ++level) {
            const float base = static_cast<float>(level) * (level % 3 == 0 ? 0.37f : 1.0f);
            EXPECT_LE(UlpsApart(Pow(base, e), std::pow(base, e)), 1) << base << " ^ " << e;
        }
}

TEST(PortableMath, PowIsExactWhereTheAnswerIs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float base, exponent, expected;
    };
    const Case cases[] = {
        {7, 1, 7},        {13.75f, 1, 13.75f}, {3, 2, 9},     {10, 3, 1000}, {2, -2, 0.25f},
        {123.5f, 0, 1},   {1, 1e9f, 1},        {0, 1.05f, 0}, {0, -1, inf},  {-2, 3, -8},
        {-2, 2, 4},       {4, 0.5f, 2},        {inf, 2, inf}, {inf, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Pow(c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
    EXPECT_TRUE(std::isnan(Pow(-2, 0.5f)));
    EXPECT_TRUE(std::isnan(Pow(nan, 2)));
    EXPECT_TRUE(std::isnan(Pow(2, nan)));
}

TEST(PortableMath, SineAndCosineOfDegrees) {
    // Right angles are exact, so an upright or turned-over body loses nothing to rounding.
    struct Quarter {
        float degrees, sin, cos;
    };
    const Quarter quarters[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1},  {270, -1, 0},
                                {-90, -1, 0}, {360, 0, 1}, {-540, 0, -1}, {720 + 90, 1, 0}};
    for (const Quarter& q : quarters) {
        const SinCos sc = SinCosDegrees(q.degrees);
        EXPECT_EQ(sc.sin, q.sin) << q.degrees;
        EXPECT_EQ(sc.cos, q.cos) << q.degrees;
    }
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
    for (float d = -1000; d <= 1000; d += 0.37f) {
        const SinCos sc = SinCosDegrees(d);
        EXPECT_NEAR(sc.sin, std::sin(d * kRadiansPerDegree), 1e-7) << d;
        EXPECT_NEAR(sc.cos, std::cos(d * kRadiansPerDegree), 1e-7) << d;
    }
    EXPECT_TRUE(std::isnan(SinCosDegrees(std::numeric_limits<float>::infinity()).sin));
    const Vec2 turned = Rotate({2, 0}, 90);
    EXPECT_EQ(turned, (Vec2{0, 2}));
}

}  // namespace
}  // namespace engine
