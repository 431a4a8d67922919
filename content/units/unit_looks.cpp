/*
 * Draws the placeholder pictures of each unit kind from one row of a constant table. LookOf turns
 * a kind's name into its row, and UnitSpritesOf turns the row into pictures: the row's build picks
 * one painter for the body parts, then PaintShared adds the trail, the stars and the pieces of
 * particular kinds. Every picture goes through Make into the engine's sprite store under a name
 * that starts with the kind's name, except the two that all kinds share. Finished sets stay in a
 * static map, so a kind is painted on its first request and copied after that.
 */
#include "content/units/unit_looks.h"

#include <array>
#include <map>
#include <string>

#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"

namespace content {
namespace {

using engine::CanvasPainter;
using engine::Color;
using engine::Vec2;
using B = UnitBuild;
using W = UnitWeapon;

// Constexpr so that the whole table below can be a compile-time constant. Channels are bytes, 0 to
// 255.
constexpr Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

constexpr Color kSkin = Rgb(240, 200, 160);
constexpr Color kGreenSkin = Rgb(120, 170, 70);
// Bone serves as cloth as well as skin for the skeletons, and as the colour of every spider's
// fangs.
constexpr Color kBone = Rgb(230, 225, 205);
constexpr Color kRot = Rgb(150, 175, 130);

// clang-format off
constexpr UnitLook kLooks[] = {
    // Player kinds: bright cloth, readable weapons.
    {"Warrior",        true,  B::kHumanoid, Rgb(60, 100, 190),  Rgb(200, 200, 210), kSkin,            W::kSword,      1.0f},
    {"Archer",         true,  B::kHumanoid, Rgb(70, 140, 60),   Rgb(120, 80, 40),   kSkin,            W::kBow,        1.0f},
    {"Thief",          true,  B::kHumanoid, Rgb(80, 60, 110),   Rgb(40, 30, 50),    kSkin,            W::kDualDagger, 0.95f},
    {"Knight",         true,  B::kHumanoid, Rgb(170, 175, 190), Rgb(40, 80, 170),   Rgb(170, 175, 190), W::kSword,    1.05f},
    {"Paladin",        true,  B::kHumanoid, Rgb(235, 230, 215), Rgb(220, 180, 60),  kSkin,            W::kMace,       1.05f},
    {"Dark Knight",    true,  B::kHumanoid, Rgb(45, 40, 55),    Rgb(170, 30, 40),   Rgb(60, 55, 70),  W::kGreatSword, 1.15f},
    {"Steel Bat",      true,  B::kHumanoid, Rgb(120, 125, 135), Rgb(230, 120, 40),  kSkin,            W::kBat,        1.0f},
    {"Elf Maiden",     true,  B::kHumanoid, Rgb(150, 210, 130), Rgb(240, 220, 120), kSkin,            W::kBow,        1.0f},
    {"Shieldman",      true,  B::kHumanoid, Rgb(50, 80, 150),   Rgb(190, 150, 70),  kSkin,            W::kSword,      1.05f},
    {"Tinker",         true,  B::kHumanoid, Rgb(150, 100, 60),  Rgb(230, 190, 60),  kSkin,            W::kWrench,     1.0f},
    {"Necromancer",    true,  B::kHumanoid, Rgb(60, 30, 80),    Rgb(120, 230, 140), Rgb(200, 200, 190), W::kStaff,    1.0f},
    {"Gunslinger",     true,  B::kHumanoid, Rgb(130, 90, 50),   Rgb(60, 40, 30),    kSkin,            W::kGun,        1.0f},
    {"Ninja",          true,  B::kHumanoid, Rgb(35, 35, 45),    Rgb(200, 40, 40),   kSkin,            W::kShuriken,   0.95f},
    {"Megumi",         true,  B::kHumanoid, Rgb(160, 30, 40),   Rgb(30, 25, 30),    kSkin,            W::kStaff,      0.95f},
    {"Undead",         true,  B::kHumanoid, Rgb(110, 120, 100), Rgb(70, 60, 80),    kBone,            W::kClaw,       0.9f},
    {"Turret",         true,  B::kTurret,   Rgb(120, 120, 130), Rgb(240, 170, 60),  Rgb(80, 80, 90),  W::kBarrel,     0.8f},
    // The five armies.
    {"Goblin Melee",   false, B::kHumanoid, Rgb(110, 80, 50),   Rgb(70, 50, 30),    kGreenSkin,       W::kDagger,     0.85f},
    {"Goblin Range",   false, B::kHumanoid, Rgb(90, 110, 50),   Rgb(70, 50, 30),    kGreenSkin,       W::kBow,        0.85f},
    {"Skeleton Melee", false, B::kHumanoid, kBone,              Rgb(120, 110, 90),  kBone,            W::kSword,      1.0f},
    {"Skeleton Range", false, B::kHumanoid, kBone,              Rgb(90, 70, 50),    kBone,            W::kBow,        1.0f},
    {"Snake Melee",    false, B::kSnake,    Rgb(70, 150, 60),   Rgb(220, 210, 90),  Rgb(70, 150, 60), W::kNone,       1.0f},
    {"Snake Range",    false, B::kSnake,    Rgb(170, 180, 50),  Rgb(90, 60, 30),    Rgb(170, 180, 50), W::kSpit,      1.0f},
    {"Snowguy Melee",  false, B::kSnowman,  Rgb(245, 248, 255), Rgb(90, 60, 40),    Rgb(245, 248, 255), W::kClub,     1.0f},
    {"Snowguy Range",  false, B::kSnowman,  Rgb(235, 240, 255), Rgb(60, 120, 200),  Rgb(235, 240, 255), W::kSpit,     0.95f},
    {"Spider Melee",   false, B::kSpider,   Rgb(110, 70, 40),   Rgb(200, 60, 40),   Rgb(110, 70, 40), W::kNone,       0.9f},
    {"Spider Range",   false, B::kSpider,   Rgb(90, 50, 110),   Rgb(230, 230, 240), Rgb(90, 50, 110), W::kSpit,       0.9f},
    // Strong enemies: half as big again.
    {"Ogre",           false, B::kHumanoid, Rgb(120, 140, 70),  Rgb(110, 80, 50),   Rgb(140, 160, 90), W::kClub,      1.55f},
    {"Minotaur",       false, B::kHumanoid, Rgb(120, 70, 40),   Rgb(230, 220, 190), Rgb(140, 90, 55), W::kAxe,        1.5f},
    {"Viper",          false, B::kSnake,    Rgb(110, 50, 140),  Rgb(240, 200, 60),  Rgb(110, 50, 140), W::kNone,      1.55f},
    {"Yeti",           false, B::kHumanoid, Rgb(215, 230, 245), Rgb(120, 160, 210), Rgb(160, 190, 220), W::kClaw,     1.6f},
    {"Giant Spider",   false, B::kSpider,   Rgb(40, 35, 40),    Rgb(220, 40, 50),   Rgb(40, 35, 40),  W::kNone,       1.6f},
    // Bonus enemies and parasites.
    {"Dark Slime",     false, B::kSlime,    Rgb(70, 40, 110),   Rgb(200, 120, 255), Rgb(70, 40, 110), W::kNone,       1.2f},
    {"Witch",          false, B::kHumanoid, Rgb(90, 40, 120),   Rgb(40, 30, 40),    Rgb(170, 200, 150), W::kStaff,    1.0f},
    {"Mutant",         false, B::kHumanoid, Rgb(90, 140, 60),   Rgb(200, 230, 60),  Rgb(160, 200, 110), W::kSpit,     1.15f},
    {"Gunman",         false, B::kHumanoid, Rgb(80, 85, 95),    Rgb(40, 40, 45),    kSkin,            W::kGun,        1.0f},
    {"Zombie",         false, B::kHumanoid, Rgb(90, 110, 140),  Rgb(70, 60, 50),    kRot,             W::kClaw,       1.0f},
    {"Frozen Zombie",  false, B::kHumanoid, Rgb(150, 200, 230), Rgb(90, 130, 170),  Rgb(190, 225, 240), W::kClaw,     1.0f},
    {"Desert Zombie",  false, B::kHumanoid, Rgb(200, 170, 110), Rgb(140, 110, 70),  Rgb(190, 170, 120), W::kClaw,     1.0f},
    {"Dark Zombie",    false, B::kHumanoid, Rgb(70, 50, 90),    Rgb(40, 30, 50),    Rgb(150, 130, 170), W::kClaw,     1.05f},
    {"Spiderling",     false, B::kSpider,   Rgb(150, 60, 60),   Rgb(240, 160, 160), Rgb(150, 60, 60), W::kNone,       0.55f},
};
// clang-format on

constexpr UnitLook kUnknownLook{"", false, B::kHumanoid, Rgb(130, 130, 130), Rgb(90, 90, 90), kSkin, W::kClub, 1.0f};

// Scales the three colour channels and keeps alpha, so a see-through colour stays as see-through
// as it was. With the default factor a channel of 0.5 becomes 0.35; a smaller f gives a darker
// shade.
Color Darker(Color c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Replaces the alpha outright instead of multiplying it, so the alpha c came with does not matter.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
constexpr Color kOutline = Rgb(30, 25, 30);
constexpr Color kMetal = Rgb(200, 205, 215);
constexpr Color kWood = Rgb(130, 90, 50);

// ---- weapons, drawn along +x from the hand at (hx, hy) of the arm picture -------------------

void PaintWeapon(CanvasPainter& p, W weapon, Color accent, float hx, float hy) {
    // Offsets are in picture pixels from the grip, and nothing here checks the picture's size. On
    // a humanoid arm the hand is at x 32, so the sword's tip at hx + 48 lands on x 80 of a picture
    // 90 wide; a longer weapon needs a wider arm picture. There is no default case, which lets the
    // compiler warn when a new weapon is not handled.
    switch (weapon) {
        case W::kSword:
            // The accent bar is the guard, 4 wide and 14 tall; the blade starts at its front edge.
            p.FillRect({hx - 2, hy - 7}, {hx + 2, hy + 7}, accent);
            p.FillPolygon(std::array{Vec2{hx + 2, hy - 3}, Vec2{hx + 42, hy - 2}, Vec2{hx + 48, hy},
                                     Vec2{hx + 42, hy + 2}, Vec2{hx + 2, hy + 3}},
                          kMetal);
            break;
        case W::kGreatSword:
            // The sword's shape made longer and thicker, with a fixed dark blade instead of
            // kMetal.
            p.FillRect({hx - 3, hy - 9}, {hx + 3, hy + 9}, accent);
            p.FillPolygon(std::array{Vec2{hx + 3, hy - 5}, Vec2{hx + 52, hy - 4}, Vec2{hx + 60, hy},
                                     Vec2{hx + 52, hy + 4}, Vec2{hx + 3, hy + 5}},
                          Rgb(90, 90, 100));
            break;
        case W::kMace:
            p.StrokeLine({hx, hy}, {hx + 30, hy}, 4, kWood);
            // The head is painted after the shaft and reaches back to hx + 26, which hides the
            // shaft's end at hx + 30.
            p.FillCircle({hx + 34, hy}, 8, accent);
            break;
        case W::kBat:
            // Widens from 4 at the grip to 12 at hx + 40, then closes in a blunt point.
            p.FillPolygon(std::array{Vec2{hx, hy - 2}, Vec2{hx + 40, hy - 6}, Vec2{hx + 44, hy},
                                     Vec2{hx + 40, hy + 6}, Vec2{hx, hy + 2}},
                          kMetal);
            break;
        case W::kDagger:
        case W::kDualDagger:
            // Both dagger weapons get this single blade; the arm picture does not tell them apart.
            p.FillPolygon(std::array{Vec2{hx + 2, hy - 3}, Vec2{hx + 22, hy}, Vec2{hx + 2, hy + 3}}, kMetal);
            break;
        case W::kBow:
            // The string goes first so that the wooden limb, painted next, covers its two ends.
            // The bow spans 44 pixels, which nearly fills the 48 of the humanoid arm picture.
            p.StrokeLine({hx + 4, hy - 22}, {hx + 4, hy + 22}, 1, Rgb(240, 240, 240));
            p.StrokePolygon(std::array{Vec2{hx + 4, hy - 22}, Vec2{hx + 14, hy - 10}, Vec2{hx + 16, hy},
                                       Vec2{hx + 14, hy + 10}, Vec2{hx + 4, hy + 22}},
                            4, kWood, false);
            break;
        case W::kGun:
            p.FillRect({hx - 2, hy - 2}, {hx + 6, hy + 8}, kWood);
            // Painted over the grip, which starts 3 pixels inside the barrel, so no gap shows
            // between them.
            p.FillRect({hx - 2, hy - 5}, {hx + 26, hy + 1}, Rgb(70, 70, 80));
            break;
        case W::kWrench:
            // The handle stops at hx + 28, short of the ring's centre at hx + 32, so the ring's
            // opening stays clear.
            p.StrokeLine({hx, hy}, {hx + 28, hy}, 5, kMetal);
            p.StrokeCircle({hx + 32, hy}, 6, 4, kMetal);
            break;
        case W::kStaff:
            // Starts 10 pixels behind the hand, so the staff is seen to pass through the fist.
            p.StrokeLine({hx - 10, hy}, {hx + 40, hy}, 4, kWood);
            p.FillCircle({hx + 42, hy}, 6, accent);
            break;
        case W::kClaw:
            // Three claws that fan out: their roots are 4 pixels apart and their tips 6, so the
            // upper one runs from hy - 4 to hy - 6.
            for (int i = -1; i <= 1; ++i)
                p.StrokeLine({hx, hy + i * 4.0f}, {hx + 10, hy + i * 6.0f}, 2, Rgb(240, 240, 230));
            break;
        case W::kClub:
            // Three times as thick near the far end as at the grip: 18 pixels against 6.
            p.FillPolygon(std::array{Vec2{hx, hy - 3}, Vec2{hx + 40, hy - 9}, Vec2{hx + 46, hy},
                                     Vec2{hx + 40, hy + 9}, Vec2{hx, hy + 3}},
                          kWood);
            break;
        case W::kAxe:
            p.StrokeLine({hx, hy}, {hx + 40, hy}, 4, kWood);
            // The blade is painted over the shaft and stands 32 pixels tall, evenly above and
            // below it.
            p.FillPolygon(std::array{Vec2{hx + 30, hy - 3}, Vec2{hx + 44, hy - 16}, Vec2{hx + 48, hy},
                                     Vec2{hx + 44, hy + 16}, Vec2{hx + 30, hy + 3}},
                          kMetal);
            break;
        // These draw nothing on the arm. The shuriken has sprites of its own in PaintShared, the
        // snowman's snowball is drawn by PaintSnowman and the turret's barrel by PaintTurret.
        case W::kShuriken:
        case W::kSpit:
        case W::kNone:
        case W::kBarrel: break;
    }
}

// ---- rigs ---------------------------------------------------------------------------------

engine::Sprite Make(const std::string& name, int w, int h, Vec2 pivot, const std::function<void(CanvasPainter&)>& paint) {
    // Takes the painter last so that a lambda can close the call. The painters capture their
    // caller's locals by reference, so paint may only be run during this call, never kept for
    // later.
    return engine::Sprites::Generate(name, w, h, paint, pivot);
}

// Fills legs, torso, head and arm, all facing +x. Details of single kinds hang on exact class
// names, so renaming a row of the table silently drops its visor, horns, hat or mask.
void PaintHumanoid(const UnitLook& look, const std::string& n, UnitSprites& s) {
    const Color main = look.main, accent = look.accent, skin = look.skin;
    // One painter serves both legs; they differ only in sprite name, so the rig has two parts to
    // place.
    auto leg = [&](CanvasPainter& p) {
        p.FillRoundedRect({2, 0}, {12, 30}, 4, Darker(main, 0.6f));
        // The boot overlaps the leg by 4 pixels and hides its rounded lower end.
        p.FillRoundedRect({1, 26}, {14, 34}, 3, kOutline);
    };
    // Canvas y runs down from the top while pivot y runs up from the bottom, so a pivot y of 1.0
    // is the top of the leg, the hip it swings from.
    s.legBack = Make(n + ".LB", 15, 34, {0.5f, 1.0f}, leg);
    s.legFront = Make(n + ".LF", 15, 34, {0.5f, 1.0f}, leg);
    s.torso = Make(n + ".T", 42, 46, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillRoundedRect({2, 2}, {40, 44}, 9, main);
        // Stops 2 pixels short of the body's edge on both sides, which leaves room for the outline
        // painted next.
        p.FillRect({4, 30}, {38, 35}, accent);  // belt
        p.StrokeRoundedRect({2, 2}, {40, 44}, 9, 2, Darker(main, 0.5f));
    });
    s.head = Make(n + ".H", 36, 36, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        // The plain face comes first; the extras of single kinds are painted over it, so the order
        // matters.
        p.FillCircle({18, 19}, 15, skin);
        p.StrokeCircle({18, 19}, 15, 2, Darker(skin, 0.55f));
        p.FillCircle({24, 17}, 2.2f, kOutline);  // the eye looks ahead (+x)
        // The slit covers y 15 to 19 in the eye's own colour, so the eye melts into it.
        if (look.unit_class == "Knight" || look.unit_class == "Dark Knight")
            p.FillRect({8, 15}, {34, 19}, kOutline);  // visor
        if (look.unit_class == "Minotaur") {
            // Two horns in the accent colour, one on each side of the crown, with their tips at
            // the picture's top edge.
            p.FillPolygon(std::array{Vec2{6, 8}, Vec2{2, 0}, Vec2{11, 6}}, accent);
            p.FillPolygon(std::array{Vec2{26, 6}, Vec2{34, 0}, Vec2{31, 8}}, accent);
        }
        if (look.unit_class == "Witch" || look.unit_class == "Megumi" || look.unit_class == "Necromancer")
            p.FillPolygon(std::array{Vec2{2, 10}, Vec2{34, 10}, Vec2{20, 0}}, accent);  // pointed hat
        // Starts at y 20, just under the eye, which ends near y 19, so the eye still shows above
        // the cloth.
        if (look.unit_class == "Ninja") p.FillRect({3, 20}, {33, 30}, look.main);  // mask
    });
    // The arm hangs from the shoulder (the pivot) and holds the weapon at the hand.
    s.arm = Make(n + ".A", 90, 48, {0.1f, 0.5f}, [&](CanvasPainter& p) {
        // The pivot {0.1, 0.5} of a 90 by 48 picture is the pixel (9, 24), exactly where this line
        // starts. Move one and the other must follow, or the arm no longer turns about its
        // shoulder.
        p.StrokeLine({9, 24}, {28, 24}, 8, Darker(main, 0.85f));
        p.FillCircle({30, 24}, 5, skin);
        // Painted last so that the weapon lies over the fist; x 32 is inside the hand's circle,
        // which spans 25 to 35.
        PaintWeapon(p, look.weapon, accent, 32, 24);
    });
}

// Fills torso, head and arm; the leg sprites stay empty. The arm is the tongue, and the weapon
// field is not read, so melee and ranged snakes differ only in colour.
void PaintSnake(const UnitLook& look, const std::string& n, UnitSprites& s) {
    s.torso = Make(n + ".T", 70, 44, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillEllipse({35, 32}, {32, 10}, look.main);
        // The upper coil is smaller and darker and overlaps the lower one, which makes the two
        // read as a stack.
        p.FillEllipse({30, 20}, {22, 9}, Darker(look.main, 0.85f));
        // Spots along the lower coil at x 14, 27, 40 and 53.
        for (int i = 0; i < 4; ++i) p.FillCircle({14.0f + i * 13, 32}, 3, look.accent);
    });
    s.head = Make(n + ".H", 40, 32, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillEllipse({20, 16}, {17, 12}, look.main);
        p.FillCircle({28, 11}, 3, look.accent);
        p.FillCircle({28, 11}, 1.4f, kOutline);
    });
    // The pivot is the middle of the left edge, the tongue's root, so stretching or turning the
    // part keeps it attached to the mouth.
    s.arm = Make(n + ".A", 30, 14, {0.0f, 0.5f}, [&](CanvasPainter& p) {
        p.StrokeLine({0, 7}, {22, 7}, 2, Rgb(200, 40, 60));  // tongue
        p.StrokeLine({22, 7}, {28, 3}, 2, Rgb(200, 40, 60));
        p.StrokeLine({22, 7}, {28, 11}, 2, Rgb(200, 40, 60));
    });
}

