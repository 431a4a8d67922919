// Canvas scaling to the window and the placement of anchored elements in screen pixels.
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiTest;

struct ScaleCase {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, TheReferenceLayoutAlwaysFitsAndEdgeAnchorsFollowTheEdges) {
    const ScaleCase& c = GetParam();
    platform.SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-3);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-3);

    // A 100 x 50 button pinned 10 canvas pixels inside the top-right corner.
    GameObject& pinned = scene().CreateObject("Pinned", canvasObject);
    auto& r = pinned.AddComponent<ui::RectTransform>();
    r.SetAnchor({1, 1});
    r.pivot = {1, 1};
    r.size = {100, 50};
    r.SetAnchoredPosition({-10, -10});
    Vec2 corners[4];
    ASSERT_TRUE(eng.ui().ScreenCorners(pinned, corners));
    EXPECT_NEAR(corners[2].x, c.screen.x - 10 * c.scale, 1e-3);
    EXPECT_NEAR(corners[2].y, c.screen.y - 10 * c.scale, 1e-3);
    EXPECT_NEAR(corners[0].x, c.screen.x - 110 * c.scale, 1e-3);
    EXPECT_NEAR(corners[0].y, c.screen.y - 60 * c.scale, 1e-3);

    // A tap at the element's centre in screen pixels reaches it.
    int clicks = 0;
    pinned.AddComponent<ui::Image>();
    pinned.AddComponent<ui::Button>().AddListener([&] { ++clicks; });
    Tap(eng.ui().ScreenCentre(pinned));
    EXPECT_EQ(clicks, 1);
    Tap({c.screen.x - 120 * c.scale, c.screen.y - 35 * c.scale});  // just left of it
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaling,
                         ::testing::Values(ScaleCase{{1280, 720}, 1, {1280, 720}},
                                           ScaleCase{{1920, 1080}, 1.5f, {1280, 720}},
                                           // 4:3 is narrower than 16:9: width matched, canvas taller.
                                           ScaleCase{{800, 600}, 0.625f, {1280, 960}},
                                           // A phone wider than 16:9: height matched, canvas wider.
                                           ScaleCase{{2400, 1080}, 1.5f, {1600, 720}}));

TEST(CanvasScaleModes, EachModeMatchesItsDimension) {
    const Vec2 ref{1280, 720}, screen{800, 600};
    EXPECT_FLOAT_EQ(ui::Canvas::ScaleFor(screen, ref, ui::CanvasScaleMode::MatchWidth), 0.625f);
    EXPECT_FLOAT_EQ(ui::Canvas::ScaleFor(screen, ref, ui::CanvasScaleMode::MatchHeight), 600.0f / 720.0f);
    EXPECT_FLOAT_EQ(ui::Canvas::ScaleFor({0, 0}, ref, ui::CanvasScaleMode::Expand), 1);
}

TEST_F(UiTest, StretchedPivotedScaledAndNestedElementsPlaceCorrectly) {
    // A panel filling the canvas less a 20 pixel margin, and a child 40 x 40 centred in it but
    // moved by its transform and grown by its scale (a button pulse).
    GameObject& panel = scene().CreateObject("Panel", canvasObject);
    auto& pr = panel.AddComponent<ui::RectTransform>();
    pr.StretchToParent();
    pr.size = {-40, -40};
    GameObject& child = Element("Child", {30, -20}, {40, 40}, &panel);
    child.transform().localScale = {1.5f, 1.5f};
    Vec2 p[4], c[4];
    ASSERT_TRUE(eng.ui().ScreenCorners(panel, p));
    EXPECT_EQ(p[0], (Vec2{20, 20}));
    EXPECT_EQ(p[2], (Vec2{1260, 700}));
    ASSERT_TRUE(eng.ui().ScreenCorners(child, c));
    EXPECT_EQ(c[0], (Vec2{640 + 30 - 30, 360 - 20 - 30}));
    EXPECT_EQ(c[2], (Vec2{640 + 30 + 30, 360 - 20 + 30}));
    // Turned a quarter: the bottom-left corner goes to the bottom-right.
    child.transform().localScale = {1, 1};
    child.transform().localRotation = 90;
    ASSERT_TRUE(eng.ui().ScreenCorners(child, c));
    EXPECT_NEAR(c[0].x, 670 + 20, 1e-3);
    EXPECT_NEAR(c[0].y, 340 - 20, 1e-3);
    panel.SetActive(false);
    EXPECT_FALSE(eng.ui().ScreenCorners(child, c));
}

}  // namespace
}  // namespace engine
