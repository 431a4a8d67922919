// The five battle backgrounds. Each is painted in world units as the battle camera sees it at
// kBackgroundDesignScale: broad layers row by row, then the details (trees, rocks, flowers).
#include "content/art/background_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/art/art_palette.h"
#include "content/art/scene_canvas.h"
#include "content/art/picture_jobs.h"
#include "game/battle/lane_heights.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

// Taken from the game's own lane heights, so the painted paths and the details that avoid them
// follow the lanes if those move.
constexpr std::array<float, 3> kLaneFeet = game::kLaneHeights;
// The box is 13.6 by 8.1 world units, so 960 pixels across give about 70.6 pixels to the unit.
constexpr Vec2 kViewMin{-6.8f, -4.05f}, kViewMax{6.8f, 4.05f};
constexpr int kPictureWidth = 960;
// Indexed by map type, in the same order as the painters in BackgroundPictureJobs; reordering one
// without the other would file a picture under another map's name.
constexpr std::string_view kMapNames[kMapTypeCount] = {"SummerField", "SnowyForest", "Desert", "DarkForest", "Arena"};
// World units: about two pixels at 70.6 pixels to the unit.
constexpr float kOutline = 0.028f;
// A lane's strip reaches this far below and above its feet line: the whole path and its specks.
constexpr float kLaneStripBelow = -0.46f, kLaneStripAbove = 0.38f;

// The result stays within a1 + a2 of zero, which is how the layers below can be placed without
// gaps. Different frequencies keep the curve from looking regular, and the phase gives each layer
// or lane a shape of its own.
float Wave(float x, float a1, float f1, float a2, float f2, float phase = 0) {
    return a1 * std::sin(x * f1 + phase) + a2 * std::sin(x * f2 + phase * 1.7f + 1.3f);
}

// The lanes' worn paths and what lies on them, one transparent strip per lane. They are painted
// apart from the scenery because the scenery is sized to the screen while the paths must stay
// under the units' feet.
class LaneStrips {
public:
    // One canvas per lane in the order of kLaneFeet, so the same index means the same lane in
    // every method here and in the sprite names.
    LaneStrips() {
        for (float lane : kLaneFeet)
            canvases_.emplace_back(kPictureWidth, Vec2{kViewMin.x, lane + kLaneStripBelow},
                                   Vec2{kViewMax.x, lane + kLaneStripAbove}, true);
    }

    // A worn path along each lane's feet line.
    void Paths(Color edge, Color middle, float wobble) {
        for (size_t i = 0; i < kLaneFeet.size(); ++i) {
            // The path's centre lies 0.04 below the feet, the middle of the strip. The largest
            // wobble in use, 0.04, swings it by 0.06; with 0.25 and 0.09 added on each side, the
            // path spans -0.44 to 0.36 around the feet line, just inside the strip's -0.46 to
            // 0.38. A wider path or wobble needs a taller strip.
            const float y = kLaneFeet[i] - 0.04f;
            const float phase = static_cast<float>(i) * 2.1f;
            SceneCanvas& c = canvases_[i];
            c.Band([=](float x) { return y + Wave(x, wobble, 1.1f, wobble * 0.5f, 2.9f, phase); }, 0.25f, 0.09f, edge);
            // The middle has a gentler wave of its own, so it does not run exactly parallel to the
            // edge.
            c.Band([=](float x) { return y + 0.02f + Wave(x, wobble * 0.6f, 1.4f, wobble * 0.3f, 3.3f, phase); },
                   0.12f, 0.08f, middle);
        }
    }

    // `count` small marks along the lanes in turn, each between `below` and `above` of its feet
    // line, drawn by `paint`.
    void Scatter(ArtRandom& r, int count, float below, float above,
                 const std::function<void(SceneDetails&, Vec2)>& paint) {
        for (int i = 0; i < count; ++i) {
            // Taking the lanes in turn shares the marks out evenly: 60 pebbles make 20 on each of
            // three lanes.
            const size_t lane = static_cast<size_t>(i) % kLaneFeet.size();
            // Braces evaluate from left to right, so x is drawn from the generator before y, and
            // the layout repeats for a given seed.
            const Vec2 p{r.Range(-6.8f, 6.8f), kLaneFeet[lane] + r.Range(below, above)};
            SceneDetails d(canvases_[lane]);
            paint(d, p);
        }
    }

