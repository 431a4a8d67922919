// The camera fit: the design width is kept on any screen shape (or the height, or a blend),
// once, on the first tick.
#include "game/presentation/camera_constant_width.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

class CameraConstantWidthTest : public engine::testing::EngineTest {
protected:
    engine::Camera& MakeCamera(engine::Vec2 screen, bool orthographic, float widthOrHeight) {
        platform.SetScreenSize(screen);
        engine::GameObject& o = scene().CreateObject("Main Camera");
        auto& camera = o.AddComponent<engine::Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 8;
        camera.fieldOfView = 60;
        o.AddComponent<CameraConstantWidth>().WidthOrHeight = widthOrHeight;
        return camera;
    }
};

TEST_F(CameraConstantWidthTest, TheFitFollowsTheScreenShapeAndTheBlend) {
    struct Case {
        engine::Vec2 screen;
        bool orthographic;
        float widthOrHeight;
        float expected;  // orthographic size, or vertical field of view in degrees
    };
    const Case cases[] = {
        {{720, 1280}, true, 0, 8},           // the design shape: unchanged
        {{960, 1280}, true, 0, 6},           // wider: shrinks to 0.75
        {{1440, 1280}, true, 0, 4},          // twice as wide: half
        {{960, 1280}, true, 1, 8},           // height held
        {{960, 1280}, true, 0.5f, 7},        // half way
        {{960, 1280}, true, 3, 8},           // the blend is clamped
        {{720, 1280}, false, 0, 60},
        {{960, 1280}, false, 0, 46.83f},
        {{960, 1280}, false, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " ortho " << c.orthographic
                                        << " blend " << c.widthOrHeight);
        engine::Camera& camera = MakeCamera(c.screen, c.orthographic, c.widthOrHeight);
        Frames(1);
        if (c.orthographic) {
            EXPECT_NEAR(camera.orthographicSize, c.expected, 1e-4);
            EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
        } else {
            EXPECT_NEAR(camera.fieldOfView, c.expected, 0.01);
            EXPECT_FLOAT_EQ(camera.orthographicSize, 8);
        }
        scene().Destroy(camera.gameObject());
        Frames(1);
    }
}

TEST_F(CameraConstantWidthTest, TheFitIsMadeOnceAndThenTheBehaviourRests) {
    engine::Camera& camera = MakeCamera({960, 1280}, true, 0);
    auto& fit = *camera.gameObject().GetComponent<CameraConstantWidth>();
    Frames(1);
    EXPECT_FLOAT_EQ(fit.initialSize, 8);
    EXPECT_FLOAT_EQ(fit.targetAspect, 720.0f / 1280.0f);
    EXPECT_FALSE(fit.enabled());
    platform.SetScreenSize({1440, 1280});
    Frames(3);
    EXPECT_NEAR(camera.orthographicSize, 6, 1e-4) << "a later change of shape is not followed";
}

TEST(CameraConstantWidthFovTest, TheOtherAxisFieldOfView) {
    // A square view keeps its angle; the design's horizontal angle for 60 degrees vertical at 9:16.
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-4);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(60, 1280.0f / 720.0f), 35.98, 0.01);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(35.98f, 0.75f), 46.83, 0.01);
}

}  // namespace
}  // namespace game