// Fills every body part. The arm is the pair of fangs, and the weapon field is not read.
void PaintSpider(const UnitLook& look, const std::string& n, UnitSprites& s) {
    auto legs = [&](CanvasPainter& p) {
        for (int i = 0; i < 4; ++i) {
            // Knees at x 8, 24, 40 and 56, each foot 4 pixels further back; all four legs start
            // from the same joint at (35, 4).
            const float x = 8.0f + i * 16;
            p.StrokePolygon(std::array{Vec2{35, 4}, Vec2{x, 10}, Vec2{x - 4, 30}}, 3, Darker(look.main, 0.6f), false);
        }
    };
    // A pivot y of 0.9 is about 3 pixels below the top of the 32 pixel picture, close to the joint
    // where the legs meet the body.
    s.legBack = Make(n + ".LB", 70, 32, {0.5f, 0.9f}, legs);
    s.legFront = Make(n + ".LF", 70, 32, {0.5f, 0.9f}, legs);
    s.torso = Make(n + ".T", 54, 42, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillEllipse({27, 21}, {25, 19}, look.main);
        p.FillPolygon(std::array{Vec2{27, 10}, Vec2{33, 21}, Vec2{27, 32}, Vec2{21, 21}}, look.accent);  // marking
    });
    s.head = Make(n + ".H", 30, 26, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillEllipse({15, 13}, {13, 11}, Darker(look.main, 0.85f));
        // Eyes at x 14, 19 and 24, mostly ahead of the head's centre at 15, so the spider looks
        // toward +x.
        for (int i = 0; i < 3; ++i) p.FillCircle({14.0f + i * 5, 9}, 1.8f, look.accent);
    });
    s.arm = Make(n + ".A", 20, 16, {0.0f, 0.5f}, [&](CanvasPainter& p) {
        p.FillPolygon(std::array{Vec2{0, 3}, Vec2{16, 6}, Vec2{0, 8}}, kBone);
        p.FillPolygon(std::array{Vec2{0, 9}, Vec2{16, 11}, Vec2{0, 14}}, kBone);
    });
}

