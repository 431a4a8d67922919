// Two-legged kinds: legs (or a serpent's tail), torso, head, two arms, what the hands hold, and
// the extras some kinds carry (cape, quiver, shield, the Tinker's turret, the Paladin's aura).
#include <cmath>

#include "content/art/art_palette.h"
#include "content/art/unit_design.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

// Unit space has y up, the ground at 0 and the front of the figure towards +x. The hip's height of
// 36 matches Leg, whose boot ends 36 below its pivot, so the soles land exactly on the ground.
// Changing one without the other makes the unit float or sink.
constexpr Vec2 kHip{0, 36};
constexpr Vec2 kNeck{1, 67};
// Arm puts the hand this far below the shoulder. The weapons, the shurikens and the fire points
// use the same length, so they move together when it changes.
constexpr float kHandReach = 24;  // shoulder to the centre of the hand
constexpr float kFarShade = 0.2f; // limbs on the far side are darker

// Depths of the parts, far to near. The weapon lies under the hand that grips it.
namespace depth {
constexpr float kShadow = 0.010f, kAura = 0.0095f, kFarWeapon = 0.0065f, kFarArm = 0.006f, kShuriken = 0.0055f,
                kFarLeg = 0.005f, kTurret = 0.0048f, kCape = 0.0045f, kQuiver = 0.0042f, kNearLeg = 0.002f,
                kTorso = 0, kHead = -0.001f, kShield = -0.002f, kWeapon = -0.003f, kNearArm = -0.004f;
}

// The measurements shared by the body part functions, worked out once in DesignHumanoid. It holds
// the look by reference, so it must not outlive the UnitLook passed in.
struct Build {
    const UnitLook& look;
    float halfWidth;   // of the torso
    float limbScale;   // thickness of arms and legs
    Vec2 nearShoulder, farShoulder;
};

// Outfits that leave the arms in skin colour. Cuirass belongs here although its chest is metal,
// because Arm adds the shoulder piece and bracer over the bare arm.
bool BareArms(Outfit o) {
    return o == Outfit::Cuirass || o == Outfit::Rags || o == Outfit::Leather || o == Outfit::Scales ||
           o == Outfit::Hide || o == Outfit::Ribs || o == Outfit::Fur;
}

// ---- torso, about the hip ----

Sketch Belt(float hw, float y, Color buckle) {
    // The strap spans the full width, while the buckle sits 1 to 6 units in from the front edge
    // and stands half a unit proud of the strap above and below.
    Sketch s;
    s.Rect({-hw, y}, {hw, y + 5}, 1, Hex(0x4a3020), Outline::None);
    s.Rect({hw - 6, y - 0.5f}, {hw - 1, y + 5.5f}, 1, buckle, Outline::None);
    return s;
}

