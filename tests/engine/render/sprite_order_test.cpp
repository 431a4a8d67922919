// Sprites are drawn far to near by world z (a larger z first), ties in creation order; only what
// is enabled, active and in view reaches the draw list.
#include <algorithm>
#include <cstddef>
#include <random>
#include <utility>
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

// Each frame starts from the last frame's order; what changed since must still land where this
// frame's depths put it.
struct DepthStep {
    std::vector<float> zs;           // every sprite's z this frame, in creation order
    std::vector<int> expectedOrder;  // far to near
};

TEST_F(RenderTest, EachFrameIsOrderedByItsOwnDepths) {
    const std::vector<DepthStep> steps = {
        {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}},
        {{4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}},  // everything moved: the whole list turns over
        {{4, 3, 9, 1, 0}, {2, 0, 1, 3, 4}},  // one moved far
        {{4, 3, 9, 3, 0}, {2, 0, 1, 3, 4}},  // a new tie goes in creation order
        {{3, 3, 3, 3, 3}, {0, 1, 2, 3, 4}},
        {{3, 3, 3, 3, -8}, {0, 1, 2, 3, 4}},
        {{-9, 3, 3, 3, -8}, {1, 2, 3, 4, 0}},
    };
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(&AddSprite("s", {float(i) * 0.1f, 0, 0}, {float(i) / 10, 0, 0, 1}));
    for (size_t step = 0; step < steps.size(); ++step) {
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->transform().localPosition.z = steps[step].zs[i];
        EXPECT_EQ(DrawOrder(Drawn()), steps[step].expectedOrder) << "frame " << step;
    }
}

