// Random draws are our own arithmetic over the standard generators, so a seed gives the same
// numbers with libstdc++ on the desktop and libc++ in the browser; ranges keep their ends
// (integers exclude the upper bound, floats include both).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/random_draws.h"

namespace engine {
namespace {

// A generator that answers with the bits it is given, to reach exact steps of a draw.
template <class Word>
struct ScriptedBits {
    using result_type = Word;
    static constexpr Word min() { return 0; }
    static constexpr Word max() { return std::numeric_limits<Word>::max(); }
    std::deque<Word> next;
    int calls = 0;
    ScriptedBits(std::initializer_list<Word> values) : next(values) {}
    Word operator()() {
        ++calls;
        if (next.empty()) {
            ADD_FAILURE() << "more bits asked for than scripted";
            return 0;
        }
        const Word v = next.front();
        next.pop_front();
        return v;
    }
};
using Bits64 = ScriptedBits<uint64_t>;

TEST(RandomDraws, IntegerRangesMapBitsOntoTheRangeAndThrowAwayTheBiasedTail) {
    // Bits below 2^64 mod n would favour the lowest values and are drawn again: 2^64 mod 10 is
    // 6, 2^64 mod 3 is 1.
    struct Case {
        int min, max;
        std::initializer_list<uint64_t> bits;
        int expected, calls;
    };
    const Case cases[] = {
        {0, 10, {16}, 6, 1},
        {0, 10, {9}, 9, 1},
        {0, 10, {3, 5, 20}, 0, 3},
        {-5, -2, {0, 5}, -3, 2},
        {7, 8, {123}, 7, 0},  // a single value needs no bits
        {4, 4, {}, 4, 0},      // empty: the lower bound, no bits
        {9, 3, {}, 9, 0},      // reversed: the lower argument as given
        {INT_MIN, INT_MAX, {(uint64_t{1} << 32) - 2}, INT_MAX - 1, 1},
    };
    for (const Case& c : cases) {
        Bits64 bits(c.bits);
        EXPECT_EQ(DrawInt(bits, c.min, c.max), c.expected) << c.min << ".." << c.max;
        EXPECT_EQ(bits.calls, c.calls) << c.min << ".." << c.max;
    }
}

TEST(RandomDraws, FloatRangesReachBothEndsExactly) {
    // The grid has 2^24 + 1 points; 2^64 mod (2^24 + 1) is 2^16, so bits of 2^24 + 1 are step 0.
    constexpr uint64_t kLowest = (uint64_t{1} << 24) + 1, kHighest = uint64_t{1} << 24;
    const float ranges[][2] = {{0, 1}, {-0.1f, 0.3f}, {2.5f, 7.25f}, {-1000.3f, 0.7f}, {0.9f, 0.2f}};
    for (const auto& r : ranges) {
        const float lo = std::min(r[0], r[1]), hi = std::max(r[0], r[1]);
        Bits64 low{kLowest}, high{kHighest}, middle{kHighest / 2};
        EXPECT_EQ(DrawFloat(low, r[0], r[1]), lo) << r[0] << ".." << r[1];
        EXPECT_EQ(DrawFloat(high, r[0], r[1]), hi) << r[0] << ".." << r[1];
        const float m = DrawFloat(middle, r[0], r[1]);
        EXPECT_NEAR(m, (lo + hi) / 2, (hi - lo) * 1e-6f) << r[0] << ".." << r[1];
    }
}

TEST(RandomDraws, ThirtyTwoBitGeneratorsGiveTheHighHalfFirst) {
    ScriptedBits<uint32_t> bits{0x01234567u, 0x89abcdefu};
    EXPECT_EQ(Draw64(bits), 0x0123456789abcdefull);
}

// The first draws of a seed, as every build must make them.
TEST(Random, ASeedGivesTheSameNumbersInEveryBuild) {
    Random::ClearScript();
    Random::Seed(20240607);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 99));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i) floats.push_back(Random::Range(-2.0f, 3.0f));
    const std::vector<int> expectedInts = {88, 14, 15, 49, 77, 76, 81, 27};
    const std::vector<float> expectedFloats = {1.73971343f, -1.38713455f, -0.0311405659f, -1.20512295f};
    EXPECT_EQ(ints, expectedInts);
    EXPECT_EQ(floats, expectedFloats);
}

TEST(Random, DrawsSpreadEvenlyAndStayInsideTheirRange) {
    Random::ClearScript();
    Random::Seed(5);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
    double sum = 0;
    for (int i = 0; i < 30000; ++i) {
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        sum += f;
    }
    EXPECT_NEAR(sum / 30000, 2.5, 0.01);
}

}  // namespace
}  // namespace engine