// Coordinates are relative to the hip, so y = 30 is near the shoulders and negative y hangs over
// the legs. Shapes go from the bottom layer up: skirts come before the chest that overlaps their
// top edge, and trim comes last. Details written from hw follow the front edge and those from -hw
// the back, so they keep their distance from the edge when bulk changes the width.
Sketch Torso(const Build& b) {
    const UnitLook& l = b.look;
    const Palette& p = l.palette;
    const float hw = b.halfWidth;
    Sketch s;
    switch (l.outfit) {
        case Outfit::Tunic:
            s.Poly({{-hw - 1, 4}, {hw + 1, 4}, {hw + 3, -10}, {-hw - 2, -10}}, Darker(p.primary, 0.1f));
            s.Rect({-hw, -2}, {hw, 30}, 7, p.primary);
            s.Append(Belt(hw, 1, p.accent));
            s.Line({hw - 8, 29}, {hw - 2, 22}, 1.4f, Darker(p.primary, 0.3f));
            break;
        case Outfit::Plate:
            s.Rect({-hw - 1, -11}, {hw + 1, -1}, 2.5f, Darker(p.metal, 0.2f));
            s.Rect({-hw, -4}, {hw, 30}, 8, p.metal);
            s.Rect({-3, -15}, {hw - 2, 26}, 2, p.primary, Outline::Full);
            s.Line({-3, -14}, {-3, 25}, 1.2f, p.accent);
            s.Line({hw - 2, -14}, {hw - 2, 25}, 1.2f, p.accent);
            s.Circle({hw * 0.35f, 12}, 3.4f, p.accent, Outline::None);
            s.Line({-hw + 3, 24}, {-hw + 5, 4}, 1.6f, Lighter(p.metal, 0.5f));
            break;
        case Outfit::Cuirass:
            // The strips of the skirt are 4.4 wide at a step of 5.2, leaving gaps of 0.8. With hw
            // = 12 they start at -12, -6.8, -1.6, 3.6 and 8.8, so the last one ends at 13.2,
            // slightly past the body. A wider torso gets more strips, not wider ones.
            for (float x = -hw; x < hw; x += 5.2f) s.Rect({x, -13}, {x + 4.4f, 0}, 1, p.primary, Outline::Full);
            s.Rect({-hw, -3}, {hw, 30}, 8, p.metal);
            s.Line({hw - 8, 22}, {hw - 3, 14}, 1.4f, Darker(p.metal, 0.35f));
            s.Line({-hw + 4, 25}, {-hw + 4, 6}, 1.6f, Lighter(p.metal, 0.45f));
            s.Append(Belt(hw, -1, p.metal));
            break;
        case Outfit::Robe:
            s.Poly({{-hw, 30}, {hw, 30}, {hw + 6, -30}, {-hw - 9, -30}}, p.primary);
            s.Rect({-hw - 1, 1}, {hw + 1.5f, 5}, 1, p.secondary, Outline::None);
            s.Line({hw - 1, 27}, {hw + 4.5f, -29}, 1.8f, p.accent);
            s.Line({-hw - 8, -29}, {hw + 5.5f, -29}, 1.8f, p.accent);
            s.Line({-2, 0}, {-6, -28}, 1.2f, Darker(p.primary, 0.35f));
            break;
        case Outfit::Dress:
            s.Poly({{-hw, 8}, {hw, 8}, {hw + 9, -25}, {-hw - 10, -25}}, Darker(p.primary, 0.08f));
            s.Rect({-hw, 5}, {hw, 30}, 7, p.primary);
            s.Rect({-hw - 0.5f, 5}, {hw + 0.5f, 9}, 1, p.accent, Outline::None);
            s.Line({-hw - 9, -23.5f}, {hw + 8, -23.5f}, 1.8f, p.accent);
            s.Line({2, 6}, {4, -22}, 1.2f, Darker(p.primary, 0.3f));
            break;
        case Outfit::Jacket:
            if (l.weapon == Weapon::Rifle)  // a long coat
                s.Poly({{-hw, 6}, {hw, 6}, {hw + 1, -22}, {-hw - 5, -24}}, Darker(p.primary, 0.12f));
            s.Rect({-hw, -3}, {hw, 30}, 7, p.primary);
            s.Rect({hw - 7, -2}, {hw - 0.5f, 28}, 2, Lighter(p.primary, 0.65f), Outline::None);
            s.Line({hw - 7, 28}, {hw - 10, 14}, 1.6f, Darker(p.primary, 0.35f));
            s.Append(Belt(hw, 0, p.accent));
            if (l.weapon == Weapon::SteelBat)  // a gold bat patch on the back
                s.Poly({{-hw + 2, 20}, {-hw + 5, 22}, {-hw + 7, 19}, {-hw + 9, 22}, {-hw + 12, 20}, {-hw + 9, 15},
                        {-hw + 7, 17}, {-hw + 5, 15}},
                       p.accent, Outline::None);
            break;
        case Outfit::Ribs: {
            const Color bone = p.skin;
            s.Poly({{-hw, 3}, {hw, 3}, {hw - 1, -10}, {hw - 4, -5}, {2, -12}, {-3, -6}, {-hw + 1, -11}}, p.primary);
            s.Capsule({-4, -2}, {-4, 30}, 4.5f, bone);
            for (float y : {27.0f, 21.0f, 15.0f}) s.Capsule({-4, y}, {hw - 2, y - 3}, 3.4f, bone);
            s.Ellipse({0, 0}, {9, 5}, bone);
            // The sash depends on the palette as well as the eyes: it appears only when the blue
            // part of the primary colour is above 0.5. Recolouring such a unit can therefore add
            // or remove it.
            if (l.glowEyes && l.palette.primary.b > 0.5f)  // a torn sash over the bones
                s.Poly({{-hw, 30}, {-hw + 5, 30}, {hw, 6}, {hw - 2, 1}}, p.primary, Outline::Full);
            break;
        }
        case Outfit::Fur:
            s.Rect({-hw, -8}, {hw, 34}, 13, p.skin);
            // Circles in the body's own colour along the back and the lower edge break up the
            // straight outline of the rectangle.
            for (Vec2 t : {Vec2{-hw, 26}, Vec2{-hw - 1, 12}, Vec2{-hw + 1, -2}, Vec2{-4, -8}, Vec2{6, -8}})
                s.Circle(t, 6, p.skin);
            s.Ellipse({hw - 7, 12}, {6, 11}, p.secondary, 0, Outline::None);
            for (float y : {26.0f, 14.0f, 2.0f}) s.Line({-hw + 4, y}, {-hw + 9, y - 4}, 1.4f, Darker(p.skin, 0.18f));
            break;
        case Outfit::Rags:
            s.Rect({-hw, -2}, {hw, 30}, 6, p.skin);
            s.Poly({{-hw, 30}, {hw, 30}, {hw, 5}, {hw - 4, -5}, {2, 2}, {-3, -8}, {-hw, 0}}, p.primary, Outline::Full);
            s.Circle({hw * 0.3f, 16}, 2.6f, p.skin, Outline::None);
            s.Line({-hw + 3, 20}, {hw - 6, 24}, 1.2f, Darker(p.primary, 0.35f));
            s.Circle({-hw * 0.3f, 8}, 1.6f, Hex(0x8a3030, 0.8f), Outline::None);
            break;
        case Outfit::Apron:
            s.Rect({-hw, -3}, {hw, 30}, 7, p.primary);
            s.Poly({{0, 24}, {hw + 1, 24}, {hw + 2.5f, -14}, {1, -14}}, p.secondary, Outline::Full);
            s.Rect({hw - 6, -6}, {hw + 1.5f, 2}, 1, Darker(p.secondary, 0.25f), Outline::None);
            s.Line({hw - 2, 2}, {hw - 1, 8}, 1.6f, p.metal);  // a screwdriver in the pocket
            s.Line({-hw + 2, 29}, {2, 24}, 1.6f, Darker(p.secondary, 0.2f));
            break;
        case Outfit::Gi:
            s.Rect({-hw, -4}, {hw, 30}, 7, p.primary);
            s.Line({hw - 2, 29}, {hw - 9, 10}, 1.4f, Lighter(p.primary, 0.25f));
            s.Rect({-hw, 1}, {hw, 6}, 1, p.accent, Outline::None);
            s.Poly({{-hw + 1, 4}, {-hw - 6, -4}, {-hw - 3, -6}, {-hw + 3, 2}}, p.accent, Outline::Full);
            break;
        case Outfit::Leather:
            s.Rect({-hw, -3}, {hw, 30}, 7, p.primary);
            s.Line({-hw + 1, 28}, {hw - 1, 2}, 2.2f, Darker(p.primary, 0.35f));
            for (float y : {24.0f, 16.0f, 8.0f}) s.Circle({hw - 5, y}, 1, Lighter(p.primary, 0.45f), Outline::None);
            s.Append(Belt(hw, 0, p.metal));
            break;
        case Outfit::Scales:
            s.Rect({-hw, -4}, {hw, 30}, 8, p.skin);
            s.Rect({hw - 7, -3}, {hw, 27}, 3, p.secondary, Outline::None);
            // Six belly lines, at y = 0, 5, 10, 15, 20 and 25, which all stay within the belly
            // strip that ends at 27.
            for (float y = 0; y < 26; y += 5) s.Line({hw - 7, y}, {hw, y + 1}, 1, Darker(p.secondary, 0.3f));
            for (Vec2 d : {Vec2{-6, 24}, Vec2{-2, 16}, Vec2{-7, 8}, Vec2{-1, 2}})
                s.Circle(d, 1.8f, Darker(p.skin, 0.2f), Outline::None);
            break;
        case Outfit::Hide:
            s.Rect({-hw, -6}, {hw, 32}, 12, p.skin);
            s.Ellipse({hw * 0.25f, 6}, {hw * 0.95f, 15}, p.skin);
            s.Circle({hw * 0.75f, 5}, 1.2f, Darker(p.skin, 0.4f), Outline::None);
            s.Poly({{-hw - 1, 0}, {hw + 2, -2}, {hw, -14}, {hw - 6, -10}, {0, -16}, {-6, -10}, {-hw, -14}}, p.primary,
                   Outline::Full);
            s.Line({-hw + 2, 30}, {hw - 1, 2}, 3, Darker(p.primary, 0.25f));
            break;
    }
    return s;
}