// Fills torso and head only; legs and arm stay empty. The head is just the eyes, a separate part
// so that they can move apart from the body.
void PaintSlime(const UnitLook& look, const std::string& n, UnitSprites& s) {
    s.torso = Make(n + ".T", 74, 54, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        // Begins at y 8 to leave room for the spikes, whose bases reach down to y 10 and so join
        // the body without a gap. A little transparency makes it look like jelly.
        p.FillRoundedRect({2, 8}, {72, 54}, 22, Alpha(look.main, 0.92f));
        p.FillEllipse({24, 22}, {10, 6}, Alpha(look.accent, 0.6f));  // shine
        for (int i = 0; i < 3; ++i)
            p.FillPolygon(std::array{Vec2{18.0f + i * 18, 10}, Vec2{24.0f + i * 18, 0}, Vec2{30.0f + i * 18, 10}},
                          look.accent);  // spikes
    });
    s.head = Make(n + ".H", 42, 18, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillCircle({12, 9}, 6, Rgb(250, 250, 250));
        p.FillCircle({30, 9}, 6, Rgb(250, 250, 250));
        // Each pupil sits 2 pixels ahead of its eye's centre, which gives the gaze its direction.
        p.FillCircle({14, 9}, 3, kOutline);
        p.FillCircle({32, 9}, 3, kOutline);
    });
}

