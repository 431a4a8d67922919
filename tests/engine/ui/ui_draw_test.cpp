// What the interface hands the backend: elements in hierarchy order, canvases by sorting order,
// tints of button states, filled bars, sliders and texts.
#include "engine/render/sprite_store.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::UiTest;

// The interface's quads in draw order, told apart by their red channel (tenths).
std::vector<int> QuadOrder(const DrawList& list) {
    // Every box gets its own tenth of red, so a quad names its element. Adding 0.5 before the cast
    // rounds to the nearest tenth: 0.3 becomes 3.5, then 3, even if the float product lands
    // slightly under.
    std::vector<int> order;
    for (const DrawQuad& q : list.uiQuads) order.push_back(static_cast<int>(q.color.r * 10 + 0.5f));
    return order;
}

class UiDrawTest : public UiTest {
protected:
    // All parentless boxes share one spot, 75 to 125 on both axes, so their overlap leaves draw
    // order as the only difference. With a parent, the same offset is measured from the parent's
    // centre.
    ui::Image& Box(const std::string& name, float red, GameObject* parent = nullptr) {
        auto& img = Element(name, {100, 100}, {50, 50}, parent).AddComponent<ui::Image>();
        img.color = {red, 0, 0, 1};
        return img;
    }
};

TEST_F(UiDrawTest, HierarchyPreOrderLaterOnTopAndHiddenElementsSkipped) {
    auto& a = Box("A", 0.1f);
    Box("A child", 0.2f, &a.gameObject());
    Box("B", 0.3f);
    // Three separate ways to vanish: an inactive object, a disabled component and zero alpha. None
    // of them may leave a quad behind.
    Box("Hidden", 0.4f).gameObject().SetActive(false);
    Box("Disabled", 0.5f).SetEnabled(false);
    Box("Invisible", 0.6f).color.a = 0;
    EXPECT_EQ(QuadOrder(Drawn()), (std::vector<int>{1, 2, 3}));
    // Among the canvas's children A now comes after B, and its child travels with it: 3, then 1,
    // 2.
    a.gameObject().transform().SetSiblingIndex(1);
    EXPECT_EQ(QuadOrder(Drawn()), (std::vector<int>{3, 1, 2}));
}

TEST_F(UiDrawTest, ALargerSortingOrderDrawsAboveAndCatchesTouchesFirst) {
    GameObject& overlayObject = scene().CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<ui::Canvas>();
    overlay.sortingOrder = 5;
    GameObject& top = scene().CreateObject("Top", &overlayObject);
    auto& tr = top.AddComponent<ui::RectTransform>();
    // Filling the whole canvas puts this image under the later tap at the screen centre, where the
    // button also lies.
    tr.StretchToParent();
    top.AddComponent<ui::Image>().color = {0.9f, 0, 0, 1};
    int clicks = 0;
    // The button goes on the fixture's canvas and is created after the overlay, so creation order
    // alone would put it on top.
    AddButton("Under", {640, 360}, {100, 100}, clicks).gameObject().GetComponent<ui::Image>()->color = {0.1f, 0, 0, 1};
    EXPECT_EQ(QuadOrder(Drawn()), (std::vector<int>{1, 9}));
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    // Now below the fixture's canvas; drawing and touch order must both flip without rebuilding
    // anything.
    overlay.sortingOrder = -1;
    EXPECT_EQ(QuadOrder(Drawn()), (std::vector<int>{9, 1}));
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawTest, ButtonStatesTintTheirTargetGraphic) {
    int clicks = 0;
    ui::Button& b = AddButton("B", {200, 200}, {100, 100}, clicks);
    // White leaves the tint unchanged when multiplied, so the drawn colour can be compared with
    // the state colour directly.
    b.gameObject().GetComponent<ui::Image>()->color = {1, 1, 1, 1};
    EXPECT_EQ(Drawn().uiQuads.at(0).color, b.normalColor);
    // Injected without running a frame: the single frame inside Drawn must both handle the press
    // and show its tint.
    eng.InjectFinger({FingerEvent::Kind::Down, 0, {200, 200}});
    EXPECT_EQ(Drawn().uiQuads.at(0).color, b.pressedColor);
    eng.InjectFinger({FingerEvent::Kind::Up, 0, {200, 200}});
    EXPECT_EQ(Drawn().uiQuads.at(0).color, b.normalColor);
    b.interactable = false;
    EXPECT_EQ(Drawn().uiQuads.at(0).color, b.disabledColor);
    // Game code's own colour stays as set: the tint multiplies it at drawing time.
    EXPECT_EQ(b.gameObject().GetComponent<ui::Image>()->color, (Color{1, 1, 1, 1}));
    // A chosen target graphic elsewhere gets the tint instead.
    auto& other = Box("Other", 1.0f);
    b.targetGraphic = &other;
    const DrawList& list = Drawn();
    // The button is still disabled, yet its own image is back to plain white because the tint has
    // moved to the other box.
    EXPECT_EQ(list.uiQuads.at(0).color, (Color{1, 1, 1, 1}));
    // The disabled tint times pure red: green and blue stay 0, red is 1 x 0.78 and alpha 1 x 0.5.
    EXPECT_EQ(list.uiQuads.at(1).color, (Color{0.78f, 0, 0, 0.5f}));
}