// ---- limbs ----

Color SleeveColour(const UnitLook& l) {
    // Plate must be settled before the bare-arm test, since it would otherwise fall through to the
    // primary colour of its tabard.
    switch (l.outfit) {
        case Outfit::Plate: return l.palette.metal;
        case Outfit::Fur: return l.palette.skin;
        default: break;
    }
    return BareArms(l.outfit) ? l.palette.skin : l.palette.primary;
}

// The arm is drawn hanging straight down from the shoulder at the origin, so the part's rotation
// alone raises it. Near and far arms share the same shape and differ only in shade.
Sketch Arm(const Build& b, bool far) {
    const UnitLook& l = b.look;
    const float k = far ? kFarShade : 0;
    const Color sleeve = Darker(SleeveColour(l), k);
    Color hand = Darker(l.palette.skin, k);
    // Plate and fur replace the skin-coloured hand. The shades add up, so a far plate gauntlet is
    // darkened by 0.2 + 0.1 = 0.3.
    if (l.outfit == Outfit::Plate) hand = Darker(l.palette.metal, k + 0.1f);
    if (l.outfit == Outfit::Fur) hand = Darker(l.palette.secondary, k);
    // The base thickness is 4.5 for bones, 13 for fur and 9 otherwise, then scaled. A bulk of 1.44
    // gives a limbScale of 1.2 and so an ordinary arm of 10.8. The wide sleeve and the armour
    // pieces below keep fixed sizes.
    const float w = (l.outfit == Outfit::Ribs ? 4.5f : l.outfit == Outfit::Fur ? 13.0f : 9.0f) * b.limbScale;
    Sketch s;
    if (l.outfit == Outfit::Robe)
        s.Poly({{-4.5f, 1}, {4.5f, 1}, {7, -19}, {-6, -19}}, sleeve);  // wide sleeve
    else
        s.Capsule({0, 0}, {0, -19}, w, sleeve);
    s.Circle({0, -kHandReach}, (l.outfit == Outfit::Ribs ? 3.6f : 4.8f) * b.limbScale, hand);
    if (l.outfit == Outfit::Plate || l.outfit == Outfit::Cuirass) {
        s.Ellipse({0, -1}, {7.5f, 6.5f}, Darker(l.palette.metal, k), 0, Outline::Full);
        s.Rect({-4.5f, -20}, {4.5f, -13}, 2, Darker(l.palette.metal, k + 0.1f), Outline::Full);  // bracer
    }
    if (l.outfit == Outfit::Leather || l.outfit == Outfit::Apron)
        s.Rect({-4.5f, -20}, {4.5f, -14}, 2, Darker(l.palette.secondary, k), Outline::Full);
    if (l.outfit == Outfit::Rags) s.Poly({{-5, 2}, {5, 2}, {5, -7}, {1, -4}, {-5, -8}}, Darker(l.palette.primary, k));
    return s;
}