    // Small stones and specks scattered along the paths.
    void Pebbles(ArtRandom& r, Color c, int count) {
        // The generator is shared by reference, so each stone's size is drawn right after its
        // position. Offsets of -0.22 to 0.18 keep the stones well inside the strip, where they
        // cannot be cut off.
        Scatter(r, count, -0.22f, 0.18f, [&r, c](SceneDetails& d, Vec2 p) {
            d.Ellipse(p, {r.Range(0.02f, 0.05f), r.Range(0.012f, 0.025f)}, c);
        });
    }

    std::vector<engine::Image> Images() const {
        std::vector<engine::Image> out;
        for (const SceneCanvas& c : canvases_) out.push_back(c.ToImage());
        return out;
    }

private:
    std::vector<SceneCanvas> canvases_;
};

// The painters use this to keep scenery details off the paths, which are separate pictures. It
// tests only the anchor point, so the margin has to allow for the size of what is drawn there.
bool NearLane(float y, float margin) {
    for (float lane : kLaneFeet)
        if (std::fabs(y - lane) < margin) return true;
    return false;
}

// The base is the foot of the trunk, and the crown's top is at 0.96 of size, so size is nearly the
// height in world units. The outline's width does not scale with it.
void RoundTree(SceneDetails& d, Vec2 base, float size, Color crown, Color trunk) {
    d.OutlinedRect(base + Vec2{-0.05f, 0} * size, base + Vec2{0.05f, 0.45f} * size, 0.02f, trunk, kOutline);
    d.OutlinedCircle(base + Vec2{0, 0.62f} * size, 0.34f * size, crown, kOutline);
    d.OutlinedCircle(base + Vec2{-0.24f, 0.48f} * size, 0.22f * size, crown, kOutline);
    d.OutlinedCircle(base + Vec2{0.24f, 0.5f} * size, 0.24f * size, crown, kOutline);
    // Filling these circles again without an outline covers the ink lines that cross inside the
    // crown, leaving ink around the silhouette.
    d.Circle(base + Vec2{0, 0.62f} * size, 0.34f * size, crown);
    d.Circle(base + Vec2{-0.24f, 0.48f} * size, 0.22f * size, crown);
    d.Circle(base + Vec2{-0.08f, 0.75f} * size, 0.13f * size, Lighter(crown, 0.22f));
}

void Pine(SceneDetails& d, Vec2 base, float size, Color needles, Color snow, bool outlined) {
    const float h = 1.2f * size, w = 0.42f * size;
    d.Rect(base + Vec2{-0.04f, -0.05f} * size, base + Vec2{0.04f, 0.2f} * size, 0, Hex(0x4a3428));
    // Tiers go from bottom to top, each 0.24 h above the last but 0.42 h tall, so each overlaps
    // the one below. The last tip lands at 0.12 + 0.576 + 0.504 = 1.2 times size, which is h.
    for (int tier = 0; tier < 3; ++tier) {
        const float y0 = base.y + 0.12f * size + tier * h * 0.24f;
        const float tw = w * (1.0f - tier * 0.22f);
        std::vector<Vec2> tri = {{base.x - tw, y0}, {base.x + tw, y0}, {base.x, y0 + h * 0.42f}};
        if (outlined)
            d.OutlinedPoly(tri, needles, kOutline * 0.8f);
        else
            d.Poly(tri, needles);
        // A snow colour with zero alpha means a bare tree. At the cap's lower edge the tier is
        // about 0.43 tw to each side, so the cap's 0.45 just overhangs it.
        if (snow.a > 0)
            d.Poly({{base.x - tw * 0.45f, y0 + h * 0.24f}, {base.x + tw * 0.45f, y0 + h * 0.24f},
                    {base.x, y0 + h * 0.42f}},
                   snow);
    }
}

// ---- 0: the summer field ----

