// Heads and what is worn on them, drawn about the neck joint. Headgear is drawn for a human
// head and fitted to other heads by their frame (centre and radius).
#include <cmath>

#include "content/art/art_palette.h"
#include "content/art/unit_design.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

// The circle that headgear is fitted to, in the head sketch's coordinates with the neck joint at
// the origin.
struct HeadFrame {
    Vec2 centre;
    float radius;
};

// The reference for fitting; it equals the main circle in HumanHead. Changing only one of the two
// would shift or resize the headgear against the head.
constexpr HeadFrame kHumanFrame{{2, 15}, 14};

// These are fitting values and not always the drawn skull. Goblin, bull and mutant match their
// main circle, while the ogre is drawn at {2, 17} with radius 15 but fitted at {2, 16} with radius
// 16. Check the headgear when editing either side.
HeadFrame FrameOf(HeadShape shape) {
    switch (shape) {
        case HeadShape::Goblin: return {{2, 14}, 15};
        case HeadShape::Skull: return {{2, 15}, 13};
        case HeadShape::Bull: return {{2, 16}, 14};
        case HeadShape::Ogre: return {{2, 16}, 16};
        case HeadShape::Yeti: return {{2, 16}, 16};
        case HeadShape::Snake: return {{6, 15}, 12};
        case HeadShape::Mutant: return {{2, 15}, 15};
        case HeadShape::Human: break;
    }
    return kHumanFrame;
}

// Points along an arc, counter-clockwise from a0 to a1 degrees.
void ArcPoints(std::vector<Vec2>& out, Vec2 centre, float radius, float a0, float a1, int steps) {
    // Appends steps + 1 points, both ends included, without clearing `out`. `steps` must be above
    // zero, since zero divides 0 by 0. When a1 is below a0 the points run clockwise, which ArcBand
    // relies on.
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * i / steps) * engine::kDegToRad;
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

// A curved band between two radii (crests, brims seen from the side).
std::vector<Vec2> ArcBand(Vec2 centre, float inner, float outer, float a0, float a1, int steps = 10) {
    std::vector<Vec2> pts;
    // Out along the outer arc and back along the inner one, so the polygon closes without crossing
    // itself. Twelve steps give 26 points.
    ArcPoints(pts, centre, outer, a0, a1, steps);
    ArcPoints(pts, centre, inner, a1, a0, steps);
    return pts;
}

// `at` is the eye's centre, and `size` scales the radii and the highlight's offset together. A
// glowing eye is three stacked discs, faint and wide to bright and small, so their order matters.
void Eye(Sketch& s, Vec2 at, const UnitLook& look, float size = 1) {
    if (look.glowEyes) {
        s.Circle(at, 4.2f * size, WithAlpha(look.palette.eye, 0.35f), Outline::None);
        s.Circle(at, 2.2f * size, look.palette.eye, Outline::None);
        s.Circle(at, 1.0f * size, Lighter(look.palette.eye, 0.7f), Outline::None);
    } else {
        s.Ellipse(at, Vec2{1.7f, 2.3f} * size, look.palette.eye, 0, Outline::None);
        s.Circle(at + Vec2{0.5f, 0.8f} * size, 0.6f * size, Hex(0xffffff, 0.9f), Outline::None);
    }
}

// The head looks towards +x. Neck and nose come before the skull circle, which hides their inner
// ends: the nose reaches x = 18.7 and the skull 16, so only 2.7 of it shows.
Sketch HumanHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    const Color shade = Darker(skin, 0.25f);
    Sketch s;
    s.Capsule({1, -1}, {1, 6}, 8, skin);                  // neck
    s.Circle({15.5f, 13}, 3.2f, skin);                      // nose
    s.Circle({2, 15}, 14, skin);
    s.Ellipse({-4, 14}, {2.8f, 3.8f}, Darker(skin, 0.1f), 0, Outline::None);  // ear
    s.Line({-4.5f, 12.5f}, {-3.5f, 15.5f}, 1.2f, shade);
    Eye(s, {9, 17}, look);
    s.Line({6.5f, 21.3f}, {11.5f, 20.8f}, 1.5f, Darker(skin, 0.45f));
    s.Line({10, 8.3f}, {13.5f, 8.8f}, 1.3f, Darker(skin, 0.4f));
    s.Circle({11.5f, 11.5f}, 2.2f, Hex(0xe87a6a, 0.25f), Outline::None);  // cheek
    return s;
}