// Drawn straight down from the hip. The boot reaches farther forward (9.5) than back (5.5), which
// gives the foot its direction.
Sketch Leg(const Build& b, bool far) {
    const UnitLook& l = b.look;
    const float k = far ? kFarShade : 0;
    Color trouser = Darker(l.palette.secondary, k);
    Color boot = Darker(l.palette.boots, k);
    float w = 11 * b.limbScale;
    // Starts from trousers and boots in the palette's colours and changes only what the outfit
    // needs. Ribs and fur also replace the scaled width with a fixed one, so bulk does not thicken
    // those two legs.
    switch (l.outfit) {
        case Outfit::Plate: trouser = Darker(l.palette.metal, k + 0.08f); break;
        case Outfit::Cuirass: trouser = Darker(l.palette.skin, k); break;
        case Outfit::Ribs: trouser = Darker(l.palette.skin, k); w = 5; break;
        case Outfit::Fur: trouser = Darker(l.palette.skin, k); boot = Darker(l.palette.secondary, k); w = 15; break;
        // A bull's head brings dark hooves; other hide wearers go barefoot in their skin colour.
        case Outfit::Hide: trouser = Darker(l.palette.skin, k); boot = Darker(l.head == HeadShape::Bull ? Hex(0x2a2020) : l.palette.skin, k); break;
        case Outfit::Rags: boot = Darker(l.palette.skin, k + 0.1f); break;
        default: break;
    }
    Sketch s;
    s.Capsule({0, 0}, {0, -29}, w, trouser);
    s.Rect({-5.5f * b.limbScale, -36}, {9.5f * b.limbScale, -28.5f}, 3, boot);
    if (l.outfit == Outfit::Cuirass) s.Rect({-5, -30}, {5.5f, -16}, 2, Darker(l.palette.metal, k), Outline::Full);
    if (l.outfit == Outfit::Ribs) s.Circle({0, -15}, 3.2f, trouser);
    return s;
}

