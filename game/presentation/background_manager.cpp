/*
 * Fits the picture in two passes, both run from Start. A lookup by screen width in pixels sets its
 * scale and height, then CoverView measures the result against the main camera and only ever
 * enlarges it. The order matters, because the second pass reads the position and scale the first
 * one wrote. The camera must have its final size and aspect by then, since Start does not measure
 * again.
 */
#include "game/presentation/background_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

struct Row {
    float maxWidth;  // the row holds for widths up to and including this
    BackgroundManager::Fit fit;
};
// Rows must stay in ascending maxWidth, because FitFor takes the first one that is wide enough.
constexpr std::array<Row, 7> kRows{{
    {1280, {9.45f, 0}},
    {1480, {10.75f, 0.42f}},
    {1560, {11.35f, -0.5f}},
    {1920, {9.45f, -0.03f}},
    {2280, {11.1f, -0.48f}},
    {2560, {9.5f, 0.02f}},
    {2960, {10.8f, -0.08f}},
}};

}  // namespace

std::optional<BackgroundManager::Fit> BackgroundManager::FitFor(float width) {
    // A width of 1500 passes over 1280 and 1480 and takes the 1560 row: scale 11.35, height -0.5.
    for (const Row& row : kRows)
        if (width <= row.maxWidth) return row.fit;
    return std::nullopt;
}

float BackgroundManager::CoverScale(engine::Vec2 size, engine::Vec2 centre, engine::Vec2 view, engine::Vec2 half,
                                    engine::Vec2 margin) {
    // Written as negations so that NaN is refused too. The 0 returned never exceeds a positive
    // scale, so the caller leaves the picture as it is.
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    // The picture grows about its own centre, so it must reach the farther edge of an off-centre
    // view. With half 5, an offset of 1, margin 0.25 and size 2, the scale is 2 * 6.25 / 2 = 6.25.
    const float needX = 2 * (half.x + std::fabs(view.x - centre.x) + margin.x) / size.x;
    const float needY = 2 * (half.y + std::fabs(view.y - centre.y) + margin.y) / size.y;
    return std::max(needX, needY);
}

void BackgroundManager::Start() {
    if (!engine::Engine::exists()) return;
    if (const std::optional<Fit> fit = FitFor(engine::Engine::current().platform().screenSize().x)) {
        engine::Transform& t = transform();
        t.localScale = {fit->scale, fit->scale};
        // z is the drawing depth here, not a place in space: the picture stays behind everything.
        t.SetPosition({0, fit->y, t.position().z});
    }
    CoverView();
}

void BackgroundManager::CoverView() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !(camera->aspect() > 0)) return;
    // orthographicSize is half the view's height: 5 at aspect 2 gives half-extents of 10 by 5.
    const engine::Vec2 half{camera->orthographicSize * camera->aspect(), camera->orthographicSize};
    const engine::Vec2 view = camera->transform().position().xy();
    engine::Transform& t = transform();
    if (const auto* picture = gameObject().GetComponent<engine::SpriteRenderer>(); picture && picture->sprite.valid()) {
        const float cover = CoverScale(picture->sprite.worldSize(), t.position().xy(), view, half, shake_margin);
        if (cover > t.localScale.x) t.localScale = {cover, cover};
    }
    // The paths keep their height under the units' feet; only their length follows the view.
    for (const engine::Ref<engine::GameObject>& ref : lane_paths) {
        engine::GameObject* path = ref.get();
        const auto* strip = path ? path->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!strip || !strip->sprite.valid()) continue;
        engine::Transform& p = path->transform();
        const float width = strip->sprite.worldSize().x;
        // Same sum as CoverScale, for x alone: half 10, no offset, margin 0.25 and a strip 4 wide
        // need 20.5 / 4 = 5.125.
        const float need = 2 * (half.x + std::fabs(view.x - p.position().x) + shake_margin.x) / width;
        if (need > p.localScale.x) p.localScale.x = need;
    }
}

}  // namespace game
