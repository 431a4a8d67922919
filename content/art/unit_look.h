#pragma once
// What each unit kind looks like: its body plan, palette, head, outfit, weapon and how it moves.
// One row per unit class; the rig and its pictures are built from these rows, so a new kind is a
// new row, not new drawing code.
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace game::art {

enum class BodyPlan { Humanoid, Spider, Slime, Snowman, Serpent, Turret };

enum class HeadShape { Human, Goblin, Skull, Bull, Ogre, Yeti, Snake, Mutant };

enum class Headgear {
    None,
    SteelCap,     // rounded helmet with a nose guard
    GreatHelm,    // closed helmet with an eye slit and a plume
    HornedHelm,   // dark closed helmet with horns
    HolyHelm,     // white and gold helmet with a crest
    CrestedHelm,  // bronze helmet with a tall crest over the crown
    Hood,
    CowboyHat,
    WitchHat,
    BaseballCap,  // worn backwards
    Goggles,      // with messy hair
    NinjaMask,
    LongHair,     // with a pointed ear
    Bucket,       // a snowman's pail
    Bandages,     // a mummy's wrapping
    Bandana,
    HairTuft,     // a few wild hairs
    FeatherCap,   // a hunter's cap with a feather
};

enum class Outfit { Tunic, Plate, Cuirass, Robe, Dress, Jacket, Ribs, Fur, Rags, Apron, Gi, Leather, Scales, Hide };

enum class Weapon {
    None,
    Sword,
    Greatsword,
    Axe,
    Club,
    Spear,
    Daggers,  // one in each hand
    Bow,
    Staff,
    Revolvers,  // one in each hand
    Rifle,
    Wrench,
    Mace,
    SteelBat,
    Katana,
    Cleaver,
    Scimitar,
    Icicle,
    Snowball,
    Flask,
    Wand,
};

enum class ShieldKind { None, Round, Kite, Aspis, Buckler };

// How the attack clip moves the rig.
enum class Motion { Swing, Thrust, Stab, Shoot, Aim, Cast, Throw, Punch, Bite, Lunge, Spit, Squash, Recoil };

struct Palette {
    engine::Color skin, primary, secondary, metal, accent, boots, eye;
};

struct UnitLook {
    std::string_view unitClass;
    BodyPlan plan = BodyPlan::Humanoid;
    float scale = 1;  // strong enemies are 2
    Palette palette;
    HeadShape head = HeadShape::Human;
    Headgear gear = Headgear::None;
    Outfit outfit = Outfit::Tunic;
    Weapon weapon = Weapon::None;
    ShieldKind shield = ShieldKind::None;
    Motion motion = Motion::Swing;
    float bulk = 1;          // torso width
    float walkPeriod = 0.7f; // seconds per stride pair
    float attackLength = 0.5f;  // seconds; never longer than the kind's time between attacks
    float strikeAt = 0.55f;     // fraction of the attack clip where the blow lands
    bool quiver = false;
    bool cape = false;
    bool glowEyes = false;
    bool zombieArms = false;  // arms held forward while walking
};

// The row of `unit_class`, or a plain default look for a class without one.
const UnitLook& FindUnitLook(std::string_view unit_class);
bool HasUnitLook(std::string_view unit_class);
// Every row, in table order.
std::span<const UnitLook> AllUnitLooks();

// The fourteen kinds the player recruits and sees on cards, in avatar order (Megumi, the
// guild's red-robed sorceress, came last).
inline constexpr std::string_view kPlayerKinds[] = {
    "Warrior", "Archer",      "Thief",       "Knight", "Ninja",  "Paladin",   "Necromancer",
    "Elf Maiden", "Gunslinger", "Dark Knight", "Steel Bat", "Tinker", "Shieldman", "Megumi",
};

}  // namespace game::art