// Fills torso, head and arm; the body stands on its own, so the leg sprites stay empty.
void PaintSnowman(const UnitLook& look, const std::string& n, UnitSprites& s) {
    s.torso = Make(n + ".T", 54, 54, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillCircle({27, 27}, 25, look.main);
        p.StrokeCircle({27, 27}, 25, 2, Rgb(190, 200, 220));
        // Buttons at y 14, 24 and 34, down the middle of the body.
        for (int i = 0; i < 3; ++i) p.FillCircle({27, 14.0f + i * 10}, 2.5f, kOutline);  // buttons
    });
    s.head = Make(n + ".H", 40, 40, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillCircle({20, 22}, 16, look.main);
        p.StrokeCircle({20, 22}, 16, 2, Rgb(190, 200, 220));
        p.FillPolygon(std::array{Vec2{22, 22}, Vec2{38, 25}, Vec2{22, 27}}, Rgb(240, 130, 40));  // carrot nose
        p.FillCircle({25, 17}, 2, kOutline);
        p.FillRect({6, 2}, {34, 8}, look.accent);  // hat brim
    });
    s.arm = Make(n + ".A", 80, 40, {0.1f, 0.5f}, [&](CanvasPainter& p) {
        // Begins at (8, 20), which is the pivot {0.1, 0.5} of this 80 by 40 picture.
        p.StrokeLine({8, 20}, {30, 20}, 3, kWood);
        // PaintWeapon draws nothing for kSpit, so the ranged snowman's snowball has to be painted
        // here.
        if (look.weapon == W::kSpit)
            p.FillCircle({36, 20}, 7, Rgb(250, 250, 255));  // snowball
        else
            PaintWeapon(p, look.weapon, look.accent, 30, 20);
    });
}

