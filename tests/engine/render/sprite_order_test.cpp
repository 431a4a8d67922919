// Sprites are drawn far to near by world z (a larger z first), ties in creation order; only what
// is enabled, active and in view reaches the draw list.
#include <vector>

#include "engine/render/render_system.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using testing::RenderTest;

// Quads are told apart by the red channel of their tint: sprite i has red i / 10.
std::vector<int> DrawOrder(const DrawList& list) {
    std::vector<int> order;
    for (const DrawQuad& q : list.worldQuads) order.push_back(static_cast<int>(q.color.r * 10 + 0.5f));
    return order;
}

struct DepthCase {
    const char* what;
    std::vector<float> zs;          // creation order
    std::vector<float> offsets;     // sortingOffset per sprite
    std::vector<int> expectedOrder; // indexes, far to near
    friend void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.what; }
};

class SpriteDepthOrder : public RenderTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(SpriteDepthOrder, FarToNearTiesInCreationOrder) {
    const DepthCase& c = GetParam();
    for (size_t i = 0; i < c.zs.size(); ++i) {
        auto& s = AddSprite("s", {float(i) * 0.1f, 0, c.zs[i]}, {float(i) / 10, 0, 0, 1});
        s.sortingOffset = c.offsets.empty() ? 0 : c.offsets[i];
    }
    EXPECT_EQ(DrawOrder(Drawn()), c.expectedOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDepthOrder,
    ::testing::Values(DepthCase{"larger z drawn first", {0, 5, -5, 2}, {}, {1, 3, 0, 2}},
                      DepthCase{"equal z keep creation order", {1, 1, 1, 1}, {}, {0, 1, 2, 3}},
                      DepthCase{"ties among different depths", {0, 3, 0, 3, -1}, {}, {1, 3, 0, 2, 4}},
                      DepthCase{"sorting offset moves in depth only", {0, 0, 0}, {0, -1, 1}, {2, 0, 1}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(RenderTest, ReEnablingASpriteKeepsItsCreationRankAmongEqualDepths) {
    auto& first = AddSprite("a", {0, 0, 0}, {0, 0, 0, 1});
    AddSprite("b", {0, 0, 0}, {0.1f, 0, 0, 1});
    first.SetEnabled(false);
    Frames(1);
    first.SetEnabled(true);
    EXPECT_EQ(DrawOrder(Drawn()), (std::vector<int>{0, 1}));
}

TEST_F(RenderTest, ChildDepthAddsToParentsAndInstantiatedCopiesDrawAfterTheirOriginal) {
    auto& parent = AddSprite("parent", {0, 0, 2}, {0, 0, 0, 1});
    GameObject& child = scene().CreateObject("child", &parent.gameObject());
    child.transform().localPosition = {0, 0, -3};  // world z -1: nearer than the parent
    child.AddComponent<SpriteRenderer>(testing::TestSquare()).color = {0.1f, 0, 0, 1};
    scene().Instantiate(parent.gameObject());  // same depths, created later: on top of the original
    const auto order = DrawOrder(Drawn());
    EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 1}));
    const DrawList& list = *platform.lastDrawList();
    EXPECT_FLOAT_EQ(list.worldQuads[2].depth, -1);
}

TEST_F(RenderTest, HiddenDisabledInvisibleAndOffScreenSpritesAreNotDrawn) {
    AddSprite("shown", {0, 0, 0});
    AddSprite("disabled", {0, 0, 0}).SetEnabled(false);
    AddSprite("inactive", {0, 0, 0}).gameObject().SetActive(false);
    AddSprite("transparent", {0, 0, 0}, {1, 1, 1, 0});
    AddSprite("far right", {100, 0, 0});
    auto& gone = AddSprite("destroyed", {0, 0, 0});
    scene().Destroy(gone.gameObject());
    Frames(1);
    EXPECT_EQ(Drawn().worldQuads.size(), 1u);
    EXPECT_EQ(eng.render().spriteCount(), 3u);  // registered while enabled and active, in view or not
}

TEST_F(RenderTest, QuadFollowsWorldPositionRotationScaleAndFlip) {
    auto& s = AddSprite("s", {2, 1, 0});
    s.transform().localRotation = 90;
    s.transform().localScale = {2, 1};
    s.flipX = true;
    const DrawQuad& q = Drawn().worldQuads.at(0);
    // Local corner (-0.5, -0.5) mirrored to (0.5, -0.5), scaled to (1, -0.5), turned 90 degrees
    // to (0.5, 1), placed at (2, 1).
    EXPECT_NEAR(q.corners[0].x, 2.5f, 1e-5);
    EXPECT_NEAR(q.corners[0].y, 2.0f, 1e-5);
    // Its texture corner stays the picture's bottom-left: the picture is mirrored.
    const Sprite sq = testing::TestSquare();
    EXPECT_FLOAT_EQ(q.uv[0].x, sq.uvMin.x);
    EXPECT_FLOAT_EQ(q.uv[0].y, sq.uvMax.y);
}

TEST_F(RenderTest, NoCameraDrawsNoWorld) {
    AddSprite("s", {0, 0, 0});
    camera->SetEnabled(false);
    const DrawList& list = Drawn();
    EXPECT_FALSE(list.camera.present);
    EXPECT_TRUE(list.worldQuads.empty());
}

TEST_F(RenderTest, ThreeHundredSpritesOfOneAtlasMakeOneBatch) {
    for (int i = 0; i < 300; ++i) AddSprite("unit", {float(i % 20) * 0.5f - 5, float(i / 20) * 0.5f - 3, float(i % 7)});
    const DrawList& list = Drawn();
    ASSERT_EQ(list.worldQuads.size(), 300u);
    ASSERT_EQ(list.worldBatches.size(), 1u);
    EXPECT_EQ(list.worldBatches[0].count, 300u);
}

TEST(DrawListBatching, AtlasChangesSplitBatchesInDrawOrder) {
    DrawList list;
    for (int atlas : {0, 0, 1, 1, 1, 0}) {
        DrawQuad q;
        q.atlas = atlas;
        list.AddWorldQuad(q);
    }
    ASSERT_EQ(list.worldBatches.size(), 3u);
    EXPECT_EQ(list.worldBatches[1].atlas, 1);
    EXPECT_EQ(list.worldBatches[1].first, 2u);
    EXPECT_EQ(list.worldBatches[1].count, 3u);
    // Interface quads batch the same way, but a text in between ends the batch.
    DrawQuad q;
    list.AddUiQuad(q);
    list.AddUiQuad(q);
    list.AddText({});
    list.AddUiQuad(q);
    ASSERT_EQ(list.uiCommands.size(), 3u);
    EXPECT_EQ(list.uiBatches[0].count, 2u);
    EXPECT_EQ(list.uiCommands[1].kind, UiCommand::Kind::Text);
    list.Clear();
    EXPECT_TRUE(list.worldQuads.empty() && list.uiCommands.empty() && list.texts.empty());
}

}  // namespace
}  // namespace engine