TEST_F(UiDrawTest, FilledImagesShowTheirShareFromTheChosenSide) {
    struct Case {
        float amount;
        ui::FillOrigin origin;
        float left, right;  // screen x of the quad
    };
    // The full bar runs from 75 to 125. Half from the left ends at 75 + 25 = 100, a fifth from the
    // right starts at 125 - 10 = 115, and 7 counts as full.
    const Case cases[] = {{1, ui::FillOrigin::Left, 75, 125},   {0.5f, ui::FillOrigin::Left, 75, 100},
                          {0.2f, ui::FillOrigin::Right, 115, 125}, {7, ui::FillOrigin::Left, 75, 125}};
    auto& bar = Box("Bar", 0.1f);
    bar.type = ui::ImageType::Filled;
    for (const Case& c : cases) {
        bar.fillAmount = c.amount;
        bar.fillOrigin = c.origin;
        const DrawQuad& q = Drawn().uiQuads.at(0);
        EXPECT_NEAR(q.corners[0].x, c.left, 1e-3) << c.amount;
        EXPECT_NEAR(q.corners[1].x, c.right, 1e-3) << c.amount;
    }
    // No share means no quad at all, not one of zero width. NaN needs its own case because it
    // fails every comparison, so a plain clamp can let it through.
    for (float nothing : {0.0f, -1.0f, std::nanf("")}) {
        bar.fillAmount = nothing;
        EXPECT_TRUE(Drawn().uiQuads.empty());
    }
}

TEST_F(UiDrawTest, SliderKeepsItsValueInRangeAndDrivesItsFill) {
    auto& fill = Box("Fill", 0.1f);
    auto& slider = Element("Slider", {0, 0}, {0, 0}).AddComponent<ui::Slider>();
    slider.fillImage = &fill;
    slider.SetMaxValue(100);
    struct Case {
        float set, value, fill;
    };
    // Out-of-range values stop at the nearest end, and NaN gives 0 instead of reaching the fill
    // image.
    for (Case c : {Case{50, 50, 0.5f}, Case{111.1f, 100, 1}, Case{-3, 0, 0}, Case{std::nanf(""), 0, 0}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill) << c.set;
    }
    slider.SetValue(80);
    slider.SetMaxValue(40);  // a smaller range pulls the value in
    EXPECT_FLOAT_EQ(slider.value(), 40);
    slider.wholeNumbers = true;
    slider.SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider.value(), 13);
    // The maximum is still 40, so both ends now meet.
    slider.SetMinValue(40);  // an empty range shows an empty bar, never a division by zero
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(UiDrawTest, LabelsBecomeTextItemsInDrawOrderScaledToTheWindow) {
    // One and a half times the 1280 x 720 reference, so every canvas measure below grows by 1.5.
    platform.SetScreenSize({1920, 1080});
    Box("Back", 0.1f);
    auto& label = Element("Caption", {100, 100}, {200, 40}).AddComponent<ui::Label>("Привет, Lanebound");
    label.fontSize = 20;
    label.bold = true;
    label.alignment = TextAnchor::UpperLeft;
    label.color = {1, 0.5f, 0, 1};
    Box("Front", 0.2f);
    Element("Empty", {0, 0}, {10, 10}).AddComponent<ui::Label>();
    const DrawList& list = Drawn();
    // Back, caption and front: the text between the two boxes keeps their quads in separate
    // commands, and the empty label adds none.
    ASSERT_EQ(list.uiCommands.size(), 3u);
    EXPECT_EQ(list.uiCommands[1].kind, UiCommand::Kind::Text);
    const DrawText& t = list.texts.at(0);
    EXPECT_EQ(t.text, "Привет, Lanebound");
    EXPECT_FLOAT_EQ(t.fontSize, 30);
    // On the canvas the label spans 0 to 200 across and 80 to 120 up; times 1.5 that is 0 to 300
    // and 120 to 180.
    EXPECT_EQ(t.rectMin, (Vec2{0, 120}));
    EXPECT_EQ(t.rectMax, (Vec2{300, 180}));
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.alignment, TextAnchor::UpperLeft);
    label.SetEnabled(false);
    EXPECT_TRUE(Drawn().texts.empty());
}

TEST_F(UiDrawTest, APlainRectangleAndASpriteShareAtlasZeroInOneBatch) {
    // The sprite store is reached through static calls, not through the fixture, so the name may
    // already be registered when this test runs.
    if (!Sprites::Has("Test/Icon"))
        Sprites::Generate("Test/Icon", 16, 16, [](CanvasPainter& p) { p.FillCircle({8, 8}, 7, {}); });
    Box("Plain", 0.1f);
    Box("Icon", 0.2f).sprite = Sprites::Get("Test/Icon");
    const DrawList& list = Drawn();
    ASSERT_EQ(list.uiQuads.size(), 2u);
    // Quads can share a batch only while they use the same atlas, so a plain box borrows the white
    // sprite's atlas.
    EXPECT_EQ(list.uiBatches.size(), 1u);
    EXPECT_EQ(list.uiQuads[0].atlas, Sprites::White().atlas);
}

}  // namespace
}  // namespace engine