// Fills torso, head and arm with tripod, housing and barrel. As three parts, the barrel can turn
// while the tripod stands still.
void PaintTurret(const UnitLook& look, const std::string& n, UnitSprites& s) {
    s.torso = Make(n + ".T", 56, 32, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        // Three legs spread from one mount at (28, 4).
        p.StrokeLine({28, 4}, {6, 30}, 4, Darker(look.main, 0.6f));
        p.StrokeLine({28, 4}, {50, 30}, 4, Darker(look.main, 0.6f));
        p.StrokeLine({28, 4}, {28, 30}, 4, Darker(look.main, 0.6f));
    });
    s.head = Make(n + ".H", 40, 30, {0.5f, 0.5f}, [&](CanvasPainter& p) {
        p.FillRoundedRect({2, 2}, {38, 28}, 6, look.main);
        p.FillCircle({20, 15}, 5, look.accent);
    });
    // The pivot is the middle of the barrel's rear end, so aiming swings the muzzle and not the
    // mount.
    s.arm = Make(n + ".A", 44, 14, {0.0f, 0.5f}, [&](CanvasPainter& p) {
        p.FillRect({0, 3}, {40, 11}, Darker(look.main, 0.7f));
        // The muzzle ring takes the row's skin colour, since a turret has no skin to paint. It
        // overlaps the barrel by 4 pixels.
        p.FillRect({36, 1}, {44, 13}, look.skin);
    });
}