// The nose is drawn before the skull and the ear after it, so the nose grows from behind the face
// while the ear lies on top. The eye has fixed colours; neither glowEyes nor the palette's eye
// colour changes it.
Sketch GoblinHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    Sketch s;
    s.Capsule({1, -1}, {1, 5}, 8, skin);
    s.Poly({{12, 18}, {26, 9}, {12, 8}}, skin);                        // long nose
    s.Circle({2, 14}, 15, skin);
    s.Poly({{-4, 20}, {-26, 31}, {-8, 11}}, skin, Outline::Full);      // pointed ear
    s.Poly({{-7, 18}, {-20, 27}, {-9, 13}}, Darker(skin, 0.2f), Outline::None);
    s.Circle({9, 18}, 3.6f, Hex(0xfff2a0), Outline::None);
    s.Circle({10, 18}, 1.6f, Hex(0x1d1a26), Outline::None);
    s.Line({5, 23}, {13, 21.5f}, 1.8f, Darker(skin, 0.5f));
    s.Line({6, 6.5f}, {15, 6}, 1.5f, Darker(skin, 0.5f));
    s.Poly({{9, 6.3f}, {10.5f, 3.8f}, {12, 6.2f}}, Hex(0xf4f0e0), Outline::None);  // tooth
    return s;
}

Sketch SkullHead(const UnitLook& look) {
    const Color bone = look.palette.skin;
    const Color hole = Hex(0x2a2430);
    Sketch s;
    s.Capsule({0, -1}, {0, 5}, 4, bone);                  // spine
    s.Rect({-1, 2}, {13, 10}, 3, bone);                   // jaw
    s.Circle({2, 16}, 13, bone);
    s.Circle({8.5f, 15.5f}, 4.2f, hole, Outline::None);
    // Without glowing eyes the socket stays an empty dark hole. The glow discs are smaller than
    // the hole's 4.2, so a dark ring remains around them.
    if (look.glowEyes) {
        s.Circle({8.5f, 15.5f}, 2.6f, WithAlpha(look.palette.eye, 0.5f), Outline::None);
        s.Circle({8.5f, 15.5f}, 1.4f, Lighter(look.palette.eye, 0.4f), Outline::None);
    }
    s.Poly({{13.5f, 12}, {15, 9.5f}, {12, 10}}, hole, Outline::None);  // nose hole
    for (float x : {3.5f, 6.5f, 9.5f}) s.Line({x, 3.5f}, {x, 8}, 1, Darker(bone, 0.35f));
    s.Line({1, 6}, {12.5f, 6}, 1, Darker(bone, 0.35f));
    s.Line({-6, 20}, {-2, 24}, 1.2f, Darker(bone, 0.2f));  // crack
    return s;
}

Sketch BullHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    const Color horn = look.palette.accent;
    Sketch s;
    s.Capsule({0, -2}, {2, 6}, 12, skin);
    // The far horn goes in before the skull and is darker, the near horn after it, which gives the
    // head depth.
    s.Poly({{-8, 25}, {-14, 33}, {-10, 44}, {-6, 36}, {-2, 27}}, Darker(horn, 0.25f));  // far horn
    s.Circle({2, 16}, 14, skin);
    s.Ellipse({16, 10}, {9.5f, 7}, Lighter(skin, 0.25f));  // snout
    s.Poly({{-2, 25}, {2, 30}, {10, 40}, {19, 45}, {13, 37}, {6, 27}}, horn, Outline::Full);
    s.Ellipse({-9, 21}, {6, 3}, Darker(skin, 0.15f), 25, Outline::Full);  // ear
    s.Circle({21, 11}, 1.4f, Hex(0x2a1a14), Outline::None);               // nostril
    s.Circle({20, 6.5f}, 2.8f, Hex(0xf0c040), Outline::None);            // nose ring
    // Turns the gold disc into a ring 1.2 thick by filling its middle with the snout's colour. It
    // must use the same lightening as the snout, or a spot shows.
    s.Circle({20, 6.5f}, 1.6f, Lighter(skin, 0.25f), Outline::None);
    s.Line({6, 23}, {13, 20.5f}, 2, Darker(skin, 0.5f));
    Eye(s, {10, 18.5f}, look);
    return s;
}

