// The browser backend's frame: the draw list turned into the vertices and draws the page's WebGL
// code runs, in the same places and order as the desktop backend paints them.
#include "engine/platform/web/web_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine {
namespace {

// Every text gets a picture of a fixed size; ids count up.
class FixedLabels : public WebLabelSource {
public:
    int width = 40, height = 20;
    std::vector<LabelRequest> asked;
    const WebLabel* Label(const DrawText& text, const LabelRequest& request) override {
        asked.push_back(request);
        if (text.text.empty()) return nullptr;
        const int32_t id = static_cast<int32_t>(labels_.size() + 100);
        return &labels_.try_emplace(text.text, WebLabel{id, width, height}).first->second;
    }

private:
    std::map<std::string, WebLabel> labels_;
};

DrawQuad Box(int atlas, Vec2 min, Vec2 max, Color color = {}) {
    DrawQuad q;
    q.atlas = atlas;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = color;
    return q;
}

const auto kAllAtlases = [](int) { return true; };

TEST(WebFrameTest, WorldQuadsGoThroughTheCameraAndTheInterfaceIsFlippedToTopLeftPixels) {
    DrawList list;
    list.camera.present = true;
    list.camera.centre = {10, 0};
    list.camera.orthographicSize = 5;  // 10 units tall on a 200 pixel output: 20 pixels a unit
    list.camera.background = Color::FromBytes(1, 2, 3);
    list.AddWorldQuad(Box(0, {10, 0}, {11, 2}, Color::FromBytes(255, 128, 0, 64)));
    list.AddUiQuad(Box(1, {0, 0}, {30, 10}));
    FixedLabels labels;
    WebFrame frame;
    frame.Build(list, 400, 200, labels, kAllAtlases);

    EXPECT_EQ(frame.background(), 0xFF030201u);
    ASSERT_EQ(frame.draws().size(), 2u);
    ASSERT_EQ(frame.vertices().size(), 8u);
    const WebVertex& worldFirst = frame.vertices()[0];  // the quad's bottom-left corner
    EXPECT_FLOAT_EQ(worldFirst.x, 200);
    EXPECT_FLOAT_EQ(worldFirst.y, 100);
    EXPECT_FLOAT_EQ(worldFirst.v, 1);
    EXPECT_EQ(worldFirst.rgba, 0x400080FFu);
    const WebVertex& worldTop = frame.vertices()[2];  // its top-right corner
    EXPECT_FLOAT_EQ(worldTop.x, 220);
    EXPECT_FLOAT_EQ(worldTop.y, 60);
    const WebVertex& uiFirst = frame.vertices()[4];  // bottom-left of the screen
    EXPECT_FLOAT_EQ(uiFirst.x, 0);
    EXPECT_FLOAT_EQ(uiFirst.y, 200);
    EXPECT_EQ(frame.draws()[1].kind, WebDraw::kAtlas);
    EXPECT_EQ(frame.draws()[1].texture, 1);
    EXPECT_EQ(frame.draws()[1].first, 1u);
    EXPECT_EQ(frame.draws()[1].count, 1u);
}

TEST(WebFrameTest, WithoutACameraOnlyTheInterfaceIsDrawnAndMissingAtlasesAreLeftOut) {
    DrawList list;
    list.AddWorldQuad(Box(0, {0, 0}, {1, 1}));  // no camera: not drawn
    list.AddUiQuad(Box(3, {0, 0}, {10, 10}));   // the page has no atlas 3 yet
    list.AddUiQuad(Box(1, {20, 0}, {30, 10}));
    FixedLabels labels;
    WebFrame frame;
    frame.Build(list, 100, 100, labels, [](int atlas) { return atlas < 3; });
    ASSERT_EQ(frame.draws().size(), 1u);
    EXPECT_EQ(frame.draws()[0].texture, 1);
    EXPECT_EQ(frame.vertices().size(), 4u);
}

// A text's picture lands where the desktop puts it: at the anchor's side of its rectangle, or
// centred, overflowing it when larger, on whole pixels.
TEST(WebFrameTest, TextsSitAtTheirAnchorInTheirRectangle) {
    struct Case {
        TextAnchor anchor;
        float left, top;  // expected top-left pixel of a 40 x 20 picture
    };
    // The rectangle: x 100 to 201, y 50 to 101 from the bottom of a 300 pixel output, so 199 to
    // 250 from the top.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 199},    {TextAnchor::MiddleCenter, 131, 215},
        {TextAnchor::LowerRight, 161, 230},   {TextAnchor::MiddleLeft, 100, 215},
        {TextAnchor::UpperCenter, 131, 199},  {TextAnchor::LowerLeft, 100, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        DrawList list;
        DrawText text;
        text.text = "Hello";
        text.rectMin = {100, 50};
        text.rectMax = {201, 101};
        text.alignment = c.anchor;
        text.color = Color::FromBytes(10, 20, 30, 255);
        list.AddText(text);
        FixedLabels labels;
        WebFrame frame;
        frame.Build(list, 400, 300, labels, kAllAtlases);
        ASSERT_EQ(frame.draws().size(), 1u);
        EXPECT_EQ(frame.draws()[0].kind, WebDraw::kText);
        EXPECT_EQ(frame.draws()[0].texture, 100);
        const auto& v = frame.vertices();
        ASSERT_EQ(v.size(), 4u);
        // Corners 0 (bottom left) and 2 (top right) of the picture.
        EXPECT_FLOAT_EQ(v[0].x, c.left);
        EXPECT_FLOAT_EQ(v[0].y, c.top + 20);
        EXPECT_FLOAT_EQ(v[2].x, c.left + 40);
        EXPECT_FLOAT_EQ(v[2].y, c.top);
        EXPECT_FLOAT_EQ(v[2].u, 1);
        EXPECT_FLOAT_EQ(v[2].v, 0);
        EXPECT_EQ(v[0].rgba, 0xFF1E140Au);
        // Wrapped at the rectangle's width, lines aligned as the anchor's column says.
        ASSERT_EQ(labels.asked.size(), 1u);
        EXPECT_EQ(labels.asked[0].wrapWidth, 101);
        EXPECT_EQ(labels.asked[0].align, HorizontalSlot(c.anchor));
    }
}

TEST(WebFrameTest, TextSizesAreClampedAndAnUndrawableTextIsSkipped) {
    DrawList list;
    DrawText huge;
    huge.text = "Big";
    huge.fontSize = 5000;
    huge.wrap = false;
    list.AddText(huge);
    DrawText empty;
    empty.text = "";
    list.AddText(empty);
    FixedLabels labels;
    WebFrame frame;
    frame.Build(list, 100, 100, labels, kAllAtlases);
    ASSERT_EQ(labels.asked.size(), 2u);
    EXPECT_EQ(labels.asked[0].pixels, WebFrame::kMaxTextPixels);
    EXPECT_EQ(labels.asked[0].wrapWidth, 0);
    EXPECT_EQ(frame.draws().size(), 1u);
}

// Interface quads of one atlas with a text between them that overlaps neither join one draw;
// a text under a later quad keeps its place before it.
TEST(WebFrameTest, TheInterfaceIsRegroupedOnlyWhereNothingOverlaps) {
    DrawList list;
    list.AddUiQuad(Box(1, {0, 0}, {10, 10}));
    DrawText apart;
    apart.text = "apart";
    apart.rectMin = {200, 200};
    apart.rectMax = {240, 220};
    list.AddText(apart);
    list.AddUiQuad(Box(1, {20, 0}, {30, 10}));
    DrawText under;
    under.text = "under";
    under.rectMin = {50, 0};
    under.rectMax = {90, 20};
    list.AddText(under);
    list.AddUiQuad(Box(1, {40, 0}, {100, 30}));
    FixedLabels labels;
    WebFrame frame;
    frame.Build(list, 300, 300, labels, kAllAtlases);
    std::vector<std::pair<int, int>> draws;
    for (const WebDraw& d : frame.draws()) draws.emplace_back(d.kind, d.texture);
    const std::vector<std::pair<int, int>> expected{
        {WebDraw::kAtlas, 1}, {WebDraw::kText, 100}, {WebDraw::kText, 101}, {WebDraw::kAtlas, 1}};
    EXPECT_EQ(draws, expected);
    EXPECT_EQ(frame.draws()[0].count, 2u);
}

}  // namespace
}  // namespace engine
