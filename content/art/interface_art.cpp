/*
 * Draws the interface pictures (buttons, panels, bars, ribbons and icons) from layered shapes and
 * offers them as jobs. Nothing is painted until a job runs: it points the thread's batch at the
 * caller's output, calls one painter function, and clears the pointer again. The painters build
 * sketches and append the results to that batch, mostly through Add, so they work only inside a
 * job. That pointer is the one piece of changing state they share.
 */
#include "content/art/interface_art.h"

#include <cmath>
#include <string>

#include "content/art/art_palette.h"
#include "content/art/picture_jobs.h"
#include "content/art/sketch.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kWorldPerPixel = 0.01f;
// Passed for each picture here except the bar fill, which is painted with an outline of 0.
constexpr float kOutline = 3;

// The batch the current job paints into (each job runs on one thread).
thread_local PictureBatch* batch = nullptr;

void Add(std::string_view name, const Sketch& s, bool shaded = false) {
    batch->push_back(PaintSketch(std::string(name), s, 1, kOutline, kWorldPerPixel, shaded));
}

// A rounded slab with a darker lip below and a shine on top: buttons, cards and panels.
Sketch Slab(Vec2 half, float radius, Color face, float lip = 6) {
    Sketch s;
    // The full slab in the dark shade goes first; the face then starts lip units higher and leaves
    // the dark strip below. A button of half height 44 with lip 6 has its face from -38 to 44 and
    // its shine from 11 to 40.4.
    s.Rect({-half.x, -half.y}, {half.x, half.y}, radius, Darker(face, 0.35f));
    s.Rect({-half.x, -half.y + lip}, {half.x, half.y}, radius, face, Outline::None);
    s.Rect({-half.x + radius * 0.6f, half.y * 0.25f}, {half.x - radius * 0.6f, half.y - lip * 0.6f}, radius * 0.5f,
           Lighter(face, 0.25f), Outline::None);
    return s;
}

void Buttons() {
    // One size for the four colours, so a button can change colour without changing its layout.
    const Vec2 half{130, 44};
    Add(ui_sprites::kButton, Slab(half, 26, Hex(0xf0b43a)));
    Add(ui_sprites::kButtonBlue, Slab(half, 26, Hex(0x3f7fd8)));
    Add(ui_sprites::kButtonGreen, Slab(half, 26, Hex(0x5cb84a)));
    Add(ui_sprites::kButtonRed, Slab(half, 26, Hex(0xd8503c)));
    Sketch round;
    // The dark disc is lower and larger than the face, which leaves a lip of 8 at the bottom: -49
    // against -41.
    round.Circle({0, -3}, 46, Darker(Hex(0x3f7fd8), 0.35f));
    round.Circle({0, 2}, 43, Hex(0x3f7fd8), Outline::None);
    round.Ellipse({0, 22}, {28, 12}, Lighter(Hex(0x3f7fd8), 0.3f), 0, Outline::None);
    Add(ui_sprites::kButtonRound, round);
}

void Panels() {
    Sketch panel;
    panel.Rect({-180, -120}, {180, 120}, 22, Hex(0xe5b43c));
    // Each layer is inset, by 7 and then 8, with a smaller corner radius so the border keeps an
    // even look round the corners. The parchment panel uses the same rectangles.
    panel.Rect({-173, -113}, {173, 113}, 17, Hex(0x24304e), Outline::None);
    panel.Rect({-165, -105}, {165, 105}, 13, Hex(0x2c3a5e), Outline::None);
    Add(ui_sprites::kPanel, panel);

    Sketch parchment;
    parchment.Rect({-180, -120}, {180, 120}, 18, Hex(0xb08a58));
    parchment.Rect({-173, -113}, {173, 113}, 14, Hex(0xf4e2b8), Outline::None);
    parchment.Rect({-165, -105}, {165, 105}, 10, Hex(0xf8ecca), Outline::None);
    Add(ui_sprites::kPanelLight, parchment);

    Sketch card = Slab({70, 90}, 16, Hex(0x3a5a96), 8);
    card.Rect({-58, -60}, {58, 78}, 10, Hex(0x22345a), Outline::None);
    // Stands on the lower edge of the slab's face, at -90 + 8 = -82, with a gap of 4 below the
    // dark field.
    card.Rect({-58, -82}, {58, -64}, 6, Hex(0xe5b43c), Outline::None);
    Add(ui_sprites::kCard, card);
}

void Bars() {
    Sketch back;
    back.Rect({-150, -18}, {150, 18}, 16, Hex(0x1c2236));
    back.Rect({-146, -14}, {146, 10}, 12, Hex(0x2a3250), Outline::None);
    Add(ui_sprites::kBarBackground, back);
    // White so the bar's image colour decides health, mana or experience.
    Sketch fill;
    fill.Rect({-146, -14}, {146, 14}, 12, Hex(0xd8d8d8), Outline::None);
    // Covers the grey from -4 upwards, leaving the lowest 10 units as a shadow that survives
    // tinting.
    fill.Rect({-146, -4}, {146, 14}, 12, Hex(0xffffff), Outline::None);
    fill.Rect({-138, 5}, {138, 10}, 3, Hex(0xffffff, 0.9f), Outline::None);
    // Skips Add to get no outline: the fill is 4 units smaller than the background on each side,
    // and an outline would eat into that rim.
    batch->push_back(PaintSketch(std::string(ui_sprites::kBarFill), fill, 1, 0, kWorldPerPixel, false));
}