Sketch OgreHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    Sketch s;
    s.Capsule({1, -2}, {1, 6}, 12, skin);
    // Drawn before the skull, so only the part beyond it shows: the jaw reaches x = 19 where the
    // skull ends at 17.
    s.Rect({-2, 1}, {19, 13}, 5, skin);  // heavy jaw
    s.Circle({2, 17}, 15, skin);
    s.Circle({17.5f, 17}, 4.2f, skin);    // bulb nose
    s.Ellipse({-5, 16}, {3, 4}, skin, 0, Outline::Full);
    s.Poly({{13, 11}, {15, 20}, {17.5f, 11}}, look.palette.accent, Outline::Full);  // tusk
    s.Poly({{6, 11}, {7.5f, 17}, {9.5f, 11}}, look.palette.accent, Outline::Full);
    s.Line({6, 24}, {15, 22}, 2.6f, Darker(skin, 0.5f));
    s.Circle({11, 20}, 1.7f, look.palette.eye, Outline::None);
    s.Line({8, 5}, {18, 5.5f}, 1.4f, Darker(skin, 0.45f));
    s.Capsule({-2, 31}, {-4, 35}, 2.4f, Darker(skin, 0.5f));  // a lone hair
    return s;
}

Sketch YetiHead(const UnitLook& look) {
    const Color fur = look.palette.skin;
    const Color face = look.palette.secondary;
    Sketch s;
    s.Capsule({0, -2}, {2, 6}, 14, fur);
    // Tufts are covered by the skull circle except for their outer rims, which make the shaggy
    // edge. The one at {-10, 26} is 15 from the skull's centre, so with radius 6 it stands out 5
    // beyond the skull's 16.
    for (Vec2 tuft : {Vec2{-10, 26}, Vec2{-2, 31}, Vec2{7, 30}, Vec2{-14, 14}}) s.Circle(tuft, 6, fur);
    s.Circle({2, 17}, 16, fur);
    s.Ellipse({11, 13}, {9.5f, 10.5f}, face, 0, Outline::Full);
    s.Circle({12, 18}, 1.9f, look.palette.eye, Outline::None);
    s.Line({9, 22}, {15, 21}, 2, Darker(face, 0.5f));
    s.Line({9, 8}, {18, 8.5f}, 1.6f, Darker(face, 0.6f));
    s.Poly({{10, 8.2f}, {11.5f, 5}, {13, 8.3f}}, Hex(0xffffff), Outline::None);
    s.Poly({{15, 8.4f}, {16.5f, 5.2f}, {18, 8.5f}}, Hex(0xffffff), Outline::None);
    return s;
}

Sketch SnakeHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    Sketch s;
    s.Capsule({0, -2}, {2, 8}, 10, skin);
    s.Ellipse({9, 15}, {16, 10}, skin, 8);
    s.Ellipse({11, 9.5f}, {12, 3.5f}, look.palette.secondary, 8, Outline::None);  // pale jaw
    s.Circle({13, 19.5f}, 3.4f, look.palette.eye, Outline::None);
    s.Ellipse({13.4f, 19.5f}, {0.9f, 2.6f}, Hex(0x1d1a26), 0, Outline::None);
    s.Circle({23, 17}, 0.9f, Hex(0x1d1a26), Outline::None);
    for (Vec2 d : {Vec2{0, 20}, Vec2{4, 23}, Vec2{-4, 15}, Vec2{2, 12}})
        s.Circle(d, 1.6f, Darker(skin, 0.25f), Outline::None);
    const Color tongue = Hex(0xd83048);
    s.Line({24, 11}, {30, 10}, 1.2f, tongue);
    // Both prongs start at {30, 10}, the end of the line before, so moving the tongue means moving
    // that point in all three lines.
    s.Line({30, 10}, {33, 12}, 1, tongue);
    s.Line({30, 10}, {33, 8}, 1, tongue);
    return s;
}

