#pragma once
// Something the interface draws (an image or a label): a colour with alpha, and whether a touch
// on it stops there (raycastTarget) or goes through to what lies beneath.
#include "engine/anim/color_animatable.h"
#include "engine/core/math.h"
#include "engine/core/affine2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
struct DrawList;
class UiSystem;
}  // namespace engine

namespace engine::ui {

class Graphic : public ColorAnimatable {
public:
    Color color;
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;
    // Colour tracks of animation clips (fades, flashes) drive the colour.
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    friend class engine::UiSystem;
    // Adds this graphic to the draw list: `local` is its rectangle, `toScreen` maps it to screen
    // pixels, `tint` multiplies its colour (a button's state).
    virtual void Emit(DrawList& list, const Affine2D& toScreen, const UiRect& local, Color tint) const = 0;
};

// Component-wise product: how a tint changes a colour.
inline Color Tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine::ui
