// The number forms of the battle's labels, including the values a long or damaged battle can
// reach: a label never shows an exponent, and no value makes the conversion undefined.
#include "game/battle/control/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

struct ShortestCase {
    float value;
    const char* text;
};

class ShortestDecimalTest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestDecimalTest, WritesTheShortestFixedForm) { EXPECT_EQ(ShortestDecimal(GetParam().value), GetParam().text); }

// 0.27f is not exactly 0.27, so the text has to be the shortest one that still stands for the same
// float, not all its digits. The last two values are large enough for common float formatting to
// switch to an exponent; 10485760 is 10 doubled twenty times, the boost price after twenty boosts.
INSTANTIATE_TEST_SUITE_P(Values, ShortestDecimalTest,
                         ::testing::Values(ShortestCase{20, "20"}, ShortestCase{8, "8"}, ShortestCase{0, "0"},
                                           ShortestCase{0.27f, "0.27"}, ShortestCase{12.5f, "12.5"},
                                           ShortestCase{1e7f, "10000000"}, ShortestCase{10485760, "10485760"}));

struct WholeCase {
    double value;
    const char* text;
};

class WholeNumberTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberTest, CutsTheFractionAndStaysDefinedAtTheLimits) {
    EXPECT_EQ(WholeNumber(GetParam().value), GetParam().text);
}

// The cut goes toward zero: -2.7 gives -2, and -0.5 gives "0" without a minus sign. Values beyond
// the 64-bit range stop at its limits, and not-a-number becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberTest,
    ::testing::Values(WholeCase{9.99, "9"}, WholeCase{0.5, "0"}, WholeCase{-0.5, "0"}, WholeCase{-2.7, "-2"},
                      WholeCase{1e30, "9223372036854775807"}, WholeCase{-1e30, "-9223372036854775808"},
                      WholeCase{std::numeric_limits<double>::infinity(), "9223372036854775807"},
                      WholeCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

struct RoundCase {
    double value;
    double rounded;
};

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

// 94.5 lies midway between 94 and 95 and goes to 94, while 95.5 goes up to 96. For -0.5 a negative
// zero passes as well, since it compares equal to 0.
TEST_P(RoundHalfToEvenTest, SendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfToEven(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundHalfToEvenTest,
                         ::testing::Values(RoundCase{94.5, 94}, RoundCase{95.5, 96}, RoundCase{95.4, 95},
                                           RoundCase{95.6, 96}, RoundCase{0.5, 0}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{2.5, 2}));

}  // namespace
}  // namespace game
