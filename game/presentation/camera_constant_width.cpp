#include "game/presentation/camera_constant_width.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float hFovInRads = hFovInDeg * kDeg2Rad;
    const float vFovInRads = 2.0f * std::atan(std::tan(hFovInRads / 2.0f) / aspectRatio);
    return vFovInRads * kRad2Deg;
}

void CameraConstantWidth::Start() {
    componentCamera = gameObject().GetComponent<engine::Camera>();
    targetAspect = DefaultResolution.y != 0 ? DefaultResolution.x / DefaultResolution.y : 1.0f;
    if (const engine::Camera* camera = componentCamera.get()) {
        initialSize = camera->orthographicSize;
        initialFov = camera->fieldOfView;
    }
    horizontalFov = CalcVerticalFov(initialFov, 1.0f / targetAspect);
    // The fit is made here, on the first tick, not a frame tick later: behaviours that start in
    // the same frame after the camera (the battle controller placing the lanes at the view's
    // edges) must already see the fitted view.
    Fit();
}

void CameraConstantWidth::Fit() {
    // The fit is made once; a later change of the window's shape is not followed.
    SetEnabled(false);
    engine::Camera* camera = componentCamera.get();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (!(aspect > 0)) return;
    if (camera->orthographic) {
        const float constantWidthSize = initialSize * (targetAspect / aspect);
        camera->orthographicSize = Lerp(constantWidthSize, initialSize, WidthOrHeight);
    } else {
        const float constantWidthFov = CalcVerticalFov(horizontalFov, aspect);
        camera->fieldOfView = Lerp(constantWidthFov, initialFov, WidthOrHeight);
    }
}

}  // namespace game
