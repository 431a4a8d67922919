/*
 * Converts points between world, viewport and screen space, with viewport space as the hub: the
 * direct conversions between world and screen are two steps through it. The object's position,
 * orthographicSize and the screen size are read at the time of the call, so a moved camera or
 * resized window takes effect at once. Enabling and disabling the component adds it to and removes
 * it from the render system when an engine exists.
 */
#include "engine/render/camera.h"

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::main() { return Engine::exists() ? Engine::current().render().mainCamera() : nullptr; }

Vec2 Camera::screenSize() const {
    const Vec2 s = Engine::exists() ? Engine::current().platform().screenSize() : Vec2{1280, 720};
    // A minimised window reports zero; one pixel keeps every conversion finite.
    return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.x / s.y;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 centre = transform().position();
    // A size of zero would divide by zero below; the inverse conversion just multiplies and takes
    // the size as it is.
    const float halfH = orthographicSize != 0 ? orthographicSize : 1e-6f;
    const float halfW = halfH * aspect();
    // With size 5 and aspect 2 the visible width is 20, so a point 5 units right of the centre
    // gives 5 / 20 + 0.5 = 0.75.
    return {(world.x - centre.x) / (2 * halfW) + 0.5f, (world.y - centre.y) / (2 * halfH) + 0.5f, world.z - centre.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 centre = transform().position();
    const float halfH = orthographicSize;
    const float halfW = halfH * aspect();
    return {centre.x + (viewport.x - 0.5f) * 2 * halfW, centre.y + (viewport.y - 0.5f) * 2 * halfH,
            centre.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Vec2 s = screenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Vec2 s = screenSize();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
    if (Engine::exists()) Engine::current().render().Register(*this);
}

void Camera::OnDisable() {
    if (Engine::exists()) Engine::current().render().Unregister(*this);
}

}  // namespace engine