engine::Image SummerField(LaneStrips& lanes) {
    SceneCanvas c(kPictureWidth, kViewMin, kViewMax);
    // Layers are painted from far to near. The sky runs down to 2.3, the lowest the hills' crest
    // can dip (2.62 - 0.32), so no gap opens between them.
    c.Gradient(4.05f, 2.3f, Hex(0x63b1ee), Hex(0xcdeeff));
    c.FillBelow([](float x) { return 2.62f + Wave(x, 0.22f, 0.6f, 0.1f, 1.7f); }, Hex(0x9fd0b4), Hex(0x8cc3a0), 2.2f);
    // This crest stays at 2.34 or higher, above the 2.2 where the hills end, so the field hides
    // their lower edge.
    c.FillBelow([](float x) { return 2.42f + Wave(x, 0.05f, 0.9f, 0.03f, 2.3f, 1); }, Hex(0x86cc5e), Hex(0x5ea842),
                -4.05f);
    for (int i = 0; i < 6; ++i) {  // mowing stripes
        const float y = 1.95f - i * 1.05f;
        c.Band([=](float x) { return y + Wave(x, 0.03f, 0.5f, 0.0f, 1.0f, float(i)); }, 0.26f, 0.2f,
               Hex(0xb4ec7a, 0.16f));
    }
    // The paths go to the lane strips and not to this canvas, so their place among the scenery's
    // steps does not matter.
    lanes.Paths(Hex(0xc8a36a, 0.95f), Hex(0xdcbc84, 0.8f), 0.035f);
    SceneDetails d(c);
    // A fixed seed gives the same picture on every run. Every draw comes from one sequence, so
    // adding or removing one moves all the details after it; the paths' pebbles come last and so
    // leave the scenery alone.
    ArtRandom r(11);
    d.Circle({5.2f, 3.55f}, 0.55f, Hex(0xfff6c0, 0.35f));
    d.Circle({5.2f, 3.55f}, 0.32f, Hex(0xfff4b0));
    // The row starts outside the view's edge at -6.8, so a tree may be cut by the border instead
    // of leaving a bare margin.
    for (float x = -6.9f; x < 7.0f; x += r.Range(0.7f, 1.3f))
        RoundTree(d, {x, 2.38f + r.Range(0.0f, 0.08f)}, r.Range(0.45f, 0.7f), Hex(0x4f9a55), Hex(0x6a4a34));
    // The number is of tries, not flowers: points near a lane are dropped and not drawn again. The
    // top limit of 2.2 keeps them below the field's crest.
    for (int i = 0; i < 90; ++i) {
        const Vec2 p{r.Range(-6.8f, 6.8f), r.Range(-4.0f, 2.2f)};
        if (NearLane(p.y, 0.34f)) continue;
        const Color petals[] = {Hex(0xffffff), Hex(0xffe45a), Hex(0xff8ab0), Hex(0xb49cff)};
        d.Circle(p, 0.045f, petals[i % 4]);
        d.Circle(p, 0.018f, Hex(0xf0a030));
    }
    for (int i = 0; i < 140; ++i) {
        const Vec2 p{r.Range(-6.8f, 6.8f), r.Range(-4.0f, 2.25f)};
        if (NearLane(p.y, 0.3f)) continue;
        const Color blade = Hex(0x3f8a34, 0.8f);
        d.Line(p, p + Vec2{-0.05f, 0.11f}, 0.022f, blade);
        d.Line(p, p + Vec2{0.01f, 0.14f}, 0.022f, blade);
        d.Line(p, p + Vec2{0.06f, 0.1f}, 0.022f, blade);
    }
    lanes.Pebbles(r, Hex(0x9a7a50, 0.8f), 60);
    return c.ToImage();
}

// ---- 1: the snowy forest ----