Sketch MutantHead(const UnitLook& look) {
    const Color skin = look.palette.skin;
    const Color glow = look.palette.accent;
    Sketch s;
    s.Capsule({1, -2}, {1, 6}, 10, skin);
    s.Circle({-6, 25}, 7, skin);
    s.Circle({9, 27}, 5, skin);
    s.Circle({2, 15}, 15, skin);
    // The glowing spot sits on the lump drawn earlier, but the lump's centre is only 12.8 from the
    // skull's centre. It has to come after the skull of radius 15 or it would be hidden.
    s.Circle({-6, 25}, 2.4f, WithAlpha(glow, 0.9f), Outline::None);
    s.Circle({-9, 12}, 1.8f, WithAlpha(glow, 0.9f), Outline::None);
    s.Circle({9, 18}, 4.5f, Hex(0xfaf6e0), Outline::None);
    s.Circle({10, 18}, 2.2f, look.palette.eye, Outline::None);
    s.Circle({15, 12}, 1.7f, Hex(0x1d1a26), Outline::None);
    s.Line({6, 6}, {16, 7}, 1.4f, Darker(skin, 0.5f));
    for (float x : {8.0f, 11.0f, 14.0f}) s.Line({x, 4.5f}, {x + 0.5f, 8.5f}, 1, Darker(skin, 0.5f));
    return s;
}

// ---- headgear, for a human head ----

Sketch SteelCap(const UnitLook& look) {
    const Color metal = look.palette.metal;
    Sketch s;
    std::vector<Vec2> dome;
    // The arc goes 5 degrees past a half circle at each end, so its flat closing edge falls at
    // about y = 14.65, behind the brim that spans 14.5 to 18.5. The radius of 15.5 clears the
    // head's 14.
    ArcPoints(dome, {2, 16}, 15.5f, -5, 185, 14);
    s.Poly(dome, metal, Outline::Full);
    s.Rect({-14.5f, 14.5f}, {18, 18.5f}, 1.5f, Darker(metal, 0.15f), Outline::Full);
    s.Rect({13, 7}, {16.5f, 17}, 1.2f, metal, Outline::Full);  // nose guard
    s.Line({-4, 26}, {6, 29.5f}, 1.6f, Lighter(metal, 0.5f));
    for (float x : {-9.0f, -1.0f, 7.0f}) s.Circle({x, 16.5f}, 0.9f, Darker(metal, 0.4f), Outline::None);
    return s;
}

// The shell shared by the great, horned and holy helms. It takes colours and not the look, so each
// helm picks its own trim. The box spans x = -13 to 17.5 and y = 0.5 to 31, enough to cover the
// human skull circle.
Sketch ClosedHelm(Color metal, Color trim) {
    Sketch s;
    s.Rect({-13, 0.5f}, {17.5f, 31}, 7, metal, Outline::Full);
    s.Rect({7.5f, 15.5f}, {18, 18.8f}, 1, Hex(0x1d1a26), Outline::None);  // eye slit
    s.Line({2, 1.5f}, {2, 30}, 1.4f, trim);
    for (float y : {8.0f, 11.0f}) s.Circle({14, y}, 0.9f, Darker(metal, 0.55f), Outline::None);
    s.Line({-9, 26}, {8, 29.5f}, 1.6f, Lighter(metal, 0.45f));
    return s;
}

Sketch GreatHelm(const UnitLook& look) {
    Sketch s;
    // Both plumes come before the shell, which hides their lower ends.
    s.Ellipse({-12, 27}, {10, 4}, Darker(look.palette.primary, 0.2f), -35, Outline::Full);
    s.Ellipse({-5, 33}, {12, 4.5f}, look.palette.primary, 18, Outline::Full);
    s.Append(ClosedHelm(look.palette.metal, look.palette.accent));
    return s;
}