TEST_F(RenderTest, SpritesThatComeAndGoBetweenFramesTakeTheirPlaces) {
    auto& a = AddSprite("a", {0, 0, 0}, {0, 0, 0, 1});
    auto& b = AddSprite("b", {0, 0, 1}, {0.1f, 0, 0, 1});
    AddSprite("c", {0, 0, 2}, {0.2f, 0, 0, 1});
    EXPECT_EQ(DrawOrder(Drawn()), (std::vector<int>{2, 1, 0}));
    a.color.a = 0;
    EXPECT_EQ(DrawOrder(Drawn()), (std::vector<int>{2, 1}));
    a.color.a = 1;
    a.transform().localPosition.z = 5;  // back, and farthest of all
    scene().Destroy(b.gameObject());
    AddSprite("d", {0, 0, 1}, {0.3f, 0, 0, 1});
    EXPECT_EQ(DrawOrder(Drawn()), (std::vector<int>{0, 2, 3}));
    // Many times on and off with no frame between (as the simulator runs): still just these.
    for (int i = 0; i < 500; ++i) {
        AddSprite("flicker", {0, 0, 0}, {0.4f, 0, 0, 1}).SetEnabled(false);
        a.SetEnabled(i % 2 == 1);
    }
    EXPECT_EQ(DrawOrder(Drawn()), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(eng.render().spriteCount(), 3u);
}

// Many sprites over many frames against the rule worked out from scratch: depths change, sprites
// are hidden and shown again, disabled and enabled, removed, and new ones arrive in bursts at
// depths already taken (as a battle's particles come and go).
TEST_F(RenderTest, EveryFrameHasTheOrderTheRuleGivesFromScratch) {
    std::mt19937 rng(5);
    struct Shown {
        SpriteRenderer* sprite;
        int id;  // creation order; also in the green of its tint
    };
    std::vector<Shown> live;
    int made = 0;
    auto add = [&] {
        const float x = float(rng() % 80) * 0.1f - 4, y = float(rng() % 60) * 0.1f - 3, z = float(rng() % 7);
        SpriteRenderer& s = AddSprite("s", {x, y, z});
        s.color.g = float(made);
        live.push_back({&s, made++});
    };
    for (int i = 0; i < 300; ++i) add();
    for (int frame = 0; frame < 40; ++frame) {
        for (Shown& e : live) {
            switch (rng() % 16) {
                case 0: e.sprite->transform().localPosition.z = float(rng() % 7); break;
                case 1: e.sprite->color.a = e.sprite->color.a > 0 ? 0 : 1; break;
                case 2: e.sprite->SetEnabled(!e.sprite->enabled()); break;
                default: break;
            }
        }
        for (int k = 0; k < 8 && !live.empty(); ++k) {
            const size_t at = rng() % live.size();
            scene().Destroy(live[at].sprite->gameObject());
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
        const int burst = frame % 5 == 0 ? 40 : int(rng() % 4);
        for (int k = 0; k < burst; ++k) add();

        std::vector<std::pair<float, int>> rule;
        for (const Shown& e : live)
            if (e.sprite->enabled() && e.sprite->color.a > 0) rule.push_back({e.sprite->transform().localPosition.z, e.id});
        std::sort(rule.begin(), rule.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        std::vector<int> expected, drawn;
        for (const auto& r : rule) expected.push_back(r.second);
        for (const DrawQuad& q : Drawn().worldQuads) drawn.push_back(static_cast<int>(q.color.g));
        ASSERT_EQ(drawn, expected) << "frame " << frame;
    }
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

// Quads are placed with each object's full world map; the maps of shared parents are worked out
// once per frame, which must give exactly the transforms' own answers, this frame's, not last's.
struct Link {
    Vec3 position;
    float rotation;
    Vec2 scale;
};
struct HierarchyCase {
    const char* what;
    std::vector<Link> parents;  // outermost first
    std::vector<Link> sprites;  // siblings under the innermost parent
    friend void PrintTo(const HierarchyCase& c, std::ostream* os) { *os << c.what; }
};

class SpriteHierarchy : public RenderTest, public ::testing::WithParamInterface<HierarchyCase> {};

TEST_P(SpriteHierarchy, CornersAndDepthAreTheTransformsOwn) {
    const HierarchyCase& c = GetParam();
    GameObject* parent = nullptr;
    std::vector<GameObject*> chain;
    for (const Link& l : c.parents) {
        GameObject& o = scene().CreateObject("parent", parent);
        o.transform().localPosition = l.position;
        o.transform().localRotation = l.rotation;
        o.transform().localScale = l.scale;
        chain.push_back(&o);
        parent = &o;
    }
    std::vector<SpriteRenderer*> sprites;
    for (size_t i = 0; i < c.sprites.size(); ++i) {
        GameObject& o = scene().CreateObject("sprite", parent);
        o.transform().localPosition = c.sprites[i].position;
        o.transform().localRotation = c.sprites[i].rotation;
        o.transform().localScale = c.sprites[i].scale;
        auto& r = o.AddComponent<SpriteRenderer>(testing::TestSquare());
        r.color = {float(i) / 10, 0, 0, 1};
        sprites.push_back(&r);
    }
    auto check = [&](const char* when) {
        const DrawList& list = Drawn();
        ASSERT_EQ(list.worldQuads.size(), sprites.size()) << when;
        for (const DrawQuad& q : list.worldQuads) {
            const Transform& t = sprites[static_cast<size_t>(q.color.r * 10 + 0.5f)]->transform();
            const Vec2 local[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int k = 0; k < 4; ++k) {
                const Vec2 expected = t.TransformPoint(local[k]);
                EXPECT_NEAR(q.corners[k].x, expected.x, 1e-4) << when << " corner " << k;
                EXPECT_NEAR(q.corners[k].y, expected.y, 1e-4) << when << " corner " << k;
            }
            EXPECT_FLOAT_EQ(q.depth, t.position().z) << when;
        }
    };
    check("first frame");
    for (GameObject* o : chain) {  // every parent moves and turns: nothing may be left from before
        o->transform().localPosition = o->transform().localPosition + Vec3{0.25f, -0.5f, 1};
        o->transform().localRotation += 30;
    }
    check("after the parents moved");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteHierarchy,
    ::testing::Values(
        HierarchyCase{"no parent", {}, {{{1, 0.5f, 2}, 20, {1, 2}}}},
        HierarchyCase{"a turned and stretched parent", {{{1, -1, 3}, 90, {2, 0.5f}}}, {{{0.5f, 0.25f, -1}, 0, {1, 1}}}},
        HierarchyCase{"three levels",
                      {{{-1, 0, 1}, 45, {1, 1}}, {{0.5f, 0, -2}, -30, {1.5f, 1}}, {{0, 0.3f, 0.5f}, 10, {1, -1}}},
                      {{{0.2f, 0.1f, 0}, 5, {0.5f, 0.5f}}}},
        HierarchyCase{"siblings share their parents",
                      {{{0.5f, 0.5f, 4}, 60, {1, 1}}, {{0, 1, 0}, 0, {0.5f, 2}}},
                      {{{0, 0, 0}, 0, {1, 1}}, {{1, 0, -1}, 15, {1, 1}}, {{-1, 0.5f, 1}, -40, {2, 1}}}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

// A picture with a wide transparent margin is drawn as a quad over its visible part only, on the
// same plane: every corner's texture coordinate is the one the whole quad had at that point.
TEST_F(RenderTest, AQuadCoversOnlyThePicturesVisiblePartOnTheSamePlane) {
    if (!Sprites::Has("Test/Blot")) {
        Image picture(100, 100);
        for (int y = 10; y < 30; ++y)
            for (int x = 60; x < 80; ++x) picture.Set(x, y, {255, 255, 255, 255});
        Sprites::Add("Test/Blot", picture);
    }
    const Sprite blot = Sprites::Get("Test/Blot");
    GameObject& o = scene().CreateObject("blot");
    o.transform().localPosition = {1, 0.5f, 0};
    o.transform().localRotation = 30;
    o.transform().localScale = {2, 1.5f};
    auto& r = o.AddComponent<SpriteRenderer>(blot);
    for (bool flip : {false, true}) {
        r.flipX = flip;
        const DrawQuad& q = Drawn().worldQuads.at(0);
        // Texels 59..80 across and rows 9..30 down: the blot and the filter's texel around it.
        const float fx[4] = {0.59f, 0.81f, 0.81f, 0.59f};  // from the left
        const float fy[4] = {0.69f, 0.69f, 0.91f, 0.91f};  // from the bottom
        for (int k = 0; k < 4; ++k) {
            const Vec2 local{fx[k] - 0.5f, fy[k] - 0.5f};
            const Vec2 at = o.transform().TransformPoint({flip ? -local.x : local.x, local.y});
            EXPECT_NEAR(q.corners[k].x, at.x, 1e-5) << flip << " corner " << k;
            EXPECT_NEAR(q.corners[k].y, at.y, 1e-5) << flip << " corner " << k;
            EXPECT_NEAR(q.uv[k].x, blot.uvMin.x + fx[k] * (blot.uvMax.x - blot.uvMin.x), 1e-6) << k;
            EXPECT_NEAR(q.uv[k].y, blot.uvMax.y - fy[k] * (blot.uvMax.y - blot.uvMin.y), 1e-6) << k;
        }
    }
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

// Sprites of two atlases: a quad clear of the other atlas's quads joins the run of its own
// atlas; one that overlaps them keeps its place. Every quad is in the list once.
TEST_F(RenderTest, QuadsOfSeveralAtlasesAreRegroupedOnlyWhereNothingOverlaps) {
    struct Case {
        float nearX;                   // the nearest sprite's x; the far one is at -3, the middle at 0
        std::vector<int> order;        // by red tint: 0 far, 1 middle (other atlas), 2 near
        size_t batches;
    };
    for (const Case& c : {Case{3, {0, 2, 1}, 2}, Case{0.5f, {0, 1, 2}, 3}}) {
        std::vector<SpriteRenderer*> made = {&AddSprite("far", {-3, 0, 2}, {0, 0, 0, 1}),
                                             &AddSprite("middle", {0, 0, 1}, {0.1f, 0, 0, 1}),
                                             &AddSprite("near", {c.nearX, 0, 0}, {0.2f, 0, 0, 1})};
        made[1]->sprite.atlas += 1;
        const DrawList& list = Drawn();
        EXPECT_EQ(DrawOrder(list), c.order) << c.nearX;
        EXPECT_EQ(list.worldBatches.size(), c.batches) << c.nearX;
        for (SpriteRenderer* r : made) scene().Destroy(r->gameObject());
    }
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
    // A run of one atlas put in at once: it extends a batch of its atlas, or starts the next one.
    list.worldQuads.resize(8);
    list.BatchWorldQuadsFrom(6);
    DrawQuad other;
    other.atlas = 2;
    list.worldQuads.resize(11, other);
    list.BatchWorldQuadsFrom(8);
    list.BatchWorldQuadsFrom(11);
    ASSERT_EQ(list.worldBatches.size(), 4u);
    EXPECT_EQ(list.worldBatches[2].count, 3u);
    EXPECT_EQ(list.worldBatches[3].first, 8u);
    EXPECT_EQ(list.worldBatches[3].count, 3u);
    EXPECT_EQ(list.worldQuads.size(), 11u);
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