engine::Image SnowyForest(LaneStrips& lanes) {
    SceneCanvas c(kPictureWidth, kViewMin, kViewMax);
    c.Gradient(4.05f, 2.3f, Hex(0x8fa8c4), Hex(0xdfe8f2));
    // The crest waves between 2.4 and 2.6, above the sky's lower end at 2.3.
    c.FillBelow([](float x) { return 2.5f + Wave(x, 0.06f, 0.8f, 0.04f, 2.1f); }, Hex(0xf2f7fc), Hex(0xd0deec), -4.05f);
    for (int i = 0; i < 5; ++i) {  // drifts
        const float y = 1.9f - i * 1.2f;
        c.Band([=](float x) { return y + Wave(x, 0.08f, 0.7f, 0.04f, 1.9f, float(i)); }, 0.18f, 0.25f,
               Hex(0xffffff, 0.5f));
    }
    lanes.Paths(Hex(0xb9cde2, 0.9f), Hex(0xa8bfd8, 0.7f), 0.04f);
    SceneDetails d(c);
    ArtRandom r(23);
    // The far row is pale, without outlines or snow (zero alpha), so it reads as distant. It must
    // come before the darker row that stands in front of it.
    for (float x = -7.0f; x < 7.2f; x += r.Range(0.35f, 0.6f))
        Pine(d, {x, 2.55f + r.Range(0.0f, 0.15f)}, r.Range(0.7f, 1.0f), Hex(0xa9bdd2), Hex(0, 0), false);
    for (float x = -6.9f; x < 7.2f; x += r.Range(0.6f, 1.0f))
        Pine(d, {x, 2.36f + r.Range(0.0f, 0.06f)}, r.Range(0.8f, 1.15f), Hex(0x2f5e4c), Hex(0xf4f8ff), true);
    for (int i = 0; i < 26; ++i) {
        const Vec2 p{r.Range(-6.8f, 6.8f), r.Range(-3.9f, 2.1f)};
        if (NearLane(p.y, 0.4f)) continue;
        d.Ellipse(p, {r.Range(0.2f, 0.45f), r.Range(0.05f, 0.09f)}, Hex(0xffffff, 0.85f));
        // A bluish streak slightly lower gives the white patch a shaded underside.
        d.Ellipse(p + Vec2{0.05f, -0.04f}, {0.2f, 0.03f}, Hex(0xb8cce2, 0.5f));
    }
    for (int i = 0; i < 10; ++i) {
        const Vec2 p{r.Range(-6.6f, 6.6f), r.Range(-3.9f, 2.0f)};
        if (NearLane(p.y, 0.4f)) continue;
        d.OutlinedEllipse(p, {0.12f, 0.07f}, Hex(0x7c8898), kOutline * 0.7f);
        // A white ellipse shifted up leaves the stone's lower part showing, like snow lying on
        // top.
        d.Ellipse(p + Vec2{-0.02f, 0.04f}, {0.1f, 0.035f}, Hex(0xffffff));
    }
    // A narrower spread than the pebbles have on other maps keeps the prints near the middle of
    // the path.
    lanes.Scatter(r, 70, -0.12f, 0.1f, [](SceneDetails& prints, Vec2 p) {  // footprints along the paths
        prints.Ellipse(p, {0.035f, 0.018f}, Hex(0x8aa4c0, 0.55f));
    });
    return c.ToImage();
}

// ---- 2: the desert ----

