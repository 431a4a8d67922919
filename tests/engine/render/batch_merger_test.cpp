// World quads regrouped into runs of one atlas: a quad moves earlier only past quads it does not
// overlap, so every pixel is blended in the same order as before.
#include "engine/render/batch_merger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Square {
    int atlas;
    float x, y;  // bottom-left corner; one unit across
};

DrawQuad QuadOf(const Square& s) {
    DrawQuad q;
    q.atlas = s.atlas;
    q.corners[0] = {s.x, s.y};
    q.corners[1] = {s.x + 1, s.y};
    q.corners[2] = {s.x + 1, s.y + 1};
    q.corners[3] = {s.x, s.y + 1};
    return q;
}

struct MergeCase {
    const char* what;
    std::vector<Square> quads;  // draw order
    std::vector<uint32_t> expected;
    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.what; }
};

class BatchMerging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(BatchMerging, JoinsRunsOnlyPastQuadsItDoesNotOverlap) {
    const MergeCase& c = GetParam();
    std::vector<DrawQuad> quads;
    for (const Square& s : c.quads) quads.push_back(QuadOf(s));
    BatchMerger merger;
    std::vector<uint32_t> order;
    merger.Order(quads, 0.01f, order);
    EXPECT_EQ(order, c.expected);
    // The same merger again (its runs reused) gives the same answer.
    merger.Order(quads, 0.01f, order);
    EXPECT_EQ(order, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchMerging,
    ::testing::Values(
        MergeCase{"one atlas keeps its order", {{0, 0, 0}, {0, 0.5f, 0}, {0, 5, 5}}, {0, 1, 2}},
        MergeCase{"a quad apart from the other atlas joins its run",
                  {{0, 0, 0}, {1, 3, 0}, {0, 6, 0}, {1, 9, 0}}, {0, 2, 1, 3}},
        MergeCase{"a quad over the other atlas stays after it", {{0, 0, 0}, {1, 3, 0}, {0, 3.5f, 0.5f}}, {0, 1, 2}},
        // The fourth joins the nearest run of its atlas, the third's; the fifth moves past both.
        MergeCase{"a quad stays after the one it lies on, later ones join the nearest run",
                  {{0, 0, 0}, {1, 3, 0}, {0, 3.5f, 0}, {0, 8, 0}, {1, 12, 0}}, {0, 1, 4, 2, 3}},
        MergeCase{"boxes nearer than the margin count as touching", {{0, 0, 0}, {1, 1.005f, 0}, {0, 2.01f, 0}},
                  {0, 1, 2}},
        MergeCase{"a quad beside the other atlas's, not on it, moves", {{0, 0, 0}, {1, 2, 2}, {0, 4, 0}}, {0, 2, 1}},
        MergeCase{"a not-a-number quad never moves", {{0, 0, 0}, {1, 3, 0}, {0, std::nanf(""), 0}}, {0, 1, 2}},
        // The interface stands each text in as a quad of an atlas of its own (a negative number).
        MergeCase{"quads move past texts apart from them, texts keep their order",
                  {{0, 0, 0}, {-1, 3, 0}, {0, 6, 0}, {-2, 9, 0}, {0, 12, 0}, {-3, 12.5f, 0.5f}}, {0, 2, 4, 1, 3, 5}},
        MergeCase{"three atlases interleaved apart collapse into three runs",
                  {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {0, 6, 0}, {1, 8, 0}, {2, 10, 0}}, {0, 3, 1, 4, 2, 5}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Many quads in one run in the way: the merger gives up checking them one by one and the quad
// stays where it is, which is always right.
TEST(BatchMerging, ACrowdInTheWayKeepsTheQuadInPlace) {
    std::vector<DrawQuad> quads{QuadOf({0, 0, 0})};
    for (size_t i = 0; i <= BatchMerger::kQuadsChecked; ++i)
        quads.push_back(QuadOf({1, 2.0f + float(i % 10) * 3, float(i / 10) * 3}));
    quads.push_back(QuadOf({0, 3.5f, 1.5f}));  // in a gap between them, inside the crowd's bounds
    BatchMerger merger;
    std::vector<uint32_t> order;
    merger.Order(quads, 0.01f, order);
    EXPECT_EQ(order.back(), quads.size() - 1);
    EXPECT_EQ(order.size(), quads.size());
}

}  // namespace
}  // namespace engine