// A serpent's tail in place of legs, curling back along the ground.
Sketch Tail(const Build& b) {
    const UnitLook& l = b.look;
    // The centre line of the tail from hip to tip. Each point has its thickness at the same index
    // in widths, so the two arrays must keep equal lengths.
    const Vec2 pts[] = {{0, 2}, {3, -16}, {-3, -29}, {-18, -33}, {-34, -31}, {-46, -25}, {-52, -18}};
    const float widths[] = {24, 22, 16, 12, 9, 6, 3};
    Sketch s;
    // Each segment takes the mean of its end widths, so the tail narrows in steps: the first is
    // (24 + 22) / 2 = 23 thick, the last (6 + 3) / 2 = 4.5.
    for (size_t i = 1; i < std::size(pts); ++i)
        s.Capsule(pts[i - 1], pts[i], (widths[i - 1] + widths[i]) * 0.5f, l.palette.skin);
    // A belly stripe, shifted down by 0.35 of the local width so that it follows the underside as
    // the tail thins. It starts at the third point, where the tail begins to turn along the
    // ground, and stops one short because it reads i + 1.
    for (size_t i = 2; i < std::size(pts) - 1; ++i)
        s.Line(pts[i] + Vec2{0, -widths[i] * 0.35f}, pts[i + 1] + Vec2{0, -widths[i + 1] * 0.35f}, 2.4f,
               l.palette.secondary);
    for (Vec2 d : {Vec2{-8, -30}, Vec2{-24, -29}, Vec2{-38, -26}, Vec2{0, -14}})
        s.Circle(d, 2, Darker(l.palette.skin, 0.25f), Outline::None);
    return s;
}

Sketch Cape(const UnitLook& l) {
    const Color cloth = Darker(l.palette.primary, 0.15f);
    Sketch s;
    s.Poly({{3, 2}, {-4, 3}, {-13, -24}, {-22, -50}, {-12, -47}, {-6, -52}, {0, -40}, {4, -12}}, cloth);
    s.Line({-5, -4}, {-14, -44}, 1.4f, Darker(cloth, 0.3f));
    return s;
}

Sketch Quiver(const UnitLook& l) {
    Sketch base;
    // The three points go in first so that the case, whose top is also at 12, is laid over their
    // lower edge.
    for (float x : {-2.5f, 0.5f, 3.0f}) base.Poly({{x - 1.8f, 12}, {x, 19}, {x + 1.8f, 12}}, l.palette.accent);
    base.Rect({-4.5f, -14}, {4.5f, 12}, 2, Hex(0x6b4a2f));
    base.Rect({-4.5f, 6}, {4.5f, 9}, 0.5f, Hex(0x4a3020), Outline::None);
    Sketch s;
    // The quiver is built upright and then tilted as a whole by 28 degrees, which keeps the
    // coordinates above simple.
    s.Append(base, {}, 28);
    return s;
}

// How far the arm is raised at rest, and how the weapon sits in the fist.
struct Grip {
    // Angles in degrees. A positive angle swings a hanging arm forward, so 90 would hold it level.
    // inHand is added on top of the arm's angle for the weapon.
    float nearArm = 0, farArm = 0, inHand = 0;
};