Sketch HornedHelm(const UnitLook& look) {
    const Color horn = look.palette.accent;
    Sketch s;
    // The horns straddle the shell in drawing order, far one behind and near one in front.
    s.Poly({{-10, 27}, {-18, 36}, {-16, 47}, {-11, 38}, {-5, 30}}, Darker(horn, 0.3f), Outline::Full);
    s.Append(ClosedHelm(look.palette.metal, Darker(look.palette.metal, 0.3f)));
    s.Poly({{-3, 27}, {0, 34}, {6, 42}, {13, 49}, {9, 40}, {4, 28}}, horn, Outline::Full);
    // The eye slit glows.
    s.Rect({7.5f, 15.5f}, {18, 18.8f}, 1, WithAlpha(look.palette.eye, 0.9f), Outline::None);
    // A faint halo reaching past the slit. The slit's corners are repeated from ClosedHelm, so
    // move them together. This glow does not depend on glowEyes.
    s.Ellipse({13, 17}, {7, 3.5f}, WithAlpha(look.palette.eye, 0.3f), 0, Outline::None);
    return s;
}

Sketch HolyHelm(const UnitLook& look) {
    const Color gold = look.palette.accent;
    Sketch s;
    s.Poly({{-11, 28}, {-7, 38}, {6, 39}, {13, 30}}, gold, Outline::Full);  // crest
    s.Append(ClosedHelm(look.palette.metal, gold));
    // Crosses the shell's horizontal eye slit at y = 15.5 to 18.8 to complete the cross, so it
    // must be drawn after the shell.
    s.Rect({10.5f, 9}, {13, 20}, 0.8f, Hex(0x1d1a26), Outline::None);     // the cross-shaped visor
    s.Rect({-13, 0.5f}, {17.5f, 3.5f}, 1.2f, gold, Outline::Full);
    return s;
}

Sketch CrestedHelm(const UnitLook& look) {
    const Color bronze = look.palette.metal;
    const Color crest = look.palette.accent;
    Sketch s;
    // A band 9 thick about {1, 24}. It is drawn first, so the bronze polygon covers its lower
    // inner part.
    s.Poly(ArcBand({1, 24}, 12, 21, 10, 200, 12), crest, Outline::Full);
    for (float a : {40.0f, 80.0f, 120.0f, 160.0f}) {
        const float r = a * engine::kDegToRad;
        // Grooves run from radius 13 to 20, one unit inside each edge of the band, so they never
        // break its outline.
        s.Line(Vec2{1, 24} + Vec2{std::cos(r), std::sin(r)} * 13, Vec2{1, 24} + Vec2{std::cos(r), std::sin(r)} * 20, 1,
               Darker(crest, 0.3f));
    }
    // The helmet covers the head to the chin, open in a T at the front.
    s.Poly({{-14, 6}, {-16, 18}, {-11, 27}, {0, 31}, {10, 29}, {16, 22}, {17.5f, 14}, {16, 4}, {10, 2}, {6, 4}},
           bronze, Outline::Full);
    s.Rect({8, 15.5f}, {18, 18.5f}, 1, Hex(0x1d1a26), Outline::None);
    // The stem of the T. It runs up to y = 17, into the bar that begins at 15.5, so no seam shows
    // between them.
    s.Rect({12.5f, 5}, {15, 17}, 1, Hex(0x1d1a26), Outline::None);
    s.Line({-12, 20}, {4, 28}, 1.6f, Lighter(bronze, 0.45f));
    return s;
}

Sketch Hood(const UnitLook& look) {
    const Color cloth = look.palette.primary;
    Sketch s;
    const bool shadowed = look.glowEyes;  // a cowl with eyes glowing in its dark
    // The darkness and its eye go in before the cloth, whose edge then frames them. Without
    // glowing eyes nothing is painted in the opening.
    if (shadowed) {
        s.Ellipse({9, 15}, {9, 12}, Hex(0x120e1a), 0, Outline::None);
        s.Circle({11, 17}, 3, WithAlpha(look.palette.eye, 0.4f), Outline::None);
        s.Circle({11, 17}, 1.5f, look.palette.eye, Outline::None);
    }
    s.Poly({{15, 27}, {6, 33}, {-6, 32}, {-15, 25}, {-22, 28}, {-18, 16}, {-18, 4}, {-12, -4}, {2, -3}, {6, 3},
            {8, 12}, {10, 21}},
           cloth, Outline::Full);
    s.Line({13, 26}, {8, 4}, 1.4f, Darker(cloth, 0.35f));
    return s;
}