// Pictures every kind shares: the swing trail, the heal glow, the stun stars and the class pieces.
void PaintShared(const UnitLook& look, const std::string& n, UnitSprites& s) {
    // The name has no kind in it, so the first kind to get here paints the trail and the others
    // fetch it. UnitSpritesOf's map cannot prevent the repeat because it remembers whole kinds.
    // White lets a tint give the trail its colour.
    s.swing = engine::Sprites::Has("unit.swing")
                  ? engine::Sprites::Get("unit.swing")
                  : Make("unit.swing", 60, 90, {0.2f, 0.5f}, [](CanvasPainter& p) {
                        // A crescent: the outer arc of a blade's path, thick in the middle.
                        p.FillPolygon(std::array{Vec2{8, 4}, Vec2{40, 20}, Vec2{52, 45}, Vec2{40, 70}, Vec2{8, 86},
                                                 Vec2{30, 62}, Vec2{36, 45}, Vec2{30, 28}},
                                      Rgb(255, 255, 255));
                    });
    // Shared in the same way as the trail: painted once, then fetched from the store.
    s.stun = engine::Sprites::Has("unit.stun") ? engine::Sprites::Get("unit.stun")
                                               : Make("unit.stun", 44, 16, {0.5f, 0.5f}, [](CanvasPainter& p) {
                                                     for (int i = 0; i < 3; ++i) {
                                                         // Centres at x 7, 22 and 37, evenly spread over the
                                                         // 44 pixel picture.
                                                         const float x = 7.0f + i * 15;
                                                         p.FillPolygon(std::array{Vec2{x, 1}, Vec2{x + 3, 7},
                                                                                  Vec2{x, 15}, Vec2{x - 3, 7}},
                                                                       Rgb(255, 230, 60));
                                                     }
                                                 });
    // The pieces from here on belong to particular kinds; for the others these sprites stay empty.
    if (look.unit_class == "Paladin")
        s.aura = Make(n + ".Aura", 110, 120, {0.5f, 0.5f}, [&](CanvasPainter& p) {
            p.FillEllipse({55, 60}, {52, 58}, Alpha(look.accent, 0.35f));
            // The smaller ellipse adds its own layer over the larger one, so the glow is denser
            // toward the middle.
            p.FillEllipse({55, 60}, {36, 42}, Alpha(Rgb(255, 250, 200), 0.35f));
        });
    // A small box with a barrel stub in fixed greys, so the row's palette does not affect it.
    if (look.unit_class == "Tinker")
        s.turretPack = Make(n + ".Pack", 34, 26, {0.5f, 0.5f}, [&](CanvasPainter& p) {
            p.FillRoundedRect({2, 6}, {26, 24}, 4, Rgb(120, 120, 130));
            p.FillRect({20, 10}, {34, 15}, Rgb(80, 80, 90));
        });
    if (look.unit_class == "Shieldman")
        s.shield = Make(n + ".Shield", 26, 64, {0.5f, 0.5f}, [&](CanvasPainter& p) {
            p.FillRoundedRect({2, 2}, {24, 62}, 8, look.accent);
            // The rim goes on after the fill, which would otherwise cover its inner half.
            p.StrokeRoundedRect({2, 2}, {24, 62}, 8, 3, Darker(look.accent, 0.5f));
        });
    // Decided by weapon and not by name, so a new row that holds a shuriken gets both stars
    // without a change here.
    if (look.weapon == W::kShuriken) {
        auto star = [](CanvasPainter& p) {
            p.FillPolygon(std::array{Vec2{8, 0}, Vec2{10, 6}, Vec2{16, 8}, Vec2{10, 10}, Vec2{8, 16}, Vec2{6, 10},
                                     Vec2{0, 8}, Vec2{6, 6}},
                          kMetal);
        };
        // The same star twice under two names, so the one in the hand and the one on the belt can
        // be shown or hidden separately.
        s.shurikenHand = Make(n + ".SH", 16, 16, {0.5f, 0.5f}, star);
        s.shurikenBelt = Make(n + ".SB", 16, 16, {0.5f, 0.5f}, star);
    }
}

}  // namespace

