// Weapons, shields and the small shared pictures (shadow, glow, the Tinker's turret). Weapons are
// drawn in the hand's frame: the hand at the origin, the arm running up (+y) to the shoulder, so
// "forward" at rest is +x and a weapon turns with the arm that holds it.
#include <cmath>

#include "content/art/art_palette.h"
#include "content/art/unit_design.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

// Fixed colours for handles and wooden parts. They do not come from the palette, so they look the
// same on each kind that carries the weapon.
constexpr Color kWood = Hex(0x8a5a34);
constexpr Color kDarkWood = Hex(0x5a3a22);
constexpr Color kGrip = Hex(0x3a2a20);

// Nine points given as offsets from top: down the outer edge from the left tip to the right one,
// then back along the inner edge. The inner edge dips to 3 below top, where the orb that Staff
// adds afterwards, centred 2 above top with radius 5.5, just sinks into it.
std::vector<Vec2> ArcLeaf(Vec2 top) {
    // A crescent cradle that holds the staff's orb.
    return {top + Vec2{-7, 6}, top + Vec2{-8, -2}, top + Vec2{-3, -7}, top + Vec2{3, -7}, top + Vec2{8, -2},
            top + Vec2{7, 6}, top + Vec2{4, 0}, top + Vec2{0, -3}, top + Vec2{-4, 0}};
}

// The common straight blade, laid along +x with the hand at the origin. length is the x of the tip
// and width the full width at the guard. For Sword (36, 5) the edges run from y = ±2.5 at x = 4 to
// ±2.25 at x = 30, then close at (36, 0). The guard is added after the blade and covers its joint
// with the grip.
Sketch Blade(float length, float width, Color metal, Color guard, Color grip) {
    Sketch s;
    s.Capsule({-6, 0}, {4, 0}, 4.2f, grip);
    s.Poly({{4, -width * 0.5f}, {length - 6, -width * 0.45f}, {length, 0}, {length - 6, width * 0.45f},
            {4, width * 0.5f}},
           metal);
    // The highlight runs from 7 to length - 8, so a blade must be longer than 15 for it to point
    // forward. Sword gets 7 to 28, Greatsword 7 to 48.
    s.Line({7, 0}, {length - 8, 0}, 1, Lighter(metal, 0.55f));
    s.Capsule({4, -width * 1.1f}, {4, width * 1.1f}, 3.6f, guard);
    s.Circle({-7, 0}, 2.4f, guard);
    return s;
}

Sketch Sword(const UnitLook& l) { return Blade(36, 5, l.palette.metal, l.palette.accent, kGrip); }

Sketch Greatsword(const UnitLook& l) {
    Sketch s = Blade(56, 8, l.palette.metal, l.palette.accent, kGrip);
    // Ends at x = 44, short of the taper that starts at 50. The colour equals the Dark Knight's
    // eye colour but is written out here, so changing the eye in the row does not change the
    // runes.
    s.Line({8, 0}, {44, 0}, 1.6f, Hex(0x7fe0ff, 0.6f));  // runes glowing along the fuller
    return s;
}

Sketch Katana(const UnitLook& l) {
    Sketch s;
    s.Capsule({-10, 0}, {3, 0}, 4, Hex(0x2a2a3a));
    // Three slanted wraps, each 2 units long in x; the last ends at x = 2, still on the handle,
    // which ends at 3.
    for (float x : {-8.0f, -4.0f, 0.0f}) s.Line({x, -2}, {x + 2, 2}, 1, l.palette.accent);
    s.Poly({{4, -1.8f}, {24, -1.2f}, {40, 1.5f}, {46, 4.5f}, {38, 4}, {24, 2.6f}, {4, 2}}, l.palette.metal);
    s.Line({6, 1.2f}, {38, 2.8f}, 0.8f, Lighter(l.palette.metal, 0.6f));
    // Added last to hide the seam between the handle's end at x = 3 and the blade's start at x =
    // 4.
    s.Ellipse({4, 0}, {1.6f, 4.6f}, Hex(0xc8a040));
    return s;
}