engine::Image Desert(LaneStrips& lanes) {
    SceneCanvas c(kPictureWidth, kViewMin, kViewMax);
    c.Gradient(4.05f, 2.3f, Hex(0x6fbcec), Hex(0xfbe3b4));
    // The dunes dip no lower than 2.4, so they meet the sky, and their own lower edge at 2.2 is
    // hidden by the nearer sand, whose crest stays above 2.33.
    c.FillBelow([](float x) { return 2.58f + Wave(x, 0.12f, 0.45f, 0.06f, 1.3f, 2); }, Hex(0xeab97a), Hex(0xe0a868),
                2.2f);
    c.FillBelow([](float x) { return 2.42f + Wave(x, 0.06f, 0.8f, 0.03f, 2.2f); }, Hex(0xf2d38e), Hex(0xd9a862),
                -4.05f);
    for (int i = 0; i < 9; ++i) {  // ripples
        const float y = 2.1f - i * 0.72f;
        c.Band([=](float x) { return y + Wave(x, 0.1f, 0.9f, 0.05f, 2.3f, float(i) * 1.3f); }, 0.012f, 0.03f,
               Hex(0xb98a4e, 0.45f));
        // The light line repeats the dark line's curve and phase 0.05 higher, so the pair runs
        // parallel as one ripple. A change to one wave has to be made to the other.
        c.Band([=](float x) { return y + 0.05f + Wave(x, 0.1f, 0.9f, 0.05f, 2.3f, float(i) * 1.3f); }, 0.02f, 0.04f,
               Hex(0xfff0c0, 0.4f));
    }
    lanes.Paths(Hex(0xcc9a58, 0.85f), Hex(0xc08c4c, 0.6f), 0.03f);
    SceneDetails d(c);
    ArtRandom r(37);
    d.Circle({-4.6f, 3.5f}, 0.6f, Hex(0xfff6d0, 0.3f));
    d.Circle({-4.6f, 3.5f}, 0.34f, Hex(0xfffbe0));
    // Far mesas.
    d.Poly({{-6.9f, 2.5f}, {-6.4f, 3.05f}, {-4.9f, 3.1f}, {-4.5f, 2.5f}}, Hex(0xd49468));
    d.Poly({{1.6f, 2.5f}, {2.0f, 3.3f}, {3.1f, 3.32f}, {3.5f, 2.5f}}, Hex(0xcc8a5e));
    d.Poly({{3.3f, 2.5f}, {3.6f, 2.9f}, {4.6f, 2.92f}, {4.9f, 2.5f}}, Hex(0xd8a070));
    d.Rect({1.95f, 3.18f}, {3.15f, 3.24f}, 0, Hex(0xb87a50));
    // The trunk and both arms are outlined first. Plain fills then join the arms to the trunk and
    // cover the ink where they meet, so the plant has a single outline.
    auto cactus = [&](Vec2 b, float s) {
        const Color green = Hex(0x5e9e4a);
        d.OutlinedRect(b + Vec2{-0.07f, 0} * s, b + Vec2{0.07f, 0.7f} * s, 0.07f * s, green, kOutline);
        d.OutlinedRect(b + Vec2{-0.28f, 0.28f} * s, b + Vec2{-0.17f, 0.55f} * s, 0.05f * s, green, kOutline);
        d.OutlinedRect(b + Vec2{0.17f, 0.36f} * s, b + Vec2{0.28f, 0.62f} * s, 0.05f * s, green, kOutline);
        d.Rect(b + Vec2{-0.28f, 0.28f} * s, b + Vec2{-0.02f, 0.36f} * s, 0.04f * s, green);
        d.Rect(b + Vec2{0.02f, 0.36f} * s, b + Vec2{0.28f, 0.44f} * s, 0.04f * s, green);
        d.Rect(b + Vec2{-0.07f, 0} * s, b + Vec2{0.07f, 0.7f} * s, 0.07f * s, green);
        d.Line(b + Vec2{0, 0.08f} * s, b + Vec2{0, 0.62f} * s, 0.012f * s, Hex(0x84c06a));
    };
    // The skyline's cacti stand at chosen places with only height and size varied; those in the
    // sand below are scattered and kept off the lanes.
    for (float x : {-5.9f, -2.7f, 0.8f, 4.3f, 6.3f}) cactus({x, 2.4f + r.Range(0.0f, 0.05f)}, r.Range(0.55f, 0.8f));
    for (int i = 0; i < 7; ++i) {
        const Vec2 p{r.Range(-6.4f, 6.4f), r.Range(-3.9f, 2.0f)};
        if (NearLane(p.y, 0.45f)) continue;
        cactus(p, r.Range(0.45f, 0.6f));
    }
    for (int i = 0; i < 14; ++i) {
        const Vec2 p{r.Range(-6.6f, 6.6f), r.Range(-3.9f, 2.1f)};
        if (NearLane(p.y, 0.35f)) continue;
        d.OutlinedEllipse(p, {r.Range(0.08f, 0.16f), 0.06f}, Hex(0xb07a50), kOutline * 0.7f);
        d.Ellipse(p + Vec2{-0.02f, 0.02f}, {0.05f, 0.02f}, Hex(0xd09a6a));
    }
    for (int i = 0; i < 4; ++i) {  // bleached bones
        const Vec2 p{r.Range(-6.0f, 6.0f), r.Range(-3.8f, 2.0f)};
        if (NearLane(p.y, 0.4f)) continue;
        // A thin line with a round knob at each end makes a bone.
        d.Line(p, p + Vec2{0.22f, 0.04f}, 0.035f, Hex(0xf4ecd8));
        d.Circle(p, 0.035f, Hex(0xf4ecd8));
        d.Circle(p + Vec2{0.22f, 0.04f}, 0.035f, Hex(0xf4ecd8));
    }
    lanes.Pebbles(r, Hex(0xa87a48, 0.7f), 50);
    return c.ToImage();
}

// ---- 3: the dark forest ----