// An exact, case-sensitive search in table order; the first match wins. The reference points to
// static data, so callers may keep it.
const UnitLook& LookOf(std::string_view unit_class) {
    for (const UnitLook& look : kLooks)
        if (look.unit_class == unit_class) return look;
    // This row has an empty unit_class, which is how UnitSpritesOf recognises it.
    return kUnknownLook;
}

// New weapons fall to the default and count as not swinging until they are listed here.
bool SwingsWeapon(UnitWeapon weapon) {
    switch (weapon) {
        case W::kSword:
        case W::kGreatSword:
        case W::kMace:
        case W::kBat:
        case W::kDagger:
        case W::kDualDagger:
        case W::kWrench:
        case W::kClub:
        case W::kAxe: return true;
        default: return false;
    }
}

// Returns a copy, so a caller may change its set without touching the stored one. The static map
// has no lock, so calls must not overlap between threads.
UnitSprites UnitSpritesOf(const UnitLook& look) {
    // Generated once per kind for the process; later templates of the kind reuse the pictures.
    static std::map<std::string, UnitSprites, std::less<>> made;
    // An empty name would give pictures such as ".T". Kinds missing from the table therefore share
    // one set under "Unknown", whichever name was asked for.
    const std::string key(look.unit_class.empty() ? std::string_view("Unknown") : look.unit_class);
    // Leaving here on a repeat request keeps Make from being called again for names already in the
    // store.
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Starts with all sprites empty; parts that no painter assigns stay that way.
    UnitSprites s;
    // Without a default case the compiler can warn when a new build has no painter.
    switch (look.build) {
        case B::kHumanoid: PaintHumanoid(look, key, s); break;
        case B::kSnake: PaintSnake(look, key, s); break;
        case B::kSpider: PaintSpider(look, key, s); break;
        case B::kSlime: PaintSlime(look, key, s); break;
        case B::kSnowman: PaintSnowman(look, key, s); break;
        case B::kTurret: PaintTurret(look, key, s); break;
    }
    // Writes only fields that the build painters leave alone.
    PaintShared(look, key, s);
    made.emplace(key, s);
    return s;
}

}  // namespace content