Sketch Axe(const UnitLook& l) {
    Sketch s;
    s.Capsule({-8, 0}, {44, 0}, 5, kDarkWood);
    // A double bit: the lower edge strikes, the upper balances it.
    s.Poly({{30, 2}, {28, 14}, {34, 19}, {44, 19}, {48, 12}, {44, 2}}, l.palette.metal);
    // The striking bit reaches 24 below the shaft while the balancing one reaches 19 above it, and
    // only this one gets a highlight.
    s.Poly({{30, -2}, {26, -18}, {34, -24}, {48, -24}, {50, -14}, {44, -2}}, l.palette.metal);
    s.Line({29, -17}, {46, -22}, 1.4f, Lighter(l.palette.metal, 0.6f));
    // The two bits start at y = 2 and y = -2. This block spans -4 to 4 and ties them together
    // across the shaft.
    s.Rect({33, -4}, {41, 4}, 1.5f, Darker(l.palette.metal, 0.3f));
    return s;
}

// Takes no colour from the look, so the Ogre's club and the default look's club are the same
// picture apart from scale and outline.
Sketch Club(const UnitLook&) {
    Sketch s;
    s.Poly({{-6, -3.5f}, {-6, 3.5f}, {20, 6}, {36, 10}, {42, 0}, {36, -9}, {20, -6}}, kWood);
    s.Circle({36, 0}, 9.5f, kWood);
    s.Line({8, 1}, {26, 3}, 1.2f, kDarkWood);
    for (Vec2 p : {Vec2{34, 9}, Vec2{42, 4}, Vec2{40, -7}, Vec2{30, -8}}) s.Circle(p, 2, Hex(0x9a9a92));
    return s;
}

Sketch Mace(const UnitLook& l) {
    Sketch s;
    s.Capsule({-6, 0}, {30, 0}, 4.4f, kDarkWood);
    s.Rect({25, -9}, {38, 10}, 2.5f, l.palette.metal);
    // One unit longer than the head at each end (24 to 39 against 25 to 38), so the band appears
    // to wrap around it.
    s.Rect({24, -3}, {39, 3}, 1, l.palette.accent, Outline::Full);
    s.Circle({-7, 0}, 2.6f, l.palette.accent);
    return s;
}

Sketch SteelBat(const UnitLook& l) {
    Sketch s;
    s.Poly({{-6, -2.3f}, {-6, 2.3f}, {16, 3}, {40, 5}, {42, 0}, {40, -5}, {16, -3}}, l.palette.metal);
    s.Circle({40, 0}, 5, l.palette.metal);
    s.Rect({-6, -2.6f}, {6, 2.6f}, 1, Hex(0x2a2a34), Outline::None);  // grip tape
    s.Circle({-7, 0}, 3.2f, Darker(l.palette.metal, 0.2f));
    s.Line({12, 1.6f}, {38, 3}, 1.2f, Lighter(l.palette.metal, 0.6f));
    return s;
}

Sketch Wrench(const UnitLook& l) {
    Sketch s;
    s.Capsule({-6, 0}, {24, 0}, 5.5f, l.palette.metal);
    // The back of the jaw. The two prongs begin at x = 25, inside this bar's 22 to 27, so the
    // three pieces join, and they leave a mouth 7 units wide between y = -3.5 and 3.5.
    s.Rect({22, -9}, {27, 9}, 1.5f, l.palette.metal);
    s.Rect({25, 3.5f}, {35, 9}, 1.5f, l.palette.metal);
    s.Rect({25, -9}, {35, -3.5f}, 1.5f, l.palette.metal);
    s.Rect({-6, -3}, {8, 3}, 1.5f, Hex(0xc04030), Outline::None);
    s.Line({10, 1.4f}, {22, 1.4f}, 1, Lighter(l.palette.metal, 0.6f));
    return s;
}

Sketch Cleaver(const UnitLook& l) {
    Sketch s;
    s.Capsule({-6, 0}, {6, 0}, 4.4f, kDarkWood);
    // The back of the blade is the straight side at y = 3 and the cutting edge hangs at -12 to
    // -14, on the same side as the axe's striking bit.
    s.Poly({{5, 3}, {30, 3}, {33, -1}, {30, -14}, {7, -12}}, l.palette.metal);
    s.Circle({10, -1}, 1.8f, Hex(0x2a2430), Outline::None);
    s.Line({9, -11}, {29, -13}, 1.2f, Lighter(l.palette.metal, 0.5f));
    s.Circle({22, -6}, 2, Hex(0x8a3020, 0.7f), Outline::None);  // rust
    return s;
}