Sketch CowboyHat(const UnitLook& look) {
    const Color felt = look.palette.accent;
    Sketch s;
    s.Poly({{-9, 25}, {-8, 38}, {-2, 41}, {4, 38.5f}, {10, 41}, {13, 37}, {13, 25}}, felt, Outline::Full);
    s.Rect({-9, 25.5f}, {13, 29}, 0.5f, Darker(felt, 0.45f), Outline::None);
    // The brim comes last to cover the crown's flat bottom edge and the lower part of the band.
    s.Ellipse({3, 25}, {25, 3.6f}, felt, 4, Outline::Full);
    return s;
}

Sketch WitchHat(const UnitLook& look) {
    const Color felt = look.palette.secondary;
    Sketch s;
    // The crown bends back to a tip at {-22, 60}, away from the face.
    s.Poly({{-12, 26}, {16, 26}, {7, 40}, {-2, 52}, {-22, 60}, {-10, 48}, {-8, 38}}, felt, Outline::Full);
    s.Poly({{-11, 26.5f}, {15, 26.5f}, {13, 31}, {-10, 31}}, look.palette.accent, Outline::None);
    s.Ellipse({2, 26}, {23, 4}, felt, 5, Outline::Full);
    // The buckle follows the brim because they overlap: the brim rises to about y = 30 and the
    // buckle starts at 27.
    s.Rect({1, 27}, {6, 31}, 0.5f, Lighter(look.palette.accent, 0.4f), Outline::None);
    return s;
}

Sketch BaseballCap(const UnitLook& look) {
    const Color cap = look.palette.primary;
    Sketch s;
    // Drawn before the dome, which hides the bill's inner end at x = -6; the dome itself begins at
    // x = -13.
    s.Rect({-27, 20}, {-6, 24.5f}, 2, Darker(cap, 0.2f), Outline::Full);  // the bill, worn backwards
    std::vector<Vec2> dome;
    ArcPoints(dome, {2, 17}, 15, 0, 180, 12);
    s.Poly(dome, cap, Outline::Full);
    // The button sits at the top of the dome, 17 + 15 = 32. Move it with the dome's centre or
    // radius.
    s.Circle({2, 32}, 1.8f, look.palette.accent);
    s.Line({6, 22}, {10, 28}, 2, look.palette.accent);
    // hair showing at the front
    s.Poly({{15, 18}, {17, 23}, {12, 21}}, Hex(0x4a3020), Outline::None);
    return s;
}

Sketch Goggles(const UnitLook& look) {
    const Color hair = Hex(0x6a4630);
    Sketch s;
    s.Poly({{-14, 22}, {-12, 31}, {-6, 28}, {-3, 34}, {2, 29}, {7, 34}, {9, 28}, {15, 27}, {10, 22}}, hair,
           Outline::Full);
    s.Rect({-13, 20.5f}, {17, 24.5f}, 1.5f, look.palette.secondary, Outline::Full);
    // The strap is already down, so the lens lies over it. The glass radius of 3.4 inside 5.2
    // leaves a rim of 1.8.
    s.Circle({13, 23}, 5.2f, look.palette.accent, Outline::Full);
    s.Circle({13, 23}, 3.4f, Hex(0x9fe4ff), Outline::None);
    s.Circle({12, 24.2f}, 1.2f, Hex(0xffffff, 0.9f), Outline::None);
    return s;
}