engine::Image DarkForest(LaneStrips& lanes) {
    SceneCanvas c(kPictureWidth, kViewMin, kViewMax);
    // The sky ends at 2.2, below the ground's lowest crest of 2.37.
    c.Gradient(4.05f, 2.2f, Hex(0x141a2c), Hex(0x2c3a56));
    c.FillBelow([](float x) { return 2.45f + Wave(x, 0.05f, 0.8f, 0.03f, 2.0f); }, Hex(0x2c4638), Hex(0x17241c),
                -4.05f);
    for (int i = 0; i < 5; ++i) {
        const float y = 1.9f - i * 1.15f;
        c.Band([=](float x) { return y + Wave(x, 0.06f, 0.6f, 0.03f, 1.7f, float(i)); }, 0.2f, 0.3f,
               Hex(0x3c5e48, 0.22f));
    }
    lanes.Paths(Hex(0x3e3428, 0.9f), Hex(0x4a3e30, 0.7f), 0.04f);
    SceneDetails d(c);
    ArtRandom r(41);
    // The trees test their distance from this point, so moving the moon moves the gap in both rows
    // with it. The halo goes from the widest, faintest circle inwards.
    const Vec2 moon{3.8f, 3.2f};
    d.Circle(moon, 0.75f, Hex(0xc8d8ff, 0.06f));
    d.Circle(moon, 0.45f, Hex(0xc8d8ff, 0.1f));
    d.Circle(moon, 0.27f, Hex(0xe6eeff));
    d.Circle(moon + Vec2{0.08f, 0.06f}, 0.05f, Hex(0xc4cce4));
    d.Circle(moon + Vec2{-0.09f, -0.07f}, 0.035f, Hex(0xc4cce4));
    auto canopy = [&](Vec2 top, float size, Color leaves, bool outlined) {
        const Vec2 blobs[] = {{0, 0}, {-0.55f, -0.2f}, {0.55f, -0.15f}, {-0.25f, 0.3f}, {0.3f, 0.28f}};
        const float radii[] = {0.5f, 0.38f, 0.4f, 0.36f, 0.34f};
        // All the ink circles come before any leaves. In a single loop, each later blob's ink
        // would be painted over the leaves already there and draw lines through the crown.
        if (outlined)
            for (int i = 0; i < 5; ++i) d.Circle(top + blobs[i] * size, (radii[i] + 0.035f) * size, kInk);
        for (int i = 0; i < 5; ++i) d.Circle(top + blobs[i] * size, radii[i] * size, leaves);
    };
    for (float x = -7.0f; x < 7.2f; x += r.Range(0.55f, 0.9f)) {  // far trunks and crowns
        // A skipped tree still advances x by a random step, but its height and size are not drawn.
        if (std::fabs(x - moon.x) < 0.7f) continue;
        const float h = r.Range(0.6f, 1.0f);
        d.Rect({x - 0.06f, 2.4f}, {x + 0.06f, 2.4f + h}, 0.02f, Hex(0x1e2638));
        canopy({x, 2.45f + h}, r.Range(0.55f, 0.75f), Hex(0x1c2636), false);
    }
    for (float x = -6.9f; x < 7.2f; x += r.Range(0.9f, 1.4f)) {
        if (std::fabs(x - moon.x) < 0.8f) continue;  // a gap in the canopy for the moon
        const float h = r.Range(0.75f, 1.15f);
        d.OutlinedRect({x - 0.1f, 2.3f}, {x + 0.1f, 2.3f + h}, 0.03f, Hex(0x2a2420), kOutline);
        // The crown's centre is 0.1 above the trunk's top and its main circle has a radius of at
        // least 0.4, so the trunk's end is hidden.
        canopy({x, 2.4f + h}, r.Range(0.8f, 1.0f), Hex(0x1a3026), true);
    }
    for (int i = 0; i < 22; ++i) {  // glowing mushrooms
        const Vec2 p{r.Range(-6.7f, 6.7f), r.Range(-3.9f, 2.2f)};
        if (NearLane(p.y, 0.36f)) continue;
        const Color glow = i % 2 ? Hex(0x7cf0d8) : Hex(0xc890ff);
        // The faint halo lies under the stem and the cap, which have to be painted after it.
        d.Circle(p + Vec2{0, 0.06f}, 0.11f, WithAlpha(glow, 0.07f));
        d.Rect(p + Vec2{-0.015f, 0}, p + Vec2{0.015f, 0.07f}, 0.01f, Hex(0xd8d0c0));
        d.Ellipse(p + Vec2{0, 0.075f}, {0.055f, 0.03f}, glow);
    }
    for (int i = 0; i < 40; ++i) {
        const Vec2 p{r.Range(-6.8f, 6.8f), r.Range(-4.0f, 2.2f)};
        if (NearLane(p.y, 0.3f)) continue;
        d.Line(p, p + Vec2{-0.04f, 0.1f}, 0.02f, Hex(0x3c6048, 0.8f));
        d.Line(p, p + Vec2{0.04f, 0.09f}, 0.02f, Hex(0x3c6048, 0.8f));
    }
    lanes.Pebbles(r, Hex(0x5a5046, 0.8f), 50);
    return c.ToImage();
}

