// Conversions between world, viewport and screen points at different window shapes.
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using testing::RenderTest;

// A window size in pixels and the width-to-height ratio the camera must derive from it.
struct ScreenCase {
    Vec2 screen;
    float aspect;
};

// RenderTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base class.
class CameraConversions : public RenderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraConversions, RoundTripsAndEdgesMatchTheVisibleArea) {
    platform.SetScreenSize(GetParam().screen);
    camera->transform().localPosition = {3, -1, -10};
    camera->orthographicSize = 4;
    EXPECT_FLOAT_EQ(camera->aspect(), GetParam().aspect);
    // orthographicSize is half the visible height, so with the camera at y = -1 the view runs from
    // -5 to 3. Half the width follows from the aspect: at 960 x 1280 it is 4 * 0.75 = 3, and x
    // runs from 0 to 6.
    const float halfW = 4 * GetParam().aspect;

    // The viewport's corners are the visible area's corners.
    const Vec3 bottomLeft = camera->ViewportToWorldPoint({0, 0, 10});
    EXPECT_NEAR(bottomLeft.x, 3 - halfW, 1e-4);
    EXPECT_NEAR(bottomLeft.y, -5, 1e-4);
    EXPECT_NEAR(bottomLeft.z, 0, 1e-4);  // ten units in front of the camera
    // The full width and height map to the top right corner, so screen y grows upwards from the
    // bottom.
    const Vec3 topRight = camera->ScreenToWorldPoint({GetParam().screen.x, GetParam().screen.y, 10});
    EXPECT_NEAR(topRight.x, 3 + halfW, 1e-4);
    EXPECT_NEAR(topRight.y, 3, 1e-4);

    // The camera's centre is the middle of the screen.
    const Vec3 middle = camera->WorldToScreenPoint({3, -1, 0});
    EXPECT_NEAR(middle.x, GetParam().screen.x / 2, 1e-3);
    EXPECT_NEAR(middle.y, GetParam().screen.y / 2, 1e-3);
    // The z of a screen point is the distance from the camera: 0 - (-10) = 10. The way back needs
    // it to recover the world z.
    EXPECT_NEAR(middle.z, 10, 1e-4);

    // The points have different depths, and x = 11 is 8 units from the centre, outside both views,
    // so conversions must not clamp to the screen.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-7.25f, 2.5f, 1}, Vec3{11, -4, -2}}) {
        const Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
        EXPECT_NEAR(back.z, world.z, 1e-4);
        // Going straight to the viewport and going by way of the screen must agree.
        const Vec3 viewport = camera->WorldToViewportPoint(world);
        const Vec3 viaScreen = camera->ScreenToViewportPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(viewport.x, viaScreen.x, 1e-5);
        EXPECT_NEAR(viewport.y, viaScreen.y, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraConversions,
                         ::testing::Values(ScreenCase{{1280, 720}, 16.0f / 9.0f}, ScreenCase{{960, 1280}, 0.75f}));

// Every value differs from the others in its group, so a swapped or forgotten field shows up. The
// centre keeps the camera's x and y and leaves out its z.
TEST_F(RenderTest, TheDrawListCarriesWhatTheMainCameraSees) {
    platform.SetScreenSize({800, 600});
    camera->transform().localPosition = {1, 2, -10};
    camera->orthographicSize = 3;
    camera->backgroundColor = {0.5f, 0.25f, 0, 1};
    const DrawList& list = Drawn();
    EXPECT_TRUE(list.camera.present);
    EXPECT_EQ(list.camera.centre, (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(list.camera.orthographicSize, 3);
    EXPECT_FLOAT_EQ(list.camera.aspect, 800.0f / 600.0f);
    EXPECT_EQ(list.camera.background, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(list.screenSize, (Vec2{800, 600}));
}

TEST_F(RenderTest, MainIsTheFirstEnabledCameraInCreationOrder) {
    auto& second = scene().CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Enabling the first camera again gives it back its place: creation order decides, not which
    // camera was enabled last.
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    scene().Destroy(second.gameObject());
    // A frame runs before the check, so the test does not demand that Destroy take effect at once.
    // The first camera is still inactive, which leaves none to choose.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, AZeroSizedWindowGivesFiniteConversions) {
    // With no size, width / height would be 0 / 0, a NaN that would spread into every converted
    // point.
    platform.SetScreenSize({0, 0});
    const Vec3 w = camera->ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_TRUE(std::isfinite(camera->aspect()));
}

}  // namespace
}  // namespace engine