Sketch Scimitar(const UnitLook& l) {
    Sketch s;
    s.Capsule({-6, 0}, {4, 0}, 4, kGrip);
    s.Poly({{5, -2.5f}, {18, -4}, {30, -2}, {40, 4}, {42, 9}, {36, 6}, {26, 3}, {16, 2.5f}, {5, 2.5f}},
           l.palette.metal);
    s.Capsule({4, -5}, {4, 5}, 3.4f, l.palette.accent);
    return s;
}

Sketch Icicle(const UnitLook& l) {
    Sketch s;
    s.Poly({{-4, -4}, {44, 0}, {-4, 5}}, l.palette.metal);
    s.Poly({{0, 1}, {30, 0.8f}, {0, 3}}, Hex(0xffffff, 0.7f), Outline::None);
    return s;
}

Sketch Spear(const UnitLook& l) {
    Sketch s;
    // The shaft reaches 34 units behind the hand and the point ends at 62 in front, so the hand
    // holds it about a third of the way along.
    s.Capsule({-34, 0}, {46, 0}, 3.6f, kWood);
    s.Poly({{44, -3.5f}, {52, -4}, {62, 0}, {52, 4}, {44, 3.5f}}, Lighter(l.palette.metal, 0.2f));
    s.Rect({41, -2.4f}, {46, 2.4f}, 0.8f, l.palette.metal);
    return s;
}

Sketch Dagger(const UnitLook& l) {
    Sketch s;
    s.Capsule({-4, 0}, {3, 0}, 3.8f, kGrip);
    s.Poly({{3, -2.4f}, {14, -1.8f}, {20, 0}, {14, 1.8f}, {3, 2.4f}}, l.palette.metal);
    s.Capsule({3, -3.6f}, {3, 3.6f}, 2.6f, l.palette.accent);
    return s;
}

// The bow lies across the hand; when the arm is raised forward it stands upright with its belly
// toward the target.
Sketch Bow(const UnitLook& l) {
    // Bows take their wood from the metal slot, which is why the rows of archers hold a wood or
    // gold tone there.
    const Color wood = l.palette.metal;
    Sketch s;
    const Vec2 pts[] = {{-27, 10}, {-19, 2}, {-9, -1.5f}, {0, -2.2f}, {9, -1.5f}, {19, 2}, {27, 10}};
    s.Line({-27, 10}, {27, 10}, 0.9f, Hex(0xf4f0e0));  // string
    // Joins neighbouring points, so seven points give six limb pieces; starting at 1 keeps i - 1
    // in range. The first and last points are also the ends of the string, and moving one means
    // moving the other.
    for (size_t i = 1; i < std::size(pts); ++i) s.Capsule(pts[i - 1], pts[i], 3.8f, wood);
    s.Rect({-3.5f, -4.5f}, {3.5f, 0.5f}, 1, Hex(0x3a2a20), Outline::None);
    return s;
}

Sketch Staff(const UnitLook& l, bool skull) {
    Sketch s;
    // Unlike the blades, the staff runs mostly along the arm, leaning 16 units forward over a
    // height of 80.
    s.Capsule({-8, -22}, {8, 58}, 4, kDarkWood);
    // WeaponMuzzle repeats this point as a literal for Weapon::Staff, so the two must move
    // together or projectiles will leave from beside the head.
    const Vec2 top{9, 62};
    if (skull) {
        s.Circle(top, 7, l.palette.metal);
        s.Rect(top + Vec2{-2, -7}, top + Vec2{7, -2}, 2, l.palette.metal);
        s.Circle(top + Vec2{2.5f, 1}, 2.2f, Hex(0x1d1a26), Outline::None);
        s.Circle(top + Vec2{2.5f, 1}, 1.2f, l.palette.accent, Outline::None);
        s.Circle(top, 13, WithAlpha(l.palette.accent, 0.18f), Outline::None);
    } else {
        s.Poly(ArcLeaf(top), l.palette.accent);
        // The orb takes the look's eye colour, not its accent, which already paints the cradle.
        // Recolouring the eyes of a kind with this staff recolours its orb and halo too.
        s.Circle(top + Vec2{0, 2}, 5.5f, l.palette.eye);
        s.Circle(top + Vec2{-1.5f, 3.5f}, 1.6f, Hex(0xffffff, 0.8f), Outline::None);
        s.Circle(top + Vec2{0, 2}, 11, WithAlpha(l.palette.eye, 0.2f), Outline::None);
    }
    return s;
}

