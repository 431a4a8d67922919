#include "game/presentation/background_manager.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"

namespace game {
namespace {

struct Row {
    float maxWidth;  // the row holds for widths up to and including this
    BackgroundManager::Fit fit;
};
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
    for (const Row& row : kRows)
        if (width <= row.maxWidth) return row.fit;
    return std::nullopt;
}

void BackgroundManager::Start() {
    if (!engine::Engine::exists()) return;
    const std::optional<Fit> fit = FitFor(engine::Engine::current().platform().screenSize().x);
    if (!fit) return;
    engine::Transform& t = transform();
    t.localScale = {fit->scale, fit->scale};
    // z is the drawing depth here, not a place in space: the picture stays behind everything.
    t.SetPosition({0, fit->y, t.position().z});
}

}  // namespace game
