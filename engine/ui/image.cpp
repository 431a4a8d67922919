/*
 * Turns an image into one textured quad: it tints the colour, trims rectangle and texture for a
 * partial fill, then maps the corners to the screen.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_store.h"

namespace engine::ui {

void Image::Emit(DrawList& list, const Affine2D& toScreen, const UiRect& local, Color tint) const {
    const Color c = Tinted(color, tint);
    if (c.a <= 0) return;
    const Sprite& s = sprite.valid() ? sprite : Sprites::White();
    UiRect r = local;
    Vec2 uv0 = s.uvMin, uv1 = s.uvMax;
    if (type == ImageType::Filled) {
        // A NaN amount shows nothing rather than a garbage quad.
        const float fill = fillAmount > 0 ? std::min(fillAmount, 1.0f) : 0.0f;
        if (!(fill > 0)) return;
        // Width and texture shrink by the same share, so the picture is cropped, not squeezed: a
        // 200 wide bar at 0.25 shows 50 pixels and a quarter of its texture.
        const float w = r.size().x * fill, du = (uv1.x - uv0.x) * fill;
        if (fillOrigin == FillOrigin::Left) {
            r.max.x = r.min.x + w;
            uv1.x = uv0.x + du;
        } else {
            r.min.x = r.max.x - w;
            uv0.x = uv1.x - du;
        }
    }
    DrawQuad q;
    q.atlas = s.atlas;
    q.color = c;
    q.corners[0] = toScreen.Apply({r.min.x, r.min.y});
    q.corners[1] = toScreen.Apply({r.max.x, r.min.y});
    q.corners[2] = toScreen.Apply({r.max.x, r.max.y});
    q.corners[3] = toScreen.Apply({r.min.x, r.max.y});
    // The low y corners take the high v coordinate, since v runs opposite to y here.
    q.uv[0] = {uv0.x, uv1.y};
    q.uv[1] = {uv1.x, uv1.y};
    q.uv[2] = {uv1.x, uv0.y};
    q.uv[3] = {uv0.x, uv0.y};
    list.AddUiQuad(q);
}

}  // namespace engine::ui