// A gnarled stick with a glowing crystal, the witch's wand.
Sketch Wand(const UnitLook& l) {
    Sketch s;
    s.Capsule({-6, -16}, {0, 14}, 3.6f, kDarkWood);
    s.Capsule({0, 14}, {6, 40}, 3.6f, kDarkWood);
    s.Capsule({6, 40}, {3, 50}, 3.2f, kDarkWood);
    s.Poly({{3, 50}, {7, 56}, {3, 64}, {-1, 56}}, l.palette.accent);
    // The halo is centred on the crystal, which spans y = 50 to 64. WeaponMuzzle returns this same
    // point for the wand.
    s.Circle({3, 57}, 9, WithAlpha(l.palette.accent, 0.22f), Outline::None);
    return s;
}

Sketch Revolver(const UnitLook& l) {
    Sketch s;
    s.Poly({{-2, 4}, {3, 5}, {5, -2}, {1, -3}}, kWood);  // grip
    s.Rect({-3, -12}, {3.4f, -1}, 1.5f, l.palette.metal);
    // The barrel points to -y, away from the shoulder, so it lies in line with the arm and aims
    // wherever the arm is raised to.
    s.Rect({-1.8f, -24}, {1.8f, -11}, 0.8f, l.palette.metal);
    s.Circle({0.3f, -7}, 3.6f, Darker(l.palette.metal, 0.2f));
    return s;
}

Sketch Rifle(const UnitLook& l) {
    Sketch s;
    s.Poly({{-4, 10}, {4, 12}, {4, -4}, {-3, -4}}, kWood);  // stock toward the shoulder
    s.Rect({-3, -22}, {3, -2}, 1.5f, kWood);
    s.Rect({-1.6f, -46}, {1.6f, -18}, 0.6f, l.palette.metal);
    s.Rect({-3, -14}, {3.6f, -8}, 1, l.palette.metal);
    return s;
}

Sketch Snowball(const UnitLook& l) {
    Sketch s;
    s.Circle({2, 0}, 6.5f, l.palette.metal);
    s.Circle({0, 2}, 2, Hex(0xffffff), Outline::None);
    return s;
}

Sketch Flask(const UnitLook& l) {
    Sketch s;
    s.Rect({-1.8f, 3}, {1.8f, 9}, 1, Hex(0xd8e8f0));
    s.Circle({0, -1}, 7, Hex(0xd8e8f0));
    // The liquid, in the metal slot's colour. Its circle is smaller and set one unit lower than
    // the glass, leaving 0.4 of glass below it and 2.4 above, so the flask looks not quite full.
    s.Circle({0, -2}, 5.6f, l.palette.metal, Outline::None);
    s.Circle({-2, 0}, 1.6f, Hex(0xffffff, 0.8f), Outline::None);
    s.Circle({0, -1}, 11, WithAlpha(l.palette.accent, 0.2f), Outline::None);
    return s;
}

Sketch Shuriken(const UnitLook& l) {
    Sketch s;
    std::vector<Vec2> star;
    // Eight points 45 degrees apart, alternating between radius 9 and 3.2: i = 0 is a tip at 22.5
    // degrees, i = 1 a notch at 67.5. That gives a star with four tips, turned a little off the
    // axes.
    for (int i = 0; i < 8; ++i) {
        const float a = (i * 45.0f + 22.5f) * engine::kDegToRad;
        const float r = i % 2 == 0 ? 9.0f : 3.2f;
        star.push_back(Vec2{std::cos(a), std::sin(a)} * r);
    }
    s.Poly(star, l.palette.metal);
    s.Circle({0, 0}, 1.6f, Hex(0x1d1a26), Outline::None);
    return s;
}

}  // namespace