Sketch Ribbon(Color cloth) {
    Sketch s;
    const Color back = Darker(cloth, 0.3f);
    // Painted from back to front: tails, the dark folds, then the cloth that overlaps both. Left
    // and right use mirrored x values, so edit them in pairs.
    s.Poly({{-300, -10}, {-240, -10}, {-240, 40}, {-300, 40}, {-275, 15}}, back);  // tails
    s.Poly({{300, -10}, {240, -10}, {240, 40}, {300, 40}, {275, 15}}, back);
    s.Poly({{-240, -10}, {-210, -30}, {-210, 0}}, Darker(cloth, 0.5f));
    s.Poly({{240, -10}, {210, -30}, {210, 0}}, Darker(cloth, 0.5f));
    s.Poly({{-250, 0}, {250, 0}, {230, 70}, {-230, 70}}, cloth);
    s.Rect({-210, -30}, {210, 40}, 6, cloth);
    s.Rect({-200, 24}, {200, 32}, 3, Lighter(cloth, 0.25f), Outline::None);
    s.Rect({-200, -22}, {200, -16}, 3, Darker(cloth, 0.2f), Outline::None);
    return s;
}

void Banners() {
    Add(ui_sprites::kBanner, Ribbon(Hex(0xc8403a)));
    Add(ui_sprites::kBannerGold, Ribbon(Hex(0xe8b43a)));
}

void Icons() {
    Sketch mana;  // a blue crystal drop
    mana.Poly({{0, 44}, {30, 2}, {22, -30}, {0, -42}, {-22, -30}, {-30, 2}}, Hex(0x3f8ae8));
    mana.Poly({{0, 44}, {12, 0}, {0, -42}, {-12, 0}}, Hex(0x6fb4ff), Outline::None);
    mana.Poly({{-6, 30}, {-20, 4}, {-10, 2}}, Hex(0xe0f0ff, 0.9f), Outline::None);
    Add(ui_sprites::kManaIcon, mana);

    Sketch coin;
    coin.Circle({0, 0}, 40, Hex(0xc88a1e));
    coin.Circle({0, 3}, 36, Hex(0xf2c03c), Outline::None);
    coin.Circle({0, 3}, 26, Hex(0xe0a82a), Outline::None);
    coin.Rect({-6, -14}, {6, 20}, 3, Hex(0xfbe07a), Outline::None);
    coin.Ellipse({-16, 20}, {9, 5}, Hex(0xffffff, 0.6f), 30, Outline::None);
    Add(ui_sprites::kCoin, coin);

    const Color gems[] = {Hex(0x46c46a), Hex(0x3f8ae8), Hex(0xe04a4a), Hex(0xa05ae0)};
    // The count must match the colours above, and kGems needs a name for each index.
    for (int i = 0; i < 4; ++i) {
        Sketch g;
        g.Poly({{-34, 12}, {-18, 32}, {18, 32}, {34, 12}, {0, -36}}, gems[i]);
        g.Poly({{-34, 12}, {34, 12}, {0, -36}}, Darker(gems[i], 0.2f), Outline::None);
        g.Poly({{-18, 32}, {-8, 12}, {8, 12}, {18, 32}}, Lighter(gems[i], 0.35f), Outline::None);
        g.Poly({{-8, 12}, {8, 12}, {0, -36}}, Lighter(gems[i], 0.15f), Outline::None);
        Add(ui_sprites::kGems[i], g);
    }

    Sketch lock;
    lock.Capsule({-18, 10}, {-18, 26}, 9, Hex(0x9aa4b0));
    lock.Capsule({18, 10}, {18, 26}, 9, Hex(0x9aa4b0));
    std::vector<Vec2> arch;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points from 0 to 180 degrees in steps of 15, on a circle of radius 18 about {0,
        // 26}. The ends land on the tops of the two posts at x 18 and -18, and the middle one at
        // {0, 44}.
        const float a = i * 15.0f * engine::kDegToRad;
        arch.push_back(Vec2{std::cos(a), std::sin(a)} * 18 + Vec2{0, 26});
    }
    for (size_t i = 1; i < arch.size(); ++i) lock.Capsule(arch[i - 1], arch[i], 9, Hex(0x9aa4b0));
    // Painted after the posts to hide their lower ends, which reach down to 10 while the body's
    // top is at 12.
    lock.Rect({-30, -36}, {30, 12}, 8, Hex(0xe5b43c));
    lock.Circle({0, -8}, 7, Hex(0x5a3a14), Outline::None);
    lock.Rect({-3, -24}, {3, -8}, 1.5f, Hex(0x5a3a14), Outline::None);
    Add(ui_sprites::kLock, lock);

    Sketch arrow;
    arrow.Poly({{-36, 16}, {4, 16}, {4, 38}, {42, 0}, {4, -38}, {4, -16}, {-36, -16}}, Hex(0xffffff));
    arrow.Poly({{-32, 12}, {8, 12}, {8, 28}, {34, 2}, {-32, 2}}, Hex(0xffffff), Outline::None);
    Add(ui_sprites::kLaneArrow, arrow);
}

}  // namespace

std::vector<PictureJob> InterfacePictureJobs() {
    std::vector<PictureJob> jobs;
    for (void (*paint)() : {Buttons, Panels, Bars, Banners, Icons})
        jobs.push_back([paint](PictureBatch& out) {
            batch = &out;
            paint();
            // Leaves no pointer to the caller's batch on a thread that may outlive it.
            batch = nullptr;
        });
    return jobs;
}

}  // namespace game::art
