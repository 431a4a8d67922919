// The plain maths and bookkeeping behind the SDL drawing backend: quads cut to the output with
// their texture coordinates, the test for a picture that covers the whole output, and when the
// backdrop picture may stand for the leading world quads.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl/backdrop_planner.h"
#include "engine/platform/sdl/quad_clip.h"

namespace engine {
namespace {

const ClipRect kOutput{{0, 0}, {100, 60}};

// Corners of a w x h rectangle centred on `c`, turned by `degrees`, in the quad's corner order;
// texture coordinates span [u0, u1] x [v0, v1] over it.
struct TestQuad {
    Vec2 corners[4];
    Vec2 uv[4];
};
TestQuad Rect(Vec2 c, float w, float h, float degrees = 0, float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    TestQuad q;
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
    q.uv[0] = {u0, v1};
    q.uv[1] = {u1, v1};
    q.uv[2] = {u1, v0};
    q.uv[3] = {u0, v0};
    return q;
}

double SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

// The texture coordinates the quad's own (affine) mapping gives a point.
Vec2 UvAt(const TestQuad& q, Vec2 p) {
    const Vec2 e1 = q.corners[1] - q.corners[0], e2 = q.corners[3] - q.corners[0], d = p - q.corners[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float s = (d.x * e2.y - d.y * e2.x) / det, t = (e1.x * d.y - e1.y * d.x) / det;
    return q.uv[0] + (q.uv[1] - q.uv[0]) * s + (q.uv[3] - q.uv[0]) * t;
}

struct ClipCase {
    std::string what;
    TestQuad quad;
    QuadPlacement placement;
    double keptArea;  // of the part inside the output
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.what; }
};

class QuadClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(QuadClipping, KeepsExactlyThePartInsideWithItsTextureMapping) {
    const ClipCase& c = GetParam();
    ASSERT_EQ(PlaceQuad(c.quad.corners, kOutput), c.placement);
    if (c.placement != QuadPlacement::Crossing) return;
    ClipVertex out[kMaxClippedVertices];
    const int n = ClipQuad(c.quad.corners, c.quad.uv, kOutput, out);
    if (c.keptArea == 0) {
        EXPECT_EQ(n, 0);
        return;
    }
    ASSERT_GE(n, 3);
    std::vector<Vec2> polygon;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = out[i].position;
        polygon.push_back(p);
        EXPECT_TRUE(p.x >= kOutput.min.x && p.x <= kOutput.max.x && p.y >= kOutput.min.y && p.y <= kOutput.max.y)
            << "vertex " << i << " at " << p.x << "," << p.y;
        const Vec2 expected = UvAt(c.quad, p);
        EXPECT_NEAR(out[i].uv.x, expected.x, 1e-5) << "vertex " << i;
        EXPECT_NEAR(out[i].uv.y, expected.y, 1e-5) << "vertex " << i;
    }
    // The polygon keeps the quad's winding, so the fan of triangles drawn from it covers it once.
    const std::vector<Vec2> original(std::begin(c.quad.corners), std::end(c.quad.corners));
    EXPECT_NEAR(std::fabs(SignedArea(polygon)), c.keptArea, 1e-2);
    EXPECT_GT(SignedArea(polygon) * SignedArea(original), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadClipping,
    ::testing::Values(
        ClipCase{"wholly inside", Rect({50, 30}, 20, 10, 30), QuadPlacement::Inside, 0},
        ClipCase{"touching the edges from inside", Rect({50, 30}, 100, 60), QuadPlacement::Inside, 0},
        ClipCase{"beyond the right edge", Rect({130, 30}, 20, 10, 45), QuadPlacement::Outside, 0},
        // A diamond |x + c| + |y + c| <= 10 sqrt 2 near the corner at the origin.
        ClipCase{"only its bounding box overlaps a corner", Rect({-8, -8}, 20, 20, 45), QuadPlacement::Crossing, 0},
        ClipCase{"its tip pokes in at a corner", Rect({-5, -5}, 20, 20, 45), QuadPlacement::Crossing,
                 std::pow(14.142136 - 10, 2) / 2},
        ClipCase{"a background larger than the output", Rect({50, 30}, 300, 120, 0, 0.1f, 0.9f, 0.2f, 0.8f),
                 QuadPlacement::Crossing, 6000},
        ClipCase{"mirrored (clockwise corners)", Rect({50, 30}, -300, 120), QuadPlacement::Crossing, 6000},
        ClipCase{"turned across the left edge", Rect({0, 30}, 20, 20, 30), QuadPlacement::Crossing, 200},
        ClipCase{"turned across two edges", Rect({100, 60}, 40, 40, 20), QuadPlacement::Crossing, 400}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(QuadClipping, CornersThatAreNotNumbersAreLeftOut) {
    TestQuad q = Rect({50, 30}, 20, 10);
    q.corners[2].x = std::nanf("");
    EXPECT_EQ(PlaceQuad(q.corners, kOutput), QuadPlacement::Outside);
    // Cut anyway, they give nothing rather than vertices that are not numbers either.
    ClipVertex out[kMaxClippedVertices];
    EXPECT_EQ(ClipQuad(q.corners, q.uv, kOutput, out), 0);
}

struct CoverCase {
    std::string what;
    TestQuad quad;
    float margin;  // of the quad's sides
    bool covers;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.what; }
};

class QuadCovering : public ::testing::TestWithParam<CoverCase> {};

TEST_P(QuadCovering, OnlyAQuadReachingPastEveryEdgeCovers) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(QuadCoversRect(c.quad.corners, kOutput, c.margin, c.margin), c.covers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadCovering,
    ::testing::Values(CoverCase{"larger on every side", Rect({50, 30}, 120, 80), 0.05f, true},
                      // 10 of 120 reach past each side: a margin of 5% fits, 10% does not
                      CoverCase{"margin eats the overlap", Rect({50, 30}, 120, 80), 0.1f, false},
                      // from -10 to 104: the left keeps its 5%, the right has only 3.5%
                      CoverCase{"too little to spare on the right alone", Rect({47, 30}, 114, 80), 0.05f, false},
                      CoverCase{"exactly the output, with a margin", Rect({50, 30}, 100, 60), 0.01f, false},
                      CoverCase{"exactly the output, no margin", Rect({50, 30}, 100, 60), 0, true},
                      CoverCase{"short of the top", Rect({50, 25}, 140, 58), 0, false},
                      CoverCase{"turned, large enough", Rect({50, 30}, 200, 200, 30), 0.05f, true},
                      CoverCase{"turned, a corner shows", Rect({50, 30}, 118, 78, 20), 0, false},
                      CoverCase{"mirrored", Rect({50, 30}, -120, 80), 0.05f, true},
                      CoverCase{"flat", Rect({50, 30}, 120, 0), 0, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(QuadCovering, AQuadThatIsNotAParallelogramNeverCovers) {
    TestQuad q = Rect({50, 30}, 300, 300);
    q.corners[2] = q.corners[2] + Vec2{40, 0};
    EXPECT_FALSE(QuadCoversRect(q.corners, kOutput, 0, 0));
}

// Frames of world quads for the planner: a 1280 x 720 output seeing 10 world units of height
// (72 pixels a unit), with a background and a lane strip in front and units after them.
class Backdrop : public ::testing::Test {
protected:
    using Action = BackdropPlanner::Action;

    static DrawQuad Quad(Vec2 centre, Vec2 size, int atlas = 0, Color color = {}) {
        DrawQuad q;
        q.atlas = atlas;
        q.color = color;
        const Vec2 h = size * 0.5f;
        q.corners[0] = {centre.x - h.x, centre.y - h.y};
        q.corners[1] = {centre.x + h.x, centre.y - h.y};
        q.corners[2] = {centre.x + h.x, centre.y + h.y};
        q.corners[3] = {centre.x - h.x, centre.y + h.y};
        q.uv[0] = {0, 1};
        q.uv[1] = {1, 1};
        q.uv[2] = {1, 0};
        q.uv[3] = {0, 0};
        return q;
    }
    // The background and lane strip, then a unit that walks a little every frame.
    std::vector<DrawQuad> Frame(int frame) const {
        return {Quad({0, 0}, {19, 11}, 1), Quad({0, -2}, {19, 1}, 1), Quad({-5 + 0.01f * float(frame), -2}, {1, 1})};
    }
    BackdropPlanner::Plan Next(const std::vector<DrawQuad>& quads) { return planner.Next(quads, view, versions); }
    // Runs frames until the planner builds, at most `limit`; returns how many it took.
    int FramesUntilBuilt(int limit = 100) {
        for (int f = 1; f <= limit; ++f, ++frame)
            if (Next(Frame(frame)).action == Action::Build) return f;
        return -1;
    }

    BackdropPlanner planner;
    BackdropPlanner::View view{{0, 0}, 5, Color::FromBytes(24, 28, 36), 1280, 720};
    std::vector<uint64_t> versions{3, 7};
    int frame = 0;
};

TEST_F(Backdrop, SettledLeadingQuadsBecomeOnePictureUntilOneOfThemChanges) {
    // The first frame has nothing to compare with; then kSettleFrames frames must agree.
    EXPECT_EQ(FramesUntilBuilt(), BackdropPlanner::kSettleFrames + 1);
    for (int f = 0; f < 5; ++f) {
        const BackdropPlanner::Plan plan = Next(Frame(++frame));
        EXPECT_EQ(plan.action, Action::Reuse);
        EXPECT_EQ(plan.count, 2u) << "the walking unit is never part of the picture";
    }
    std::vector<DrawQuad> flashed = Frame(++frame);
    flashed[1].color.g = 0.5f;
    EXPECT_EQ(Next(flashed).action, Action::DrawAll);
    EXPECT_EQ(Next(Frame(++frame)).action, Action::DrawAll) << "a changed quad starts the settling again";
}

TEST_F(Backdrop, AQuadThatChangedWhileSettlingIsLeftOut) {
    // The lane strip moves once, midway through the settling frames: only the background stays.
    for (int f = 0; f < 6; ++f) Next(Frame(++frame));
    std::vector<DrawQuad> nudged = Frame(++frame);
    nudged[1].corners[0].x += 0.25f;
    Next(nudged);
    BackdropPlanner::Plan plan;
    for (int f = 0; f < 30 && plan.action != Action::Build; ++f) plan = Next(Frame(++frame));
    ASSERT_EQ(plan.action, Action::Build);
    EXPECT_EQ(plan.count, 1u);
}

struct Change {
    std::string what;
    void (*apply)(BackdropPlanner::View&, std::vector<uint64_t>&, std::vector<DrawQuad>&);
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }
};

class BackdropChanges : public Backdrop, public ::testing::WithParamInterface<Change> {};

TEST_P(BackdropChanges, NeverShowAStalePicture) {
    ASSERT_GT(FramesUntilBuilt(), 0);
    std::vector<DrawQuad> quads = Frame(++frame);
    GetParam().apply(view, versions, quads);
    EXPECT_EQ(Next(quads).action, Action::DrawAll);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackdropChanges,
    ::testing::Values(
        Change{"camera shakes", [](auto& v, auto&, auto&) { v.centre.x += 0.01f; }},
        Change{"camera zooms", [](auto& v, auto&, auto&) { v.orthographicSize = 5.5f; }},
        Change{"background colour", [](auto& v, auto&, auto&) { v.background.r = 1; }},
        Change{"window resized", [](auto& v, auto&, auto&) { v.width = 1920; }},
        Change{"atlas repainted", [](auto&, auto& versions, auto&) { ++versions[1]; }},
        Change{"atlas added", [](auto&, auto& versions, auto&) { versions.push_back(1); }},
        Change{"backdrop quad gone", [](auto&, auto&, auto& q) { q.erase(q.begin() + 1, q.end()); }},
        Change{"other picture", [](auto&, auto&, auto& q) { q[0].uv[2].x = 0.5f; }},
        Change{"other atlas", [](auto&, auto&, auto& q) { q[0].atlas = 0; }},
        Change{"moved in depth", [](auto&, auto&, auto& q) { q[1].depth = 2; }},
        Change{"no world at all", [](auto&, auto&, auto& q) { q.clear(); }}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Backdrop, LessThanAScreenOfPixelsIsNotWorthAPicture) {
    // A small banner in front stays the same, but a picture of it would cost a screen copy.
    auto small = [](int f) {
        return std::vector<DrawQuad>{Quad({0, 0}, {4, 4}, 1), Quad({-5 + 0.01f * float(f), -2}, {1, 1})};
    };
    for (int f = 0; f < 50; ++f) EXPECT_EQ(Next(small(++frame)).action, Action::DrawAll);
}

TEST_F(Backdrop, ALostPictureIsNotReused) {
    ASSERT_GT(FramesUntilBuilt(), 0);
    planner.Forget();
    EXPECT_EQ(Next(Frame(++frame)).action, Action::DrawAll);
    EXPECT_EQ(FramesUntilBuilt(), BackdropPlanner::kSettleFrames - 1) << "it settles again from the frames after";
}

}  // namespace
}  // namespace engine
