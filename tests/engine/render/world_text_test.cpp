// Texts standing in the world: projected through the camera into the interface layer, ahead of
// every widget, and left out when they cannot be seen.
#include "engine/render/world_text.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

class WorldTextTest : public RenderTest {
protected:
    WorldTextTest() {
        platform.SetScreenSize({1280, 720});
        camera->orthographicSize = 5;  // 720 pixels for 10 world units: 72 pixels a unit
    }
    WorldText& AddText(const char* text, Vec3 at) {
        GameObject& o = scene().CreateObject("Caption");
        o.transform().localPosition = at;
        auto& t = o.AddComponent<WorldText>(text);
        t.height = 0.5f;
        return t;
    }
};

TEST_F(WorldTextTest, ATextIsCentredOnItsProjectedPointAtItsWorldHeight) {
    camera->transform().localPosition = {1, 0, -10};
    AddText("+3", {2, 2, 0});
    const DrawList& list = Drawn();
    ASSERT_EQ(list.texts.size(), 1u);
    ASSERT_EQ(list.uiCommands.size(), 1u);
    EXPECT_EQ(list.uiCommands[0].kind, UiCommand::Kind::Text);
    const DrawText& d = list.texts[0];
    EXPECT_EQ(d.text, "+3");
    EXPECT_FLOAT_EQ(d.fontSize, 36);
    EXPECT_FALSE(d.wrap);
    // One unit right of the camera and two up: (640 + 72, 360 + 144).
    EXPECT_FLOAT_EQ((d.rectMin.x + d.rectMax.x) / 2, 712);
    EXPECT_FLOAT_EQ((d.rectMin.y + d.rectMax.y) / 2, 504);
}

TEST_F(WorldTextTest, EmptyInvisibleDisabledAndOffScreenTextsAreNotDrawn) {
    AddText("", {0, 0, 0});
    AddText("far", {40, 0, 0});
    AddText("clear", {0, 0, 0}).color.a = 0;
    AddText("off", {0, 0, 0}).SetEnabled(false);
    WorldText& removed = AddText("gone", {0, 0, 0});
    scene().Destroy(removed.gameObject());
    Frames(1);
    AddText("shown", {0, 1, 0});
    const DrawList& list = Drawn();
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "shown");
}

}  // namespace
}  // namespace engine::testing
