#pragma once
// An orthographic view of the world centred on its object's position. Screen points are pixels
// with the origin at the bottom left; viewport points run 0..1 across the screen. The z of a
// screen or viewport point is the distance in front of the camera (world z - camera z), as a
// larger z is farther away.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/creation_ticket.h"

namespace engine {

class Camera : public BehaviourOf<Camera> {
public:
    Camera() = default;

    bool orthographic = true;     // the renderer draws every camera orthographically
    float orthographicSize = 5;   // half the visible height in world units
    float fieldOfView = 60;       // vertical, degrees; kept for code that fits it, unused in drawing
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    // The first enabled camera of the running scene (in creation order), or null.
    static Camera* main();

    Vec2 screenSize() const;  // from the platform
    float pixelWidth() const { return screenSize().x; }
    float pixelHeight() const { return screenSize().y; }
    float aspect() const;     // width / height

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    uint64_t creationOrder() const { return ticket_.value(); }

private:
    CreationTicket ticket_;
};

}  // namespace engine
