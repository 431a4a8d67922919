#pragma once
// The drawing plan of a unit kind: its parts as sketches in design units, in the order they
// become children of the visual root, with the joints they turn about. Both the rig (positions
// in world units) and the pictures come from one design, so they can never disagree.
//
// Design units: a standing human is about 100 tall, feet at y = 0, facing +x.
#include <string>
#include <vector>

#include "content/art/sketch.h"
#include "content/art/unit_look.h"

namespace game::art {

inline constexpr float kWorldPerDesignUnit = 0.0072f;  // a human stands 0.72 world units tall
inline constexpr float kPixelsPerDesignUnit = 1.4f;    // sharp at 1080p, where a human is ~110 px
inline constexpr float kOutlineDesignUnits = 2.4f;     // about 1.5 screen pixels at 60 px tall

struct PartDesign {
    std::string name;
    Sketch sketch;             // about the part's own joint
    engine::Vec2 position{};   // the joint, in the visual root
    float rotation = 0;        // rest pose, degrees counter-clockwise
    float z = 0;               // smaller is nearer
    bool bodyPart = true;
    bool shaded = true;        // flat glows and shadows stay unshaded
};

struct UnitDesign {
    std::vector<PartDesign> parts;  // child order of the visual root
    float height = 100;
    engine::Vec2 stunIndicator{};
    std::vector<engine::Vec2> firePoints;
};

UnitDesign DesignUnit(const UnitLook& look);

// Two-legged kinds (the other body plans are drawn in creature_design.cpp).
UnitDesign DesignHumanoid(const UnitLook& look);

// Pieces shared between plans.
Sketch HeadSketch(const UnitLook& look);       // about the neck
Sketch HeadgearSketch(const UnitLook& look);   // about the neck, drawn over the head
// A weapon in the hand's frame: the hand at the origin, the arm running up (+y) to the shoulder.
Sketch WeaponSketch(Weapon weapon, const UnitLook& look);
Sketch ShurikenSketch(const UnitLook& look);
Sketch ShieldSketch(const UnitLook& look);
Sketch ShadowSketch(float halfWidth);
Sketch TurretSketch(const UnitLook& look, bool folded);  // about the gun's mount
Sketch GlowSketch(float radius, engine::Color colour);

// Where the weapon's business end is in the hand's frame (arrow nock, muzzle), for fire points.
engine::Vec2 WeaponMuzzle(Weapon weapon);

}  // namespace game::art