// Picks the sketch for a weapon and colours it from the look. There is no default case, so a
// compiler that warns about unhandled enum values can point out a new weapon without a sketch;
// until it has one, the result is empty, as for None.
Sketch WeaponSketch(Weapon weapon, const UnitLook& l) {
    Sketch s;
    switch (weapon) {
        case Weapon::Sword: s = Sword(l); break;
        case Weapon::Greatsword: s = Greatsword(l); break;
        case Weapon::Axe: s = Axe(l); break;
        case Weapon::Club: s = Club(l); break;
        case Weapon::Spear: s = Spear(l); break;
        // Draws a single dagger. As with Revolvers, the second hand's copy is not part of this
        // picture.
        case Weapon::Daggers: s = Dagger(l); break;
        case Weapon::Bow: s = Bow(l); break;
        // The skull head hangs on the class string, so renaming that row would quietly turn its
        // staff into the one with the orb.
        case Weapon::Staff: s = Staff(l, l.unitClass == "Necromancer"); break;
        case Weapon::Revolvers: s = Revolver(l); break;
        case Weapon::Rifle: s = Rifle(l); break;
        case Weapon::Wrench: s = Wrench(l); break;
        case Weapon::Mace: s = Mace(l); break;
        case Weapon::SteelBat: s = SteelBat(l); break;
        case Weapon::Katana: s = Katana(l); break;
        case Weapon::Cleaver: s = Cleaver(l); break;
        case Weapon::Scimitar: s = Scimitar(l); break;
        case Weapon::Icicle: s = Icicle(l); break;
        case Weapon::Snowball: s = Snowball(l); break;
        case Weapon::Flask: s = Flask(l); break;
        case Weapon::Wand: s = Wand(l); break;
        case Weapon::None: break;
    }
    return s;
}

// Shurikens have no entry in Weapon, since the Ninja's row names the katana, so they need this
// separate way in.
Sketch ShurikenSketch(const UnitLook& look) { return Shuriken(look); }

// The point where a shot leaves, in the same hand frame as the sketches. The numbers are copied
// from the drawings by hand: the revolver's barrel ends at y = -24 and the rifle's at -46, and
// each muzzle lies one unit beyond. Reshaping a weapon means updating its case here.
Vec2 WeaponMuzzle(Weapon weapon) {
    switch (weapon) {
        case Weapon::Bow: return {0, -3};
        case Weapon::Revolvers: return {0, -25};
        case Weapon::Rifle: return {0, -47};
        case Weapon::Staff: return {9, 62};
        case Weapon::Wand: return {3, 57};
        // Thrown weapons leave from the hand itself, which is the origin.
        case Weapon::Snowball:
        case Weapon::Flask: return {0, 0};
        default: return {0, 0};
    }
}