Grip GripOf(const UnitLook& l) {
    // Comes before the weapon, so a unit with outstretched arms keeps that pose whatever it holds.
    if (l.zombieArms) return {80, 75, 0};
    switch (l.weapon) {
        case Weapon::Sword: return {0, 0, 25};
        case Weapon::Greatsword: return {5, 0, 30};
        case Weapon::Katana: return {0, 0, 20};
        case Weapon::Axe: return {5, 0, 35};
        case Weapon::Club: return {5, 0, 40};
        case Weapon::Mace: return {0, 0, 35};
        case Weapon::SteelBat: return {10, 0, 45};
        case Weapon::Wrench: return {0, 0, 30};
        case Weapon::Cleaver: return {0, 0, 15};
        case Weapon::Scimitar: return {0, 0, 20};
        case Weapon::Icicle: return {0, 0, 25};
        // The two angles cancel: 12 for the arm and -12 in the fist leave the spear at 0, the way
        // WeaponSketch draws it, while the arm is slightly raised.
        case Weapon::Spear: return {12, 0, -12};
        case Weapon::Daggers: return {10, 10, 0};
        case Weapon::Bow: return {35, 0, 0};
        case Weapon::Revolvers: return {20, 20, 0};
        case Weapon::Rifle: return {40, 30, 0};
        default: break;
    }
    return {};
}

// `at` is where the sketch's origin goes and also the pivot of its rotation, which is why limbs
// are drawn from their joint. Pass false for body when the piece is not part of the figure itself,
// as with the shadow, turret and aura.
PartDesign Part(std::string name, Sketch sketch, Vec2 at, float z, float rotation = 0, bool body = true) {
    PartDesign p;
    p.name = std::move(name);
    p.sketch = std::move(sketch);
    p.position = at;
    p.rotation = rotation;
    p.z = z;
    p.bodyPart = body;
    return p;
}

}  // namespace