// ---- 4: the arena ----

engine::Image Arena(LaneStrips& lanes) {
    SceneCanvas c(kPictureWidth, kViewMin, kViewMax);
    // The three flat bands share their borders at 3.5 and 2.55, and the sand starts where the wall
    // ends at 2.2; moving one border means changing both of its neighbours.
    c.Gradient(4.05f, 3.5f, Hex(0x5a8ed0), Hex(0x9cc4ec));
    c.Gradient(3.5f, 2.55f, Hex(0x6a5a52), Hex(0x54463e));  // the stands
    c.Gradient(2.55f, 2.2f, Hex(0xa08a70), Hex(0x8a7458));  // the wall face
    c.FillBelow([](float) { return 2.2f; }, Hex(0xdcbc88), Hex(0xc49c66), -4.05f);
    for (int i = 0; i < 12; ++i) {  // raked sand
        const float y = 2.0f - i * 0.52f;
        c.Band([=](float x) { return y + Wave(x, 0.015f, 1.3f, 0.0f, 1.0f, float(i)); }, 0.01f, 0.02f,
               Hex(0xae8a58, 0.35f));
    }
    // Raked darker than the sand around them, so the three lanes read at a glance.
    lanes.Paths(Hex(0xa8804c, 0.8f), Hex(0x9a7244, 0.65f), 0.015f);
    SceneDetails d(c);
    ArtRandom r(53);
    // The crowd: rows of heads in many colours.
    const Color shirts[] = {Hex(0xc84a3a), Hex(0x3a6fc4), Hex(0xe0b040), Hex(0x5aa05a), Hex(0x9a5ab0), Hex(0xe8e0d0)};
    // Rows go from top to bottom, at 3.38, 3.16, 2.94 and 2.72, so a lower row is painted over the
    // one behind. Odd rows shift by 0.09, half the spacing of 0.18, which puts heads between those
    // above.
    for (int row = 0; row < 4; ++row) {
        const float y = 3.38f - row * 0.22f;
        for (float x = -6.9f + (row % 2) * 0.09f; x < 7.0f; x += 0.18f) {
            // Cutting off the fraction turns 0 to 5.99 into an index from 0 to 5. An upper limit
            // of 6 could step past the six shirts, so the limit has to follow the array's size.
            d.Ellipse({x, y - 0.06f}, {0.07f, 0.06f}, Darker(shirts[static_cast<int>(r.Range(0, 5.99f))], 0.15f));
            d.Circle({x, y + 0.03f}, 0.05f, r.Next() < 0.5f ? Hex(0xf0c49c) : Hex(0xc08a64));
        }
        d.Rect({-6.9f, y - 0.13f}, {6.9f, y - 0.1f}, 0, Hex(0x3e322c));
    }
    d.Rect({-6.9f, 2.52f}, {6.9f, 2.6f}, 0, Hex(0x6a5644));
    for (float x = -6.6f; x < 6.8f; x += 0.55f) d.Line({x, 2.2f}, {x, 2.52f}, 0.015f, Hex(0x7a6450));
    d.Line({-6.9f, 2.37f}, {6.9f, 2.37f}, 0.015f, Hex(0x7a6450));
    // Banners and shields on the wall. The banners end on the wall's face, above the top lane's
    // heads: a unit there must never stand in front of a banner's colours.
    for (float x : {-5.4f, -1.8f, 1.8f, 5.4f}) {
        // The side of the arena picks the colour: red at -5.4 and -1.8, blue at 1.8 and 5.4.
        const Color cloth = x < 0 ? Hex(0xb8342c) : Hex(0x2f5fb3);
        d.OutlinedPoly({{x - 0.2f, 2.55f}, {x + 0.2f, 2.55f}, {x + 0.2f, 2.32f}, {x, 2.24f}, {x - 0.2f, 2.32f}},
                       cloth, kOutline);
        d.Circle({x, 2.43f}, 0.06f, Hex(0xe5b43c));
    }
    for (float x : {-3.6f, 0.0f, 3.6f}) {
        d.OutlinedCircle({x, 2.36f}, 0.13f, Hex(0x9aa4b0), kOutline * 0.8f);
        d.Circle({x, 2.36f}, 0.05f, Hex(0xe5b43c));
    }
    // A faded circle painted on the sand.
    d.Ellipse({0, -0.4f}, {3.2f, 1.9f}, Hex(0xffffff, 0.08f));
    // A slightly smaller, faint sand-coloured ellipse over the white one leaves the rim a little
    // brighter, like a worn painted line.
    d.Ellipse({0, -0.4f}, {3.0f, 1.75f}, Hex(0xdcbc88, 0.09f));
    d.Ellipse({0, -0.4f}, {0.6f, 0.35f}, Hex(0xffffff, 0.08f));
    for (int i = 0; i < 40; ++i) {
        const Vec2 p{r.Range(-6.8f, 6.8f), r.Range(-4.0f, 2.1f)};
        d.Ellipse(p, {r.Range(0.02f, 0.05f), 0.015f}, Hex(0x9a7a50, 0.6f));
    }
    return c.ToImage();
}