Sketch ShieldSketch(const UnitLook& l) {
    // The names fit the round and kite shields. Aspis does not use the primary colour at all and
    // Buckler swaps the parts of rim and boss.
    const Color face = l.palette.primary, rim = l.palette.metal, boss = l.palette.accent;
    Sketch s;
    switch (l.shield) {
        case ShieldKind::Round:
            s.Ellipse({0, 0}, {11, 15}, rim);
            s.Ellipse({0.5f, 0}, {8.5f, 12.5f}, face, 0, Outline::None);
            s.Line({0.5f, -12}, {0.5f, 12}, 1.6f, Darker(face, 0.25f));
            s.Circle({1, 0}, 3.6f, boss);
            break;
        case ShieldKind::Kite:
            s.Poly({{-11, 14}, {11, 14}, {11, 2}, {0, -24}, {-11, 2}}, rim);
            s.Poly({{-8.5f, 11.5f}, {8.5f, 11.5f}, {8.5f, 2}, {0, -19}, {-8.5f, 2}}, face, Outline::None);
            s.Rect({-1.6f, -16}, {1.6f, 11}, 0.5f, boss, Outline::None);
            s.Rect({-8, 3}, {8, 6.5f}, 0.5f, boss, Outline::None);
            break;
        case ShieldKind::Aspis:
            s.Ellipse({0, 0}, {16, 21}, rim);
            // The face is a lighter tone of the rim's metal, so the whole shield reads as one
            // sheet of bronze; only the upside-down V on it takes the accent.
            s.Ellipse({0.5f, 0}, {13, 18}, Lighter(rim, 0.1f), 0, Outline::None);
            s.Poly({{-7, -9}, {0.5f, 11}, {8, -9}, {5, -9}, {0.5f, 4}, {-4, -9}}, boss, Outline::None);
            s.Line({-8, 13}, {4, 17}, 1.6f, Lighter(rim, 0.55f));
            break;
        case ShieldKind::Buckler:
            // Here the accent fills the disc and the metal makes the knob in the middle.
            s.Circle({0, 0}, 9.5f, boss);
            s.Circle({0, 0}, 3.2f, rim);
            for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
                // Turned by 45 degrees, so the rivets sit on the diagonals. At distance 6.5 with
                // radius 1 they cover 5.5 to 7.5, clear of both the knob (3.2) and the edge (9.5).
                const float r = (a + 45) * engine::kDegToRad;
                s.Circle(Vec2{std::cos(r), std::sin(r)} * 6.5f, 1, Darker(boss, 0.45f), Outline::None);
            }
            break;
        case ShieldKind::None: break;
    }
    return s;
}

// Only the width varies between kinds; the height stays at 5.5 for any halfWidth, so a wide shadow
// gets flatter in proportion.
Sketch ShadowSketch(float halfWidth) {
    Sketch s;
    // Stacked soft ellipses make a shadow that fades at its rim.
    for (int i = 0; i < 5; ++i) {
        // The layers shrink through 1, 0.84, 0.68, 0.52 and 0.36. Where all five overlap, their
        // alphas of 0.09 build up to about 1 - 0.91^5 = 0.38, while the rim keeps a single layer.
        const float k = 1.0f - i * 0.16f;
        s.Ellipse({0, 0}, {halfWidth * k, 5.5f * k}, Hex(0x14101c, 0.09f), 0, Outline::None);
    }
    return s;
}

Sketch GlowSketch(float radius, Color colour) {
    Sketch s;
    for (int i = 0; i < 6; ++i) {
        const float k = 1.0f - i * 0.15f;
        // The colour's own alpha scales each layer, so a half transparent colour gives half as
        // strong a layer. With an opaque colour the six layers build up to about 1 - 0.84^6 = 0.65
        // in the middle.
        s.Circle({0, 0}, radius * k, WithAlpha(colour, colour.a * 0.16f), Outline::None);
    }
    return s;
}

// The turret's box, barrel and dome, with the barrel toward +x. The folded flag only adds the
// legs; without it the sketch has none.
Sketch TurretSketch(const UnitLook& l, bool folded) {
    const Color body = l.palette.metal;
    Sketch s;
    if (folded) {
        // Folded for carrying: the legs pressed together under the box.
        s.Capsule({-3, -4}, {-5, -16}, 3, Darker(body, 0.25f));
        // The legs start at y = -4, inside the box that reaches down to -6, and are added before
        // it so that it covers their tops.
        s.Capsule({3, -4}, {5, -16}, 3, Darker(body, 0.25f));
    }
    s.Rect({-10, -6}, {10, 8}, 3, l.palette.primary);
    s.Rect({-10, -1}, {10, 2}, 0.5f, l.palette.accent, Outline::None);
    s.Rect({6, 1}, {26, 5.5f}, 1.2f, body);
    // The muzzle ring overlaps the last two units of the barrel, which ends at x = 26, so no gap
    // shows between them.
    s.Rect({24, 0}, {28, 6.5f}, 1, Darker(body, 0.25f));
    s.Circle({0, 8}, 7, body);
    s.Circle({3, 9}, 2.4f, l.palette.eye, Outline::None);
    // Added after the eye, but with a quarter of its opacity, so it spreads a glow over the dome
    // without hiding the eye.
    s.Circle({3, 9}, 4.5f, WithAlpha(l.palette.eye, 0.25f), Outline::None);
    return s;
}

}  // namespace game::art