Sketch NinjaMask(const UnitLook& look) {
    const Color cloth = look.palette.primary;
    Sketch s;
    s.Poly({{-13, 21}, {-27, 26}, {-25, 20}}, Darker(cloth, 0.1f));
    s.Poly({{-13, 19}, {-25, 12}, {-21, 10}}, Darker(cloth, 0.2f));
    // At radius 14.8 the mask covers the whole skull of 14, drawn face included. The skin opening,
    // eye and brow are therefore painted again on top, and the expression of the head underneath
    // does not show.
    s.Circle({2, 15}, 14.8f, cloth, Outline::Full);
    s.Rect({4, 14.5f}, {17, 20.5f}, 2.5f, look.palette.skin, Outline::None);
    s.Ellipse({11, 17.5f}, {1.7f, 2.1f}, Hex(0x1d1a26), 0, Outline::None);
    s.Line({8, 21.8f}, {14, 21.3f}, 1.3f, Hex(0x1d1a26));
    s.Rect({-13, 22}, {16, 25.5f}, 1.2f, look.palette.accent, Outline::None);
    // The knot goes on last to cover the place where the two cloth tails leave the mask.
    s.Circle({-12, 20}, 3.2f, cloth);
    return s;
}

Sketch LongHair(const UnitLook& look) {
    const Color hair = look.palette.accent;
    Sketch s;
    // The hair falls to y = -22, well below the neck joint at 0, so it hangs behind the shoulders.
    s.Poly({{15, 22}, {10, 30}, {0, 31.5f}, {-10, 28}, {-16, 18}, {-17, 0}, {-16, -16}, {-8, -22}, {-7, -6},
            {-4, 8}, {2, 18}, {8, 21}},
           hair, Outline::Full);
    s.Poly({{14.5f, 23}, {17, 16}, {10, 20}, {4, 25}}, hair, Outline::None);
    s.Line({-8, 20}, {-12, 0}, 1.2f, Darker(hair, 0.25f));
    s.Line({-3, 26}, {-9, 10}, 1.2f, Darker(hair, 0.25f));
    // Painted after the hair in the skin colour, so that the ear pokes through it.
    s.Poly({{-1, 12}, {-14, 24}, {3, 17}}, look.palette.skin, Outline::Full);  // pointed ear
    s.Line({-6, 27}, {14, 23.5f}, 1.6f, look.palette.metal);                    // circlet
    s.Circle({14.5f, 23.5f}, 1.6f, Hex(0x7fd0ff), Outline::None);
    return s;
}

Sketch Bandages(const UnitLook& look) {
    const Color wrap = look.palette.primary;
    Sketch s;
    s.Circle({2, 15}, 14.4f, wrap, Outline::Full);
    // The heights skip the middle of the face. At the eye opening, which spans y = 14 to 20, the
    // sloping lines pass below 11 or above 21 and leave it clear.
    for (float y : {5.0f, 11.0f, 23.0f, 27.0f})
        s.Line({-12, y + 2}, {16, y - 2}, 1.2f, Darker(wrap, 0.25f));
    s.Rect({5, 14}, {15, 20}, 2, Hex(0x2a2018), Outline::None);
    // The wrap covers the head's own eye, so a glowing one is painted here whatever glowEyes says.
    s.Circle({10, 17}, 2.6f, WithAlpha(look.palette.eye, 0.5f), Outline::None);
    s.Circle({10, 17}, 1.3f, look.palette.eye, Outline::None);
    s.Poly({{-12, 6}, {-22, 0}, {-18, -4}, {-10, 2}}, wrap, Outline::Full);  // a loose end
    return s;
}

Sketch Bandana(const UnitLook& look) {
    Sketch s;
    s.Poly({{-13, 19}, {-10, 28}, {0, 31}, {10, 29}, {16, 24}, {12, 22}, {2, 25}, {-6, 22}}, Hex(0x2a2020),
           Outline::Full);  // hair
    // The cloth stops at y = 13.5, below the human eye at 17, so the wearer's own eye stays
    // visible.
    s.Poly({{2, 5}, {18, 5.5f}, {17.5f, 13.5f}, {3, 13}}, look.palette.accent, Outline::Full);
    s.Poly({{-10, 12}, {-20, 8}, {-18, 4}, {-9, 8}}, look.palette.accent, Outline::Full);
    return s;
}