// The picture jobs and the lookups below both build names here, so the two cannot drift apart. Map
// 2 gives "Background/Desert/Ground". The index is not checked; callers pass one within
// kMapTypeCount.
std::string SpriteName(int map) { return "Background/" + std::string(kMapNames[map]) + "/Ground"; }
std::string LaneSpriteName(int map, size_t lane) {
    return "Background/" + std::string(kMapNames[map]) + "/Lane" + std::to_string(lane);
}

}  // namespace

std::vector<std::string> BackgroundSprites(int map_type) {
    // An unknown map type gives an empty list, and the check also guards the name table's index.
    if (map_type < 0 || map_type >= kMapTypeCount) return {};
    return {SpriteName(map_type)};
}

std::vector<LanePathSprite> LanePathSprites(int map_type) {
    if (map_type < 0 || map_type >= kMapTypeCount) return {};
    std::vector<LanePathSprite> out;
    // The height given is the strip's centre, to suit the pictures' centre pivot: -0.46 and 0.38
    // average to -0.04, so each strip is placed 0.04 below its lane's feet.
    for (size_t lane = 0; lane < kLaneFeet.size(); ++lane)
        out.push_back({LaneSpriteName(map_type, lane), kLaneFeet[lane] + (kLaneStripBelow + kLaneStripAbove) / 2});
    return out;
}

std::vector<PictureJob> BackgroundPictureJobs() {
    // The position in this array is the map type, as in kMapNames.
    static engine::Image (*const painters[kMapTypeCount])(LaneStrips&) = {SummerField, SnowyForest, Desert,
                                                                          DarkForest, Arena};
    // At the design scale the picture covers the world box above; at scale 1 it is that box
    // divided by the scale. The lane strips share the scenery's pixel density.
    const float pixelsPerUnit = kPictureWidth / ((kViewMax.x - kViewMin.x) / kBackgroundDesignScale);
    std::vector<PictureJob> jobs;
    for (int map = 0; map < kMapTypeCount; ++map)
        jobs.push_back([map, pixelsPerUnit](PictureBatch& out) {
            // Each job has strips of its own, so maps do not paint over each other's paths. The
            // painter fills them while it makes the scenery, so it has to run before Images()
            // copies them out.
            LaneStrips lanes;
            out.push_back({SpriteName(map), painters[map](lanes), {0.5f, 0.5f}, pixelsPerUnit});
            std::vector<engine::Image> strips = lanes.Images();
            for (size_t lane = 0; lane < strips.size(); ++lane)
                out.push_back({LaneSpriteName(map, lane), std::move(strips[lane]), {0.5f, 0.5f}, pixelsPerUnit});
        });
    return jobs;
}

}  // namespace game::art
