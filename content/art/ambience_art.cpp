// The moving scenery's pictures: clouds, fog banks, snowflakes, fireflies and the desert's dry
// grass. Drawn in pixels at 100 per world unit.
#include <cmath>

#include "content/art/art_palette.h"
#include "content/art/background_art.h"
#include "content/art/scene_canvas.h"
#include "content/art/sketch.h"
#include "content/art/picture_jobs.h"

namespace game::art {
namespace {

using engine::Vec2;

// World size of one pixel; Cloud turns it round into 100 pixels per unit, the density Fog writes
// out as a number.
constexpr float kWorldPerPixel = 0.01f;

// A row of overlapping white puffs on a flat base. Wider clouds get more puffs: width 260 gives 5
// + 3 = 8, and width 200 gives 5 + 2 = 7.
void Cloud(PictureBatch& out, std::string_view name, uint32_t seed, float width) {
    ArtRandom r(seed);
    Sketch s;
    const int puffs = 5 + static_cast<int>(width / 80);
    for (int i = 0; i < puffs; ++i) {
        // t is the middle of the puff's share of the row, so it never reaches 0 or 1. The sine
        // makes the middle puffs largest: before the random factor the radius runs from about 0.13
        // to 0.23 of the width.
        const float t = (i + 0.5f) / puffs;
        const float x = (t - 0.5f) * width * 0.8f;
        const float rad = width * (0.13f + 0.1f * std::sin(t * 3.14159f)) * r.Range(0.85f, 1.15f);
        s.Circle({x, rad * 0.55f}, rad, Hex(0xffffff));
    }
    s.Rect({-width * 0.45f, -width * 0.03f}, {width * 0.45f, width * 0.1f}, width * 0.06f, Hex(0xffffff));
    s.Ellipse({0, -width * 0.01f}, {width * 0.42f, width * 0.04f}, Hex(0xd6e6f6), 0, Outline::None);
    const SketchBounds b = s.Bounds(3);
    // The raster is cut to the sketch plus about two pixels on each side. The mapping below puts
    // the left edge at column 2 and the top at row 2, turning upward y into downward rows.
    const int w = static_cast<int>(b.max.x - b.min.x) + 4, h = static_cast<int>(b.max.y - b.min.y) + 4;
    Raster raster(w, h);
    s.Paint(raster, {{2 - b.min.x, 2 + b.max.y}, 1}, 3, Hex(0xb4c8e0));
    out.push_back({std::string(name), raster.ToImage(1.04f, 0.96f), {0.5f, 0.5f}, 1 / kWorldPerPixel});
}

void Fog(PictureBatch& out, std::string_view name, uint32_t seed) {
    ArtRandom r(seed);
    constexpr int w = 400, h = 150;
    Raster raster(w, h);
    // The ranges keep each bank inside the picture: x reaches 110 - 110 = 0 to 290 + 110 = 400,
    // and y 65 - 55 = 10 to 88 + 55 = 143 of 150. Wider ranges would show a straight cut at the
    // edge.
    for (int i = 0; i < 9; ++i) {
        const Vec2 c{r.Range(110, 290), r.Range(65, 88)};
        const Vec2 radii{r.Range(70, 110), r.Range(34, 55)};
        raster.FillSoftEllipse(c, radii, Hex(0xc4d2e4, 0.22f));
    }
    out.push_back({std::string(name), raster.ToImage(), {0.5f, 0.5f}, 100});
}

void Glow(PictureBatch& out, std::string_view name, int size, engine::Color core, engine::Color halo, float worldSize) {
    Raster raster(size, size);
    const Vec2 c{size * 0.5f, size * 0.5f};
    raster.FillSoftEllipse(c, {size * 0.5f, size * 0.5f}, halo);
    raster.FillCircle(c, size * 0.14f, core);
    out.push_back({std::string(name), raster.ToImage(), {0.5f, 0.5f}, size / worldSize});
}

void GrassTuft(PictureBatch& out) {
    Sketch s;
    const engine::Color straw = Hex(0xc8a458), dry = Hex(0xa88440);
    const float tips[][2] = {{-22, 30}, {-12, 40}, {-2, 46}, {8, 42}, {18, 34}, {26, 24}, {-28, 18}};
    // Each blade starts at a fifth of its tip's x, so the blades fan out from a narrow root: the
    // tip at -22 grows from -4.4.
    for (int i = 0; i < 7; ++i) s.Capsule({tips[i][0] * 0.2f, 0}, {tips[i][0], tips[i][1]}, 4, i % 2 ? straw : dry);
    s.Ellipse({0, 2}, {14, 5}, dry);
    out.push_back(PaintSketch(std::string(kGrassTuftSprite), s, 1, 2, kWorldPerPixel));

    Sketch ball;
    ball.Circle({0, 0}, 20, Hex(0xb08a48, 0.35f), Outline::None);
    // Nine stalks, 40 degrees apart, each running from one side to a point off the opposite side.
    // For angle 0 that is (-16, 0) to (14, 12), so they cross off centre and look tangled.
    for (int i = 0; i < 9; ++i) {
        const float a = i * 40.0f * engine::kDegToRad;
        const Vec2 d{std::cos(a), std::sin(a)};
        ball.Capsule(d * -16, Vec2{-d.y, d.x} * 12 + d * 14, 2.6f, i % 2 ? straw : dry);
    }
    out.push_back(PaintSketch(std::string(kTumbleweedSprite), ball, 1, 1.6f, kWorldPerPixel));
}

}  // namespace

// Each picture with random shapes seeds its own generator and the jobs write only to their batch,
// so no job depends on another having run.
std::vector<PictureJob> AmbiencePictureJobs() {
    return {[](PictureBatch& out) {
                Cloud(out, kCloudSprites[0], 3, 260);
                Cloud(out, kCloudSprites[1], 7, 200);
                Cloud(out, kCloudSprites[2], 13, 320);
            },
            [](PictureBatch& out) {
                for (int i = 0; i < 3; ++i) Fog(out, kFogSprites[i], 100 + static_cast<uint32_t>(i));
                Glow(out, kSnowflakeSprite, 16, Hex(0xffffff), Hex(0xffffff, 0.9f), 0.09f);
                Glow(out, kFireflySprite, 32, Hex(0xf4ffb0), Hex(0xd8ff60, 0.9f), 0.3f);
                GrassTuft(out);
            }};
}

}  // namespace game::art
