#pragma once
// Fits the camera to the screen's aspect ratio once, on its first tick, so the battlefield keeps
// the width it has at the design resolution (or the height, or a blend of the two).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraConstantWidth : public engine::BehaviourOf<CameraConstantWidth> {
public:
    engine::Vec2 DefaultResolution{720, 1280};  // the design resolution, pixels
    float WidthOrHeight = 0;                    // 0 holds the design width, 1 the height, between blends
    engine::Ref<engine::Camera> componentCamera;
    float initialSize = 5;
    float targetAspect = 0;
    float initialFov = 60;
    float horizontalFov = 120;

    // The field of view on the other axis, in degrees, for a view `aspectRatio` wide per unit of
    // the axis `hFovInDeg` spans. Single precision throughout.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    void Start() override;

private:
    void Fit();
};

}  // namespace game