Sketch HairTuft(const UnitLook& look) {
    const Color hair = Darker(look.palette.secondary, 0.1f);
    Sketch s;
    // The three tufts are rooted at y = 27 to 29, around the top of the skull at 15 + 14 = 29, so
    // they seem to grow out of it.
    s.Capsule({-4, 27}, {-10, 33}, 3, hair);
    s.Capsule({1, 29}, {-1, 37}, 3, hair);
    s.Capsule({6, 28}, {11, 33}, 3, hair);
    return s;
}

Sketch FeatherCap(const UnitLook& look) {
    Sketch s;
    // The feather and its quill go in first, so the cap covers their lower front part and the
    // feather looks tucked in.
    s.Ellipse({-10, 33}, {13, 3.2f}, look.palette.accent, 32, Outline::Full);
    s.Line({-19, 26.5f}, {-1, 38}, 1, Darker(look.palette.accent, 0.4f));
    s.Poly({{16, 22}, {9, 30}, {-5, 31.5f}, {-16, 25}, {-14, 20}, {1, 21.5f}}, look.palette.primary, Outline::Full);
    s.Line({-14, 21}, {15, 22.5f}, 1.4f, Darker(look.palette.primary, 0.35f));
    return s;
}

// Picks the drawing at human size; HeadgearSketch does the fitting, so none of these functions
// needs to know the head shape.
Sketch HumanGear(const UnitLook& look) {
    switch (look.gear) {
        case Headgear::SteelCap: return SteelCap(look);
        case Headgear::GreatHelm: return GreatHelm(look);
        case Headgear::HornedHelm: return HornedHelm(look);
        case Headgear::HolyHelm: return HolyHelm(look);
        case Headgear::CrestedHelm: return CrestedHelm(look);
        case Headgear::Hood: return Hood(look);
        case Headgear::CowboyHat: return CowboyHat(look);
        case Headgear::WitchHat: return WitchHat(look);
        case Headgear::BaseballCap: return BaseballCap(look);
        case Headgear::Goggles: return Goggles(look);
        case Headgear::NinjaMask: return NinjaMask(look);
        case Headgear::LongHair: return LongHair(look);
        case Headgear::Bandages: return Bandages(look);
        case Headgear::Bandana: return Bandana(look);
        case Headgear::HairTuft: return HairTuft(look);
        case Headgear::FeatherCap: return FeatherCap(look);
        // Draws nothing here, like None, because the snowman paints its bucket into its own head.
        // The empty sketch passes through the fitting unchanged.
        case Headgear::Bucket:
        case Headgear::None: break;
    }
    return {};
}

}  // namespace

Sketch HeadSketch(const UnitLook& look) {
    switch (look.head) {
        case HeadShape::Goblin: return GoblinHead(look);
        case HeadShape::Skull: return SkullHead(look);
        case HeadShape::Bull: return BullHead(look);
        case HeadShape::Ogre: return OgreHead(look);
        case HeadShape::Yeti: return YetiHead(look);
        case HeadShape::Snake: return SnakeHead(look);
        case HeadShape::Mutant: return MutantHead(look);
        // Human, and a value that matches no case, ends up at HumanHead. FrameOf falls back the
        // same way, so head and headgear still agree.
        case HeadShape::Human: break;
    }
    return HumanHead(look);
}

Sketch HeadgearSketch(const UnitLook& look) {
    const Sketch human = HumanGear(look);
    const HeadFrame f = FrameOf(look.head);
    // Scale from the human head to this one: 15 / 14, about 1.07, for a goblin and 12 / 14, about
    // 0.86, for a snake. A human gets 1.
    const float k = f.radius / kHumanFrame.radius;
    Sketch fitted;
    // Scaling happens about the neck joint and would move the human centre to centre * k; the
    // offset makes up for that and lands it on this head's centre. For a goblin it is {2, 14} -
    // {2.14, 16.07}, about {-0.14, -2.07}. For a human it is zero, so the gear stays as drawn.
    fitted.Append(human, f.centre - kHumanFrame.centre * k, 0, k);
    return fitted;
}

}  // namespace game::art
