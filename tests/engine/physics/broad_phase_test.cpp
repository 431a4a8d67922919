// The grid broad-phase against brute force: a pair of overlapping boxes it fails to report is a
// trigger that never fires. Boxes of every size (a speck, a unit, a lane-wide base, one too wide
// for the grid) come, go, move a little, jump far away and are touched, in random order.
#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

BoundingBox Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

class BroadPhaseTest : public ::testing::Test {
protected:
    static constexpr int kSlots = 80;
    BroadPhase grid;
    std::vector<BoundingBox> boxes = std::vector<BoundingBox>(kSlots);
    std::vector<bool> live = std::vector<bool>(kSlots, false);
    std::set<std::pair<int32_t, int32_t>> known;  // as the physics world keeps its contacts
    std::mt19937 rng{11};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    BoundingBox RandomBox() {
        switch (rng() % 8) {
            case 0: return Box(Uniform(-20, 20), Uniform(-6, 6), 0.002f, 0.002f);     // a speck
            case 1: return Box(Uniform(-20, 20), Uniform(-6, 6), Uniform(2, 5), 9);    // a base end
            case 2: return Box(Uniform(-40, 0), Uniform(-30, 0), Uniform(20, 40), 30);  // wider than the grid keeps
            case 3: return Box(Uniform(-1e6f, 1e6f), Uniform(-1e6f, 1e6f), 1, 1);     // far away
            case 4: return Box(1e30f, -1e30f, 1, 1);                                   // at the edge of floats
            default: return Box(Uniform(-20, 20), Uniform(-6, 6), Uniform(0.3f, 2.5f), Uniform(0.3f, 1.2f));
        }
    }
    BoundingBox Nudged(const BoundingBox& b) {
        const Vec2 d{Uniform(-0.6f, 0.6f), Uniform(-0.3f, 0.3f)};
        return {b.lower + d, b.upper + d};
    }

    // One round of changes, then the pairs as the physics world takes them.
    void Round() {
        for (int change = 0; change < 12; ++change) {
            const int32_t s = static_cast<int32_t>(rng() % kSlots);
            if (!live[s]) {
                boxes[s] = RandomBox();
                grid.Add(s, boxes[s]);
                live[s] = true;
                continue;
            }
            switch (rng() % 6) {
                case 0:
                    grid.Remove(s);
                    live[s] = false;
                    std::erase_if(known, [s](const auto& p) { return p.first == s || p.second == s; });
                    break;
                case 1: boxes[s] = RandomBox(); grid.Refile(s, boxes[s]); break;
                case 2: grid.Touch(s); break;
                default: boxes[s] = Nudged(boxes[s]); grid.Refile(s, boxes[s]); break;
            }
        }
        std::map<std::pair<int32_t, int32_t>, int> reported;
        grid.FindPairs([&](int32_t a, int32_t b) {
            ASSERT_LT(a, b);
            ASSERT_TRUE(live[a] && live[b]);
            EXPECT_TRUE(Overlap(boxes[a], boxes[b])) << a << " " << b;
            ++reported[{a, b}];
            known.insert({a, b});
        });
        for (const auto& [pair, times] : reported) EXPECT_EQ(times, 1) << pair.first << " " << pair.second;
        // Pairs whose boxes parted end (the world's contact test does this).
        std::erase_if(known, [&](const auto& p) { return !Overlap(boxes[p.first], boxes[p.second]); });
    }
};

TEST_F(BroadPhaseTest, EveryOverlappingPairIsKnownAfterEachRound) {
    for (int round = 0; round < 400; ++round) {
        Round();
        for (int32_t a = 0; a < kSlots; ++a)
            for (int32_t b = a + 1; b < kSlots; ++b) {
                if (!live[a] || !live[b] || !Overlap(boxes[a], boxes[b])) continue;
                ASSERT_TRUE(known.count({a, b})) << "round " << round << ": " << a << " and " << b;
            }
    }
}

TEST_F(BroadPhaseTest, AQueryFindsEveryBoxOverItOnce) {
    for (int round = 0; round < 200; ++round) {
        Round();
        const BoundingBox probe = rng() % 4 == 0 ? RandomBox() : Box(Uniform(-20, 20), Uniform(-6, 6), 0.002f, 0.002f);
        std::multiset<int32_t> found;
        grid.Query(probe, [&](int32_t s) { found.insert(s); });
        std::multiset<int32_t> expected;
        for (int32_t s = 0; s < kSlots; ++s)
            if (live[s] && Overlap(boxes[s], probe)) expected.insert(s);
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

TEST_F(BroadPhaseTest, ARemovedBoxIsNeverReported) {
    grid.Add(0, Box(0, 0, 1, 1));
    grid.Add(1, Box(0.5f, 0, 1, 1));
    grid.Remove(1);
    int pairs = 0;
    grid.FindPairs([&](int32_t, int32_t) { ++pairs; });
    EXPECT_EQ(pairs, 0);
    // The slot comes back with another box: only its new pairs.
    grid.Add(1, Box(5, 5, 1, 1));
    grid.FindPairs([&](int32_t, int32_t) { ++pairs; });
    EXPECT_EQ(pairs, 0);
    EXPECT_EQ(grid.size(), 2u);
}

}  // namespace
}  // namespace engine