// Builds the parts from shared joints, then derives the height from the finished head and the fire
// points from the motion. Draw order comes from each part's z, not from its place in the list.
UnitDesign DesignHumanoid(const UnitLook& look) {
    // Width grows with bulk but limb thickness only with its square root, so heavy units get a
    // broad body without bloated limbs. A bulk of 1.44 gives a half width of 17.28 and limbs 1.2
    // times as thick.
    Build b{look, 12 * look.bulk, std::sqrt(look.bulk), {}, {}};
    b.nearShoulder = {3 * look.bulk, 63};
    b.farShoulder = {-4 * look.bulk, 64};
    const Grip grip = GripOf(look);
    const Vec2 hand{0, -kHandReach};

    UnitDesign d;
    std::vector<PartDesign>& parts = d.parts;

    // The class pieces (the unit code finds them by name; see BuildUnitVisual).
    if (look.unitClass == "Ninja") {
        Sketch one, two;
        // The offset from the hand is inside the sketch while the part pivots at the far shoulder.
        // With the far arm's angle, the stars stay at the hand.
        one.Append(ShurikenSketch(look), hand + Vec2{3, -1}, 10);
        two.Append(ShurikenSketch(look), hand + Vec2{-1, -6}, 30);
        parts.push_back(Part("Shuriken1", std::move(one), b.farShoulder, depth::kShuriken, grip.farArm));
        // The small extra depth puts the second star behind the first, yet still in front of the
        // far arm (0.0056 against 0.006).
        parts.push_back(Part("Shuriken2", std::move(two), b.farShoulder, depth::kShuriken + 0.0001f, grip.farArm));
    }
    PartDesign shadow = Part("Shadow", ShadowSketch(22 * look.bulk), {0, 0}, depth::kShadow, 0, false);
    shadow.shaded = false;
    parts.push_back(std::move(shadow));
    if (look.unitClass == "Tinker") {
        Sketch turret;
        turret.Append(TurretSketch(look, true), {}, 0, 0.75f);
        parts.push_back(Part("Turret", std::move(turret), {-b.halfWidth - 5, 50}, depth::kTurret, 0, false));
    }
    if (look.unitClass == "Paladin") {
        PartDesign aura = Part("HealAura", GlowSketch(62, Hex(0xffe27a, 0.9f)), {0, 44}, depth::kAura, 0, false);
        aura.shaded = false;
        parts.push_back(std::move(aura));
    }

    if (look.cape) parts.push_back(Part("Cape", Cape(look), {-b.halfWidth + 4, 64}, depth::kCape));
    if (look.quiver) parts.push_back(Part("Quiver", Quiver(look), {-b.halfWidth + 1, 50}, depth::kQuiver));
    parts.push_back(Part("BackArm", Arm(b, true), b.farShoulder, depth::kFarArm, grip.farArm));
    if (look.weapon == Weapon::Daggers || look.weapon == Weapon::Revolvers) {
        Sketch second;
        // The second weapon uses the same angle in the fist as the first, but turns about the far
        // shoulder with the far arm.
        second.Append(WeaponSketch(look.weapon, look), hand, grip.inHand);
        parts.push_back(Part("BackWeapon", std::move(second), b.farShoulder, depth::kFarWeapon, grip.farArm));
    }
    if (look.outfit == Outfit::Scales) {
        // Such a unit has no BackLeg or FrontLeg part, so code that looks up parts by name has to
        // allow for either set.
        parts.push_back(Part("Tail", Tail(b), kHip, depth::kNearLeg));
    } else {
        parts.push_back(Part("BackLeg", Leg(b, true), kHip + Vec2{-2.5f, 0}, depth::kFarLeg));
        parts.push_back(Part("FrontLeg", Leg(b, false), kHip + Vec2{2.5f, 0}, depth::kNearLeg));
    }
    parts.push_back(Part("Torso", Torso(b), kHip, depth::kTorso));
    Sketch head = HeadSketch(look);
    // Headgear is merged into the head's sketch, so it moves with the head and counts towards the
    // height measured below.
    head.Append(HeadgearSketch(look));
    parts.push_back(Part("Head", std::move(head), kNeck, depth::kHead));
    if (look.shield != ShieldKind::None) {
        const bool big = look.shield == ShieldKind::Aspis;
        parts.push_back(Part("Shield", ShieldSketch(look), {b.halfWidth + (big ? 4.0f : 2.0f), big ? 44.0f : 46.0f},
                             depth::kShield));
    }
    if (look.weapon != Weapon::None) {
        Sketch weapon;
        weapon.Append(WeaponSketch(look.weapon, look), hand, grip.inHand);
        // Weapon and FrontArm share pivot and resting angle. Any later turn must be applied
        // equally to both, or the weapon leaves the fist.
        parts.push_back(Part("Weapon", std::move(weapon), b.nearShoulder, depth::kWeapon, grip.nearArm));
    }
    parts.push_back(Part("FrontArm", Arm(b, false), b.nearShoulder, depth::kNearArm, grip.nearArm));

    // The top of the head (or its hat) sets the unit's height.
    for (const PartDesign& p : parts)
        if (p.name == "Head") d.height = p.position.y + p.sketch.Bounds(0).max.y;
    // Placed 10 above the top of the head or hat, so a tall hat pushes it up as well.
    d.stunIndicator = {2, d.height + 10};

    // Where projectiles leave, in the pose of the strike.
    const Vec2 raisedHand = b.nearShoulder + Vec2{kHandReach, 0};
    // These points assume an arm held level, not the resting grip. At bulk 1 the near shoulder is
    // (3, 63) and the raised hand (27, 63), so Shoot fires from (29, 63). Every case sets at least
    // one point.
    switch (look.motion) {
        case Motion::Shoot: d.firePoints = {raisedHand + Vec2{2, 0}}; break;
        case Motion::Aim:
            // Raising the arm by 90 degrees turns the weapon's downward direction into forward, so
            // the muzzle's negated y becomes its reach. A muzzle at y = -20 gives x = 27 + 20 = 47
            // at bulk 1. Revolvers add a second point, measured from the far shoulder.
            d.firePoints = {raisedHand + Vec2{-WeaponMuzzle(look.weapon).y, 1}};
            if (look.weapon == Weapon::Revolvers)
                d.firePoints.push_back(b.farShoulder + Vec2{kHandReach - WeaponMuzzle(look.weapon).y, 1});
            break;
        case Motion::Cast: d.firePoints = {b.nearShoulder + Vec2{44, 16}}; break;
        case Motion::Throw: d.firePoints = {{24, 80}}; break;
        case Motion::Spit: d.firePoints = {kNeck + Vec2{26, 11}}; break;
        default: d.firePoints = {raisedHand}; break;
    }
    // Must follow the switch, since it replaces whatever the motion chose with the same point
    // Throw uses.
    if (look.unitClass == "Ninja") d.firePoints = {{24, 80}};
    return d;
}

}  // namespace game::art
