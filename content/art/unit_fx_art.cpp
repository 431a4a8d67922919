#include "content/art/unit_fx_art.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/art/picture_jobs.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"

namespace game::art {
namespace {

using engine::CanvasPainter;
using engine::Color;
using engine::Vec2;

// One generated picture: its name, size, pivot, scale and painter.
struct FxPicture {
    const char* name;
    int width, height;
    Vec2 pivot;
    float pixelsPerUnit;
    void (*paint)(CanvasPainter&);
};

void PaintTrail(CanvasPainter& p) {
    // The outer arc of a blade's sweep: thick in the middle, thin at both ends.
    std::vector<Vec2> shape;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {  // outer edge, top to bottom
        const float a = (-70.0f + 140.0f * static_cast<float>(i) / kSteps) * engine::kDegToRad;
        shape.push_back({6 + std::cos(a) * 52, 50 + std::sin(a) * 46});
    }
    for (int i = kSteps; i >= 0; --i) {  // inner edge back up
        const float a = (-70.0f + 140.0f * static_cast<float>(i) / kSteps) * engine::kDegToRad;
        shape.push_back({6 + std::cos(a) * 36, 50 + std::sin(a) * 40});
    }
    p.FillPolygon(shape, Color::FromBytes(255, 255, 255, 235));
}

void PaintStars(CanvasPainter& p) {
    for (int s = 0; s < 3; ++s) {
        const Vec2 c{9.0f + 18.0f * static_cast<float>(s), s == 1 ? 8.5f : 11.5f};
        std::array<Vec2, 10> star;
        for (int i = 0; i < 10; ++i) {
            const float a = (-90.0f + 36.0f * static_cast<float>(i)) * engine::kDegToRad;
            const float r = i % 2 == 0 ? 7.5f : 3.2f;
            star[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        }
        p.FillPolygon(star, Color::FromBytes(255, 222, 60));
        p.StrokePolygon(star, 1.4f, Color::FromBytes(70, 45, 20));
    }
}

constexpr FxPicture kSwingTrail{"Unit/FX/SwingTrail", 64, 100, {0.1f, 0.5f}, 200, PaintTrail};
constexpr FxPicture kStunStars{"Unit/FX/StunStars", 54, 20, {0.5f, 0.5f}, 150, PaintStars};

// The picture from the store; painted there now when the art generation has not run (tests that
// build templates alone).
engine::Sprite Once(const FxPicture& fx) {
    if (const engine::Sprite* known = engine::Sprites::store().Find(fx.name)) return *known;
    return engine::Sprites::Generate(fx.name, fx.width, fx.height, fx.paint, fx.pivot, fx.pixelsPerUnit);
}

}  // namespace

PictureJob UnitFxPictureJob() {
    return [](PictureBatch& out) {
        for (const FxPicture* fx : {&kSwingTrail, &kStunStars}) {
            engine::Image image(fx->width, fx->height);
            CanvasPainter painter(image);
            fx->paint(painter);
            out.push_back({fx->name, std::move(image), fx->pivot, fx->pixelsPerUnit});
        }
    };
}

engine::Sprite SwingTrailSprite() { return Once(kSwingTrail); }

engine::Sprite StunStarsSprite() { return Once(kStunStars); }

}  // namespace game::art
