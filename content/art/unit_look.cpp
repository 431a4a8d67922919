/*
 * Holds the look of each unit kind as one constant row and answers lookups by class string.
 * FindUnitLook and HasUnitLook scan the same table with the same exact comparison and differ at
 * the end of the scan, where the first hands back a default look and the second says no.
 * AllUnitLooks exposes the table itself, which UnitPictureJobs walks to paint each row, while
 * GetUnitRig goes through FindUnitLook. The rows live as long as the program, so callers can hold
 * references to them. Row initialisers must follow the field order of UnitLook, and a field left
 * out takes the default written there.
 */
#include "content/art/unit_look.h"

#include <array>

#include "content/art/art_palette.h"

namespace game::art {
namespace {

// Palettes are filled by position: skin, primary, secondary, metal, accent, boots, eye. In the
// Warrior's row kHumanSkin is the skin, 0x3a6fc4 the primary, 0x2b3f66 the secondary, kSteel the
// metal, kGold the accent, kLeather the boots and kEye the eye. All seven have the same type, so
// two swapped colours still compile and show up only in the picture.
constexpr engine::Color kHumanSkin = Hex(0xf0c49c);
// Shared by the Shieldman and the Gunslinger, so a change here recolours both. Kinds with a skin
// of their own, such as the Elf Maiden, write it out in their row and do not follow either skin
// constant.
constexpr engine::Color kTanSkin = Hex(0xd9a57c);
// Fills different slots in different rows: boots for the Warrior, the Shieldman and the default
// look, but the secondary colour for the Archer. The Elf Maiden's boots spell out the same value,
// 0x6b4a2f, as a literal, so they keep the old colour if only this constant changes.
constexpr engine::Color kLeather = Hex(0x6b4a2f);
// The metal of the Warrior, of the default look and of three zombies (Zombie, Dark Zombie, Desert
// Zombie). The metal slot is what most weapon sketches use for the blade or head and the shields
// for the rim, but it is only a slot: a bow takes its wood from it and a flask its liquid, so
// those rows put a brown or a green there instead of steel.
constexpr engine::Color kSteel = Hex(0xbcc7d3);
// An accent colour for the Warrior, Knight, Turret and Undead. On a sword the accent paints the
// guard and the pommel, and on a round or kite shield the boss or the cross bars, so the Warrior's
// weapon and shield change together when this does.
constexpr engine::Color kGold = Hex(0xe5b43c);
// The skin of both skeleton rows, where the skin slot stands for bare bone. The player's Undead
// has a skull and ribs too but its own, slightly duller 0xdcd8c6, so recolouring the enemy
// skeletons here leaves it alone.
constexpr engine::Color kBone = Hex(0xe8e1c9);
// The dark eye of kinds whose eyes do not glow. Rows with glowEyes set give a bright eye colour of
// their own instead, for example 0xff5a3c for the skeletons. Several rows (Ogre, both Snowguys,
// Yeti, Dark Slime, Witch) repeat 0x1d1a26 as a literal, so changing the shade everywhere means
// editing those rows too.
constexpr engine::Color kEye = Hex(0x1d1a26);

// The player's army wears blues, steel and gold; every enemy army has hues of its own
// (goblins green, skeletons bone, spiders purple and black, snowpeople white and ice, snakes
// olive and yellow, the undead sickly), so a glance tells the sides and the kinds apart.
const std::array kLooks = {
    // ---- the player's army ----
    UnitLook{.unitClass = "Warrior", .palette = {kHumanSkin, Hex(0x3a6fc4), Hex(0x2b3f66), kSteel, kGold, kLeather, kEye},
             .gear = Headgear::SteelCap, .outfit = Outfit::Tunic, .weapon = Weapon::Sword, .shield = ShieldKind::Round,
             .motion = Motion::Swing, .attackLength = 0.5f},
    UnitLook{.unitClass = "Knight", .palette = {kHumanSkin, Hex(0x2f5fb3), Hex(0x34405a), Hex(0xc9d2dc), kGold, Hex(0x59606e), kEye},
             .gear = Headgear::GreatHelm, .outfit = Outfit::Plate, .weapon = Weapon::Sword, .shield = ShieldKind::Kite,
             .motion = Motion::Swing, .bulk = 1.1f, .attackLength = 0.55f},
    UnitLook{.unitClass = "Dark Knight", .scale = 1.15f,
             .palette = {kHumanSkin, Hex(0x22305a), Hex(0x1b1f2e), Hex(0x4a5062), Hex(0xd4a237), Hex(0x2a2d38), Hex(0x7fe0ff)},
             .gear = Headgear::HornedHelm, .outfit = Outfit::Plate, .weapon = Weapon::Greatsword, .motion = Motion::Swing,
             .bulk = 1.2f, .walkPeriod = 0.8f, .attackLength = 0.6f, .strikeAt = 0.6f, .cape = true, .glowEyes = true},
    UnitLook{.unitClass = "Paladin", .palette = {kHumanSkin, Hex(0xf2efe2), Hex(0x3a6fc4), Hex(0xe4e8ee), Hex(0xe8b83a), Hex(0x8a7350), kEye},
             .gear = Headgear::HolyHelm, .outfit = Outfit::Plate, .weapon = Weapon::Mace, .shield = ShieldKind::Kite,
             .motion = Motion::Swing, .bulk = 1.1f, .walkPeriod = 0.8f, .attackLength = 0.7f, .strikeAt = 0.6f, .cape = true},
    UnitLook{.unitClass = "Shieldman", .palette = {kTanSkin, Hex(0x2d5ca8), Hex(0x2b3f66), Hex(0xcf9a42), Hex(0x3f86e8), kLeather, kEye},
             .gear = Headgear::CrestedHelm, .outfit = Outfit::Cuirass, .weapon = Weapon::Spear, .shield = ShieldKind::Aspis,
             .motion = Motion::Thrust, .attackLength = 0.5f, .cape = true},
    UnitLook{.unitClass = "Steel Bat", .palette = {kHumanSkin, Hex(0x2a4f8f), Hex(0x3b3f4a), Hex(0xb4bec9), Hex(0xf0c040), Hex(0xe8e8ec), kEye},
             .gear = Headgear::BaseballCap, .outfit = Outfit::Jacket, .weapon = Weapon::SteelBat, .motion = Motion::Swing,
             .bulk = 1.1f, .attackLength = 0.45f},
    UnitLook{.unitClass = "Thief", .palette = {kHumanSkin, Hex(0x3b4a78), Hex(0x2a2f45), Hex(0xc8d0d8), Hex(0xd9b04a), Hex(0x3a3030), kEye},
             .gear = Headgear::Hood, .outfit = Outfit::Leather, .weapon = Weapon::Daggers, .motion = Motion::Stab,
             .bulk = 0.9f, .walkPeriod = 0.55f, .attackLength = 0.38f, .strikeAt = 0.5f},
    UnitLook{.unitClass = "Ninja", .palette = {kHumanSkin, Hex(0x232b45), Hex(0x1a1f33), Hex(0xd6dde6), Hex(0x3f7fe0), Hex(0x1a1f33), kEye},
             .gear = Headgear::NinjaMask, .outfit = Outfit::Gi, .weapon = Weapon::Katana, .motion = Motion::Swing,
             .bulk = 0.95f, .walkPeriod = 0.55f, .attackLength = 0.45f},
    UnitLook{.unitClass = "Archer", .palette = {kHumanSkin, Hex(0x3466a8), kLeather, Hex(0x8a5a30), Hex(0xe8c040), Hex(0x4a3424), kEye},
             .gear = Headgear::FeatherCap, .outfit = Outfit::Tunic, .weapon = Weapon::Bow, .motion = Motion::Shoot,
             .attackLength = 0.55f, .strikeAt = 0.7f, .quiver = true},
    UnitLook{.unitClass = "Elf Maiden", .palette = {Hex(0xf6dcc4), Hex(0x4a8fd8), Hex(0x2f5a9a), Hex(0xe8c050), Hex(0xf3d77a), Hex(0x6b4a2f), Hex(0x2a5a8a)},
             .gear = Headgear::LongHair, .outfit = Outfit::Dress, .weapon = Weapon::Bow, .motion = Motion::Shoot,
             .bulk = 0.9f, .walkPeriod = 0.65f, .attackLength = 0.42f, .strikeAt = 0.7f, .quiver = true},
    UnitLook{.unitClass = "Gunslinger", .palette = {kTanSkin, Hex(0x3a68a8), Hex(0x5a4030), Hex(0x9aa4b0), Hex(0x8a5a30), Hex(0x4a3020), kEye},
             .gear = Headgear::CowboyHat, .outfit = Outfit::Jacket, .weapon = Weapon::Revolvers, .motion = Motion::Aim,
             .attackLength = 0.6f, .strikeAt = 0.5f},
    UnitLook{.unitClass = "Tinker", .palette = {kHumanSkin, Hex(0x3a6fc4), Hex(0x8a5a34), Hex(0xc3cbd4), Hex(0xf0b030), Hex(0x4a3424), kEye},
             .gear = Headgear::Goggles, .outfit = Outfit::Apron, .weapon = Weapon::Wrench, .motion = Motion::Swing,
             .attackLength = 0.5f},
    UnitLook{.unitClass = "Necromancer", .palette = {Hex(0xd8d0c8), Hex(0x2c2450), Hex(0x1c1836), Hex(0xe8e0c8), Hex(0x7cf0a0), Hex(0x1c1836), Hex(0x7cf0a0)},
             .gear = Headgear::Hood, .outfit = Outfit::Robe, .weapon = Weapon::Staff, .motion = Motion::Cast,
             .walkPeriod = 0.8f, .attackLength = 0.7f, .strikeAt = 0.6f, .glowEyes = true},
    UnitLook{.unitClass = "Megumi", .palette = {Hex(0xf6d8c0), Hex(0x9a2030), Hex(0x242030), Hex(0x8a5a30), Hex(0xf0c040), Hex(0x3a2a20), Hex(0xb02030)},
             .gear = Headgear::WitchHat, .outfit = Outfit::Dress, .weapon = Weapon::Staff, .motion = Motion::Cast,
             .bulk = 0.9f, .attackLength = 0.7f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Turret", .plan = BodyPlan::Turret, .scale = 1.25f,
             .palette = {Hex(0x8c98a8), Hex(0x3a6fc4), Hex(0x4a5262), Hex(0xa8b4c2), kGold, Hex(0x3a404c), Hex(0xff5040)},
             .motion = Motion::Recoil, .attackLength = 0.35f, .strikeAt = 0.15f},
    UnitLook{.unitClass = "Undead", .palette = {Hex(0xdcd8c6), Hex(0x2f5a9a), Hex(0x2b3350), Hex(0x9a8a70), kGold, Hex(0x4a4a52), Hex(0x62c4ff)},
             .head = HeadShape::Skull, .outfit = Outfit::Ribs, .weapon = Weapon::Sword, .motion = Motion::Swing,
             .bulk = 0.85f, .attackLength = 0.5f, .glowEyes = true},

    // ---- goblins ----
    UnitLook{.unitClass = "Goblin Melee", .scale = 0.85f,
             .palette = {Hex(0x79b84a), Hex(0x7a5a38), Hex(0x5a4028), Hex(0x9c9c92), Hex(0xc04030), Hex(0x4a3424), Hex(0xffd040)},
             .head = HeadShape::Goblin, .outfit = Outfit::Leather, .weapon = Weapon::Cleaver, .motion = Motion::Swing,
             .bulk = 0.9f, .walkPeriod = 0.6f, .attackLength = 0.5f},
    UnitLook{.unitClass = "Goblin Range", .scale = 0.85f,
             .palette = {Hex(0x70ae44), Hex(0x5a6a30), Hex(0x5a4028), Hex(0x7a5230), Hex(0xc04030), Hex(0x4a3424), Hex(0xffd040)},
             .head = HeadShape::Goblin, .gear = Headgear::Hood, .outfit = Outfit::Leather, .weapon = Weapon::Bow,
             .motion = Motion::Shoot, .bulk = 0.9f, .walkPeriod = 0.6f, .attackLength = 0.55f, .strikeAt = 0.7f},
    UnitLook{.unitClass = "Ogre", .scale = 2,
             .palette = {Hex(0x8fa05a), Hex(0x7a5a3a), Hex(0x5a4028), Hex(0x8a6a44), Hex(0xd8d0b0), Hex(0x5a4028), Hex(0x1d1a26)},
             .head = HeadShape::Ogre, .outfit = Outfit::Hide, .weapon = Weapon::Club, .motion = Motion::Swing,
             .bulk = 1.45f, .walkPeriod = 1.0f, .attackLength = 0.8f, .strikeAt = 0.6f},

    // ---- skeletons ----
    UnitLook{.unitClass = "Skeleton Melee", .palette = {kBone, Hex(0x6a5a4a), Hex(0x4a4038), Hex(0x8a8070), Hex(0x8a6a40), Hex(0x4a4038), Hex(0xff5a3c)},
             .head = HeadShape::Skull, .outfit = Outfit::Ribs, .weapon = Weapon::Sword, .shield = ShieldKind::Buckler,
             .motion = Motion::Swing, .bulk = 0.85f, .attackLength = 0.5f, .glowEyes = true},
    UnitLook{.unitClass = "Skeleton Range", .palette = {kBone, Hex(0x5a5048), Hex(0x4a4038), Hex(0x7a5a3a), Hex(0x8a6a40), Hex(0x4a4038), Hex(0xff5a3c)},
             .head = HeadShape::Skull, .outfit = Outfit::Ribs, .weapon = Weapon::Bow, .motion = Motion::Shoot,
             .bulk = 0.85f, .attackLength = 0.6f, .strikeAt = 0.7f, .quiver = true, .glowEyes = true},
    UnitLook{.unitClass = "Minotaur", .scale = 2,
             .palette = {Hex(0x7a4a30), Hex(0x5a3a28), Hex(0x3a2a20), Hex(0x9aa0a8), Hex(0xe8dcc0), Hex(0x2a2020), Hex(0xff4030)},
             .head = HeadShape::Bull, .outfit = Outfit::Hide, .weapon = Weapon::Axe, .motion = Motion::Swing,
             .bulk = 1.35f, .walkPeriod = 0.9f, .attackLength = 0.65f, .strikeAt = 0.6f},

    // ---- spiders ----
    UnitLook{.unitClass = "Spider Melee", .plan = BodyPlan::Spider, .scale = 1.3f,
             .palette = {Hex(0x4a2a6a), Hex(0x4a2a6a), Hex(0x231a30), Hex(0xe8e0d0), Hex(0xd040a0), Hex(0x231a30), Hex(0xff4060)},
             .motion = Motion::Bite, .walkPeriod = 0.45f, .attackLength = 0.45f, .strikeAt = 0.5f},
    UnitLook{.unitClass = "Spider Range", .plan = BodyPlan::Spider, .scale = 1.3f,
             .palette = {Hex(0x5e3c86), Hex(0x5e3c86), Hex(0x2a1e3a), Hex(0xe8e0d0), Hex(0x7fd8f0), Hex(0x2a1e3a), Hex(0x9ff0ff)},
             .motion = Motion::Spit, .walkPeriod = 0.5f, .attackLength = 0.55f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Giant Spider", .plan = BodyPlan::Spider, .scale = 2.6f,
             .palette = {Hex(0x3a2c44), Hex(0x3a2c44), Hex(0x14101c), Hex(0xe8e0d0), Hex(0xe0283c), Hex(0x14101c), Hex(0xff3050)},
             .motion = Motion::Bite, .walkPeriod = 0.7f, .attackLength = 0.6f, .strikeAt = 0.55f},
    UnitLook{.unitClass = "Spiderling", .plan = BodyPlan::Spider, .scale = 0.75f,
             .palette = {Hex(0x8456b0), Hex(0x8456b0), Hex(0x3a2a50), Hex(0xe8e0d0), Hex(0xf080c0), Hex(0x3a2a50), Hex(0xff5070)},
             .motion = Motion::Bite, .walkPeriod = 0.35f, .attackLength = 0.4f, .strikeAt = 0.5f},

    // ---- snowpeople ----
    UnitLook{.unitClass = "Snowguy Melee", .plan = BodyPlan::Snowman,
             .palette = {Hex(0xf4f8ff), Hex(0x5aa0d0), Hex(0x6a4a34), Hex(0x9fe0ff), Hex(0xff8a30), Hex(0x6a7a90), Hex(0x1d1a26)},
             .gear = Headgear::Bucket, .weapon = Weapon::Icicle, .motion = Motion::Swing, .walkPeriod = 0.8f,
             .attackLength = 0.6f},
    UnitLook{.unitClass = "Snowguy Range", .plan = BodyPlan::Snowman,
             .palette = {Hex(0xf4f8ff), Hex(0x3f7fc0), Hex(0x6a4a34), Hex(0xe8f4ff), Hex(0xff8a30), Hex(0x6a7a90), Hex(0x1d1a26)},
             .gear = Headgear::HairTuft, .weapon = Weapon::Snowball, .motion = Motion::Throw, .walkPeriod = 0.8f,
             .attackLength = 0.6f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Yeti", .scale = 2,
             .palette = {Hex(0xeef3f8), Hex(0xd8e4f0), Hex(0x8fb8d8), Hex(0x9fe0ff), Hex(0x2a3a5a), Hex(0xb8cce0), Hex(0x1d1a26)},
             .head = HeadShape::Yeti, .outfit = Outfit::Fur, .motion = Motion::Punch, .bulk = 1.4f, .walkPeriod = 1.0f,
             .attackLength = 0.8f, .strikeAt = 0.55f},

    // ---- snakes ----
    UnitLook{.unitClass = "Snake Melee", .palette = {Hex(0x8c9c38), Hex(0x6a7a28), Hex(0xe6d460), Hex(0xc8ccd0), Hex(0xe6c040), Hex(0x5a6a20), Hex(0xffd020)},
             .head = HeadShape::Snake, .outfit = Outfit::Scales, .weapon = Weapon::Scimitar, .motion = Motion::Swing,
             .attackLength = 0.5f},
    UnitLook{.unitClass = "Snake Range", .palette = {Hex(0x98a23c), Hex(0x6a7028), Hex(0xeedc6a), Hex(0xc8ccd0), Hex(0x9ae040), Hex(0x5a6a20), Hex(0xffd020)},
             .head = HeadShape::Snake, .outfit = Outfit::Scales, .motion = Motion::Spit, .attackLength = 0.55f,
             .strikeAt = 0.6f},
    UnitLook{.unitClass = "Viper", .plan = BodyPlan::Serpent, .scale = 2,
             .palette = {Hex(0xd2b834), Hex(0x5a6a20), Hex(0xf0e4a0), Hex(0xf4f0e0), Hex(0xc03020), Hex(0x5a6a20), Hex(0xff3020)},
             .motion = Motion::Lunge, .walkPeriod = 0.9f, .attackLength = 0.5f, .strikeAt = 0.55f},

    // ---- the undead and other bonus enemies ----
    UnitLook{.unitClass = "Zombie", .palette = {Hex(0x9db07a), Hex(0x6a5a48), Hex(0x4a4a5a), kSteel, Hex(0x8a3030), Hex(0x3a3434), Hex(0xf0f070)},
             .gear = Headgear::HairTuft, .outfit = Outfit::Rags, .motion = Motion::Punch, .walkPeriod = 1.0f,
             .attackLength = 0.6f, .zombieArms = true},
    UnitLook{.unitClass = "Dark Zombie", .palette = {Hex(0x8a7a9c), Hex(0x3a3048), Hex(0x2a2434), kSteel, Hex(0x6a2a5a), Hex(0x221e28), Hex(0xd866ff)},
             .gear = Headgear::HairTuft, .outfit = Outfit::Rags, .motion = Motion::Punch, .walkPeriod = 1.0f,
             .attackLength = 0.6f, .glowEyes = true, .zombieArms = true},
    UnitLook{.unitClass = "Desert Zombie", .palette = {Hex(0xc8b080), Hex(0xd8c8a0), Hex(0xb8a47c), kSteel, Hex(0x8a6a40), Hex(0x8a7450), Hex(0x30ff90)},
             .gear = Headgear::Bandages, .outfit = Outfit::Rags, .motion = Motion::Punch, .walkPeriod = 0.9f,
             .attackLength = 0.55f, .glowEyes = true, .zombieArms = true},
    UnitLook{.unitClass = "Frozen Zombie", .palette = {Hex(0xa8d0e8), Hex(0x5a6a80), Hex(0x3a4a60), Hex(0x9fe0ff), Hex(0xe8f8ff), Hex(0x3a4a60), Hex(0x80f0ff)},
             .gear = Headgear::HairTuft, .outfit = Outfit::Rags, .motion = Motion::Punch, .walkPeriod = 1.1f,
             .attackLength = 0.6f, .glowEyes = true, .zombieArms = true},
    UnitLook{.unitClass = "Dark Slime", .plan = BodyPlan::Slime,
             .palette = {Hex(0xe2dcee), Hex(0x8a7aa8), Hex(0x50406a), Hex(0xf4f0ff), Hex(0xffffff), Hex(0x50406a), Hex(0x1d1a26)},
             .motion = Motion::Squash, .walkPeriod = 0.9f, .attackLength = 0.7f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Mutant", .scale = 1.1f,
             .palette = {Hex(0x9ad060), Hex(0x6a3a7a), Hex(0x3a2a44), Hex(0xa8e060), Hex(0x7cff40), Hex(0x3a2a44), Hex(0xff4040)},
             .head = HeadShape::Mutant, .outfit = Outfit::Rags, .weapon = Weapon::Flask, .motion = Motion::Throw,
             .bulk = 1.25f, .walkPeriod = 0.9f, .attackLength = 0.6f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Witch", .palette = {Hex(0x9ac080), Hex(0x4a2a6a), Hex(0x2a1a3a), Hex(0x7a5230), Hex(0x9cff60), Hex(0x2a1a3a), Hex(0x1d1a26)},
             .gear = Headgear::WitchHat, .outfit = Outfit::Dress, .weapon = Weapon::Wand, .motion = Motion::Cast,
             .bulk = 0.9f, .walkPeriod = 0.8f, .attackLength = 0.65f, .strikeAt = 0.6f},
    UnitLook{.unitClass = "Gunman", .palette = {Hex(0xd8a880), Hex(0x8a3a2a), Hex(0x3a3030), Hex(0x6a5a4a), Hex(0xc03028), Hex(0x2a2020), kEye},
             .gear = Headgear::Bandana, .outfit = Outfit::Jacket, .weapon = Weapon::Rifle, .motion = Motion::Aim,
             .walkPeriod = 0.75f, .attackLength = 0.6f, .strikeAt = 0.5f},
};

// A kind without a row still gets a body, so a new unit definition shows up on the field (in
// grey) instead of as nothing.
const UnitLook kDefaultLook{.unitClass = "",
                            .palette = {kHumanSkin, Hex(0x7a808a), Hex(0x4a4e58), kSteel, Hex(0xa0a4aa), kLeather, kEye},
                            .outfit = Outfit::Tunic,
                            .weapon = Weapon::Club};

}  // namespace

// Walks the table from the top and returns the first row whose class string is equal, so of two
// rows with the same name the later one would never be found here. The comparison covers the whole
// string and respects case: "Knight" does not match "Dark Knight", and "knight" matches nothing.
// The table is short and GetUnitRig caches the rigs built from it, so a plain scan does the job
// without an index.
const UnitLook& FindUnitLook(std::string_view unit_class) {
    // The loop variable has to stay a reference, because its address leaves the function. With a
    // copy per step the returned reference would dangle as soon as the loop ended, and the paint
    // jobs in unit_rig.cpp, which keep such a reference until they run, would read a dead object.
    for (const UnitLook& look : kLooks)
        if (look.unitClass == unit_class) return look;
    // A class without a row ends here, and so does a misspelt one: "Knigth" gives no error but a
    // grey humanoid in a tunic with a club, at scale 1 and with the default timing, whose blow
    // lands at 0.5 * 0.55 = 0.275 seconds. A caller that must tell this from a real row asks
    // HasUnitLook.
    return kDefaultLook;
}

// A view of the table itself, with nothing copied. The default look is kept outside the table and
// so is not in this span; code that needs a picture for each possible look has to add it, as
// UnitPictureJobs does. Lookups go by name, so moving a row changes the order seen here and the
// order of the paint jobs, but not what FindUnitLook returns.
std::span<const UnitLook> AllUnitLooks() { return kLooks; }

// Tells whether a class has a row of its own. FindUnitLook cannot answer that by itself, since it
// returns a usable look either way, so the table is scanned again here.
bool HasUnitLook(std::string_view unit_class) {
    // Must compare the same way as the loop in FindUnitLook. If one of them came to ignore case
    // and the other did not, a class could be reported as missing while its real row was being
    // drawn, or the reverse.
    for (const UnitLook& look : kLooks)
        if (look.unitClass == unit_class) return true;
    // Reached by exactly the names that FindUnitLook answers with the default look. That includes
    // the name "Default", which labels the rig and sprites of unknown classes but is no row in the
    // table.
    return false;
}

}  // namespace game::art
