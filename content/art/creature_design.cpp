// The kinds that are not two-legged: spiders, the slime, snowmen, the great serpent and the
// turret. Their parts keep the names the clips and the unit code expect where they can
// ("Head", "Torso"), so tints and afterimages work on every kind alike.
#include <cmath>

#include "content/art/art_palette.h"
#include "content/art/unit_design.h"

namespace game::art {
namespace {

using engine::Color;
using engine::Vec2;

// Places a sketch in the unit's own space: `at` is where the sketch's origin lands, with y = 0 at
// the ground. Larger z lies farther back, so far legs use 0.006, the torso 0 and near legs -0.002.
// Rotation comes before the body flag in the argument list, so a non-body part has to spell out
// its rotation, as Shadow does.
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

// Lies on the ground at z 0.010, behind every other part of the designs here. It is neither a body
// part nor shaded, which sets it apart from the parts made with Part's defaults.
PartDesign Shadow(float halfWidth) {
    PartDesign p = Part("Shadow", ShadowSketch(halfWidth), {0, 0}, 0.010f, 0, false);
    p.shaded = false;
    return p;
}

// A tapering chain of capsules along `pts` (legs, serpent bodies).
void Chain(Sketch& s, std::span<const Vec2> pts, std::span<const float> widths, Color c) {
    // Each capsule has one width, the mean of its two ends, so the taper goes in steps: widths 26
    // and 24 give a first segment of 25. `widths` needs an entry for every point. Fewer than two
    // points draw nothing.
    for (size_t i = 1; i < pts.size(); ++i) s.Capsule(pts[i - 1], pts[i], (widths[i - 1] + widths[i]) * 0.5f, c);
}

// ---- spiders ----

struct SpiderLeg {
    // Relative to the part's position, which Spider sets to {2, 24}. A foot at y = -24 therefore
    // touches the ground at 0, and moving the body height means changing the feet too.
    Vec2 root, knee, foot;
};
// Knees high above the body and feet splayed wide: the spider silhouette.
constexpr SpiderLeg kSpiderLegs[4] = {
    {{6, 0}, {20, 21}, {39, -24}},
    {{3, -1}, {11, 23}, {21, -24}},
    {{-2, -1}, {-10, 22}, {-16, -24}},
    {{-5, 0}, {-21, 19}, {-36, -24}},
};

// Draws every second leg from `first`, which must be 0 or 1: 0 gives legs 0 and 2, 1 gives legs 1
// and 3. Each pair thus becomes a part of its own.
Sketch SpiderLegs(const UnitLook& l, bool far, int first) {
    const Color c = far ? Darker(l.palette.primary, 0.5f) : Darker(l.palette.primary, 0.2f);
    const Vec2 shift = far ? Vec2{4, 1} : Vec2{0, 0};
    Sketch s;
    for (int i = first; i < 4; i += 2) {
        const SpiderLeg& leg = kSpiderLegs[i];
        // Far feet shift half as much again as the knees. For leg 0 the knee goes from {20, 21} to
        // {24, 22} and the foot from {39, -24} to {45, -22.5}, a little higher on the ground as
        // distance suggests.
        const Vec2 knee = leg.knee + shift, foot = leg.foot + shift * 1.5f;
        s.Capsule(leg.root + shift, knee, 3.8f, c);
        s.Capsule(knee, foot, 3, c);
        s.Circle(knee, 2.4f, l.palette.accent, Outline::None);
    }
    return s;
}

UnitDesign Spider(const UnitLook& l) {
    const Palette& p = l.palette;
    UnitDesign d;
    d.parts.push_back(Shadow(34));
    const Vec2 body{2, 24};
    d.parts.push_back(Part("FarLegsA", SpiderLegs(l, true, 0), body, 0.006f));
    // The tiny z step keeps the two far pairs from sharing a depth; the near pairs do the same at
    // -0.002 and -0.0021.
    d.parts.push_back(Part("FarLegsB", SpiderLegs(l, true, 1), body, 0.0061f));

    Sketch abdomen;
    abdomen.Ellipse({-13, 7}, {21, 17}, p.primary);
    abdomen.Ellipse({-29, 1}, {3, 3}, p.secondary, 0, Outline::None);
    if (l.scale >= 2) {  // the giant's red hourglass
        // The outline passes through {-12, 7} twice, which pinches it into two triangles that meet
        // at a point.
        abdomen.Poly({{-18, 14}, {-6, 14}, {-12, 7}, {-6, 0}, {-18, 0}, {-12, 7}}, p.accent, Outline::None);
    } else {
        // Smaller spiders get three V marks instead. At x = -20 the V runs from -23 to -17, with
        // its point at y = 12 and its inner notch at y = 14.
        for (float x : {-20.0f, -12.0f, -4.0f})
            abdomen.Poly({{x - 3, 16}, {x, 12}, {x + 3, 16}, {x, 14}}, p.accent, Outline::None);
    }
    abdomen.Ellipse({-16, 14}, {7, 3.5f}, Hex(0xffffff, 0.18f), 15, Outline::None);
    d.parts.push_back(Part("Torso", std::move(abdomen), {-8, 26}, 0));

    Sketch head;
    // Drawn before the head's ellipse, which then covers the roots and leaves the tips showing.
    head.Poly({{12, -3}, {17, -11}, {14, -3}}, p.metal);  // fangs
    head.Poly({{8, -4}, {12, -11}, {11, -3}}, p.metal);
    head.Ellipse({4, 2}, {12.5f, 10}, Darker(p.primary, 0.3f));
    head.Circle({12, 7}, 2.6f, p.eye, Outline::None);
    head.Circle({8.5f, 8.5f}, 1.7f, p.eye, Outline::None);
    head.Circle({14, 3.5f}, 1.5f, p.eye, Outline::None);
    head.Circle({11.2f, 7.8f}, 0.8f, Hex(0xffffff, 0.9f), Outline::None);
    d.parts.push_back(Part("Head", std::move(head), {6, 24}, -0.001f));

    d.parts.push_back(Part("NearLegsA", SpiderLegs(l, false, 0), body, -0.002f));
    d.parts.push_back(Part("NearLegsB", SpiderLegs(l, false, 1), body, -0.0021f));
    d.height = 48;
    d.stunIndicator = {-4, 58};
    // Fire points are in the unit's space, not the head's. This one sits at the front edge of the
    // head, whose ellipse reaches x = 6 + 4 + 12.5 = 22.5.
    d.firePoints = {{22, 22}};
    return d;
}

// ---- the slime ----

UnitDesign Slime(const UnitLook& l) {
    const Palette& p = l.palette;
    UnitDesign d;
    d.parts.push_back(Shadow(30));

    Sketch spikes;
    const Vec2 tips[3] = {{-22, 46}, {0, 54}, {22, 46}};
    const Vec2 roots[3] = {{-12, 30}, {0, 34}, {12, 30}};
    for (int i = 0; i < 3; ++i) {
        // Unit vector from root to tip; a tip equal to its root would divide by zero. The middle
        // spike gives {0, 1}, so `side` is {-6, 0} and the base is 12 wide. The lighter core
        // reuses `side` at 0.3, for a base of 3.6.
        const Vec2 dir = (tips[i] - roots[i]) / (tips[i] - roots[i]).Length();
        const Vec2 side{-dir.y * 6, dir.x * 6};
        spikes.Poly({roots[i] + side, tips[i], roots[i] - side}, p.secondary);
        spikes.Poly({roots[i] + side * 0.3f, tips[i], roots[i] - side * 0.3f}, Lighter(p.secondary, 0.35f),
                    Outline::None);
    }
    // Behind the body, whose ellipse rises to y = 41 and hides the spike roots at y = 30 to 34.
    d.parts.push_back(Part("Spikes", std::move(spikes), {0, 0}, 0.001f));

    Sketch body;
    body.Ellipse({0, 20}, {27, 21}, p.skin);
    // Squares off the lower half of the ellipse so that the slime rests broadly on the ground.
    body.Rect({-27, 0}, {27, 14}, 7, p.skin);
    body.Ellipse({2, 14}, {16, 9}, WithAlpha(p.primary, 0.3f), 0, Outline::None);
    body.Ellipse({-11, 31}, {8, 4.5f}, Hex(0xffffff, 0.6f), 20, Outline::None);
    for (Vec2 b : {Vec2{-16, 12}, Vec2{10, 6}, Vec2{-4, 24}}) body.Circle(b, 2.2f, Hex(0xffffff, 0.35f), Outline::None);
    d.parts.push_back(Part("Torso", std::move(body), {0, 0}, 0));

    Sketch face;
    face.Circle({9, 25}, 5.5f, Hex(0xffffff));
    face.Circle({21, 23}, 4.5f, Hex(0xffffff));
    face.Circle({11, 24}, 2.6f, p.eye, Outline::None);
    face.Circle({22.5f, 22}, 2.2f, p.eye, Outline::None);
    face.Line({12, 13}, {20, 14}, 1.6f, p.eye);
    d.parts.push_back(Part("Head", std::move(face), {0, 0}, -0.001f));

    d.height = 54;
    d.stunIndicator = {0, 62};
    // One fire point per spike tip. The tips serve unchanged because the spikes' part sits at the
    // origin without rotation; moving that part would need the same shift here.
    d.firePoints = {tips[0], tips[1], tips[2]};
    return d;
}

// ---- snowmen ----

Sketch Stick(const UnitLook& l, bool far) {
    const Color wood = far ? Darker(l.palette.secondary, 0.2f) : l.palette.secondary;
    Sketch s;
    // The arm hangs down from the origin, so the part's position is the shoulder and its rotation
    // swings the arm about it.
    s.Capsule({0, 0}, {0, -22}, 3.4f, wood);
    s.Capsule({0, -22}, {3, -27}, 2.2f, wood);
    s.Capsule({0, -22}, {-3, -26}, 2.2f, wood);
    s.Capsule({0, -12}, {4, -15}, 2, wood);
    return s;
}

// The three balls must overlap to read as one body. In unit space the base spans y = -1 to 35, the
// torso ball 29 to 57 and the head ball 53 to 75, so a change to one radius or part position can
// open a gap.
UnitDesign Snowman(const UnitLook& l) {
    const Palette& p = l.palette;
    const Color snow = p.skin, coal = Hex(0x2a2a34);
    UnitDesign d;
    d.parts.push_back(Shadow(22));
    d.parts.push_back(Part("BackArm", Stick(l, true), {-5, 46}, 0.006f, -15));

    Sketch base;
    base.Circle({0, 17}, 18, snow);
    base.Ellipse({-7, 24}, {6, 3}, Hex(0xffffff, 0.7f), 20, Outline::None);
    base.Circle({8, 6}, 2, Hex(0xb8d4f0, 0.7f), Outline::None);
    d.parts.push_back(Part("Base", std::move(base), {0, 0}, 0.002f));

    Sketch torso;
    torso.Poly({{-10, 24}, {-18, 12}, {-13, 10}, {-6, 20}}, Darker(p.primary, 0.15f));  // scarf tail
    torso.Circle({0, 11}, 14, snow);
    torso.Rect({-12, 21}, {13, 27}, 3, p.primary, Outline::Full);
    for (float y : {15.0f, 8.0f}) torso.Circle({10.5f, y}, 1.7f, coal, Outline::None);
    d.parts.push_back(Part("Torso", std::move(torso), {0, 32}, 0));

    Sketch head;
    head.Circle({1, 10}, 11, snow);
    head.Circle({6.5f, 13}, 1.7f, coal, Outline::None);
    head.Circle({11, 12.6f}, 1.3f, coal, Outline::None);
    head.Poly({{9, 9.5f}, {25, 7}, {9, 5.5f}}, p.accent, Outline::Full);
    // A shallow parabola makes the smile: y is 2.5 at x = 8 and 3.22 at x = 5 and 11.
    for (float x : {5.0f, 8.0f, 11.0f}) head.Circle({x, 2.5f + (x - 8) * (x - 8) * 0.08f}, 0.9f, coal, Outline::None);
    if (l.gear == Headgear::Bucket) {
        head.Poly({{-9, 16}, {11, 19}, {10, 31}, {-7, 29}}, p.boots, Outline::Full);
        head.Line({-9, 17.5f}, {11, 20.5f}, 1.6f, Darker(p.boots, 0.3f));
    } else {
        head.Capsule({-2, 20}, {-6, 28}, 2, p.secondary);
        head.Capsule({2, 21}, {4, 29}, 2, p.secondary);
    }
    d.parts.push_back(Part("Head", std::move(head), {0, 54}, -0.001f));

    Sketch weapon;
    // Moves the weapon's origin down to the twig fingers, which run from y = -22 to -27. The
    // icicle is also turned by 30 degrees.
    weapon.Append(WeaponSketch(l.weapon, l), {0, -24}, l.weapon == Weapon::Icicle ? 30.0f : 0.0f);
    // Shares its position and rotation with FrontArm so that the weapon stays in the hand; change
    // both together. The arm's smaller z puts the fingers over the grip.
    d.parts.push_back(Part("Weapon", std::move(weapon), {6, 46}, -0.003f, 15));
    d.parts.push_back(Part("FrontArm", Stick(l, false), {6, 46}, -0.004f, 15));

    // The bucket's top is at 54 + 31 = 85. The stun mark is worked out from this height, so the
    // height must be set first.
    d.height = l.gear == Headgear::Bucket ? 85 : 82;
    d.stunIndicator = {0, d.height + 8};
    d.firePoints = {{20, 72}};
    return d;
}

// ---- the great serpent ----

UnitDesign Serpent(const UnitLook& l) {
    const Palette& p = l.palette;
    UnitDesign d;
    d.parts.push_back(Shadow(46));

    Sketch coil;
    const Vec2 coilPts[] = {{8, 13}, {-8, 17}, {-26, 13}, {-42, 8}, {-56, 10}, {-64, 17}};
    const float coilW[] = {26, 24, 20, 15, 10, 5};
    Chain(coil, coilPts, coilW, p.skin);
    // Bands go on the inner points only, leaving both ends plain. Each spans 0.8 of the local
    // width: at width 24 it reaches 9.6 above and below the point.
    for (size_t i = 1; i < std::size(coilPts) - 1; ++i)
        coil.Line(coilPts[i] + Vec2{-2, coilW[i] * 0.4f}, coilPts[i] + Vec2{2, -coilW[i] * 0.4f}, 4, p.primary);
    coil.Line({6, 3}, {-40, 1}, 2.4f, p.secondary);
    d.parts.push_back(Part("Tail", std::move(coil), {0, 0}, 0.002f));

    Sketch neck;
    // The last point plus the part's position, {16, 64} + {6, 14}, is {22, 78}, exactly where the
    // head is placed. Keep these in step or the head parts from the neck.
    const Vec2 neckPts[] = {{0, 0}, {-5, 20}, {1, 42}, {12, 58}, {16, 64}};
    const float neckW[] = {25, 22, 19, 16, 14};
    Chain(neck, neckPts, neckW, p.skin);
    // The belly stripe follows the front of the neck at 0.35 of the width. Stopping one short of
    // the end keeps i + 1 in range.
    for (size_t i = 0; i < std::size(neckPts) - 1; ++i)
        neck.Line(neckPts[i] + Vec2{neckW[i] * 0.35f, -1}, neckPts[i + 1] + Vec2{neckW[i + 1] * 0.35f, -1}, 3.2f,
                  p.secondary);
    // Bands wrap the back and stop at 0.1 of the width, short of the belly stripe.
    for (size_t i = 1; i < std::size(neckPts) - 1; ++i)
        neck.Line(neckPts[i] + Vec2{-neckW[i] * 0.45f, 2}, neckPts[i] + Vec2{neckW[i] * 0.1f, 4}, 4, p.primary);
    d.parts.push_back(Part("Torso", std::move(neck), {6, 14}, 0));

    Sketch head;
    head.Poly({{20, -5}, {22, -13}, {24, -5}}, p.metal, Outline::Full);  // fang
    head.Poly({{-8, 4}, {4, 11}, {20, 8}, {29, 1}, {23, -5}, {4, -8}, {-7, -5}}, p.skin);
    head.Poly({{-2, 9}, {6, 12}, {14, 10}, {4, 7}}, p.primary, Outline::None);
    head.Line({0, -3}, {24, -2}, 1.3f, Darker(p.skin, 0.45f));
    head.Circle({13, 3}, 3.2f, p.eye, Outline::None);
    head.Ellipse({13.4f, 3}, {0.9f, 2.5f}, Hex(0x1d1a26), 0, Outline::None);
    head.Circle({25, 2}, 0.9f, Hex(0x1d1a26), Outline::None);
    d.parts.push_back(Part("Head", std::move(head), {22, 78}, -0.001f));

    d.height = 90;
    d.stunIndicator = {12, 100};
    d.firePoints = {{52, 76}};
    return d;
}

// ---- the turret ----

UnitDesign Turret(const UnitLook& l) {
    const Palette& p = l.palette;
    UnitDesign d;
    d.parts.push_back(Shadow(22));
    Sketch legs;
    // The three legs meet at {0, 22}, where the torso part begins. The first is darker and drawn
    // first, so it reads as the far one.
    legs.Capsule({0, 22}, {3, 0}, 3.5f, Darker(p.secondary, 0.3f));
    legs.Capsule({0, 22}, {-17, 0}, 4, p.secondary);
    legs.Capsule({0, 22}, {15, 0}, 4, p.secondary);
    for (float x : {-17.0f, 15.0f}) legs.Rect({x - 3.5f, -1}, {x + 3.5f, 2}, 1, Darker(p.secondary, 0.2f));
    d.parts.push_back(Part("Legs", std::move(legs), {0, 0}, 0.002f));

    Sketch box;
    box.Rect({-12, 0}, {12, 16}, 3, p.secondary);
    box.Rect({-9, 3}, {-1, 13}, 1, Darker(p.accent, 0.1f), Outline::Full);  // ammunition box
    box.Line({2, 8}, {10, 8}, 1.4f, Lighter(p.secondary, 0.4f));
    d.parts.push_back(Part("Torso", std::move(box), {0, 22}, 0));

    Sketch gun;
    gun.Append(TurretSketch(l, false), {0, 0}, 0, 1.15f);
    d.parts.push_back(Part("Head", std::move(gun), {0, 44}, -0.001f));

    d.height = 62;
    d.stunIndicator = {0, 70};
    // A fixed point in unit space that does not follow the gun's 1.15 scale or its pivot at {0,
    // 44}; adjust it by hand when either changes.
    d.firePoints = {{34, 48}};
    return d;
}

}  // namespace

UnitDesign DesignUnit(const UnitLook& look) {
    switch (look.plan) {
        case BodyPlan::Spider: return Spider(look);
        case BodyPlan::Slime: return Slime(look);
        case BodyPlan::Snowman: return Snowman(look);
        case BodyPlan::Serpent: return Serpent(look);
        case BodyPlan::Turret: return Turret(look);
        // Leaves the switch for DesignHumanoid below, as does a value that matches no case. With
        // no default, compilers can warn when a new plan is left out.
        case BodyPlan::Humanoid: break;
    }
    return DesignHumanoid(look);
}

}  // namespace game::art
