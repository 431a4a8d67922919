#pragma once
// How each unit kind looks and which side it fights on: its build (the silhouette of its rig),
// its palette, what it holds and how big it is. The pictures are placeholders drawn by code; the
// table is what tells kinds apart at a glance (strong enemies are bigger).
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace content {

enum class UnitBuild { kHumanoid, kSnake, kSpider, kSlime, kSnowman, kTurret };

enum class UnitWeapon {
    kNone,
    kSword,
    kGreatSword,
    kMace,
    kBat,
    kDagger,
    kDualDagger,
    kBow,
    kGun,
    kWrench,
    kStaff,
    kClaw,
    kClub,
    kAxe,
    kShuriken,
    kSpit,
    kBarrel,
};

struct UnitLook {
    std::string_view unit_class;
    bool ally;
    UnitBuild build;
    engine::Color main;    // clothes, fur, shell
    engine::Color accent;  // trim, armour, markings
    engine::Color skin;    // face and hands
    UnitWeapon weapon;
    float size;  // 1 is a person; strong enemies are about half as big again
};

// The look of `unit_class`; kinds not in the table get a plain grey enemy look.
const UnitLook& LookOf(std::string_view unit_class);

// Melee weapons that leave a swing trail (the template then carries WeaponSwing).
bool SwingsWeapon(UnitWeapon weapon);

// The pictures of one kind's rig, generated into the sprite store on first use. Parts a build has
// no use for are empty sprites.
struct UnitSprites {
    engine::Sprite legBack, legFront, torso, head, arm;
    engine::Sprite swing, aura, stun, turretPack, shield, shurikenHand, shurikenBelt;
};
UnitSprites UnitSpritesOf(const UnitLook& look);

}  // namespace content
