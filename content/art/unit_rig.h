#pragma once
// The body-part rigs of the unit kinds. Every kind is drawn facing +x (the player's side);
// enemies are mirrored by their template (x scale -1 on the visual root). Positions are in the
// visual root's units (world units at scale 1) with the feet at y = 0, so a kind stands on the
// point its root is placed at.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class AnimatorController;
}  // namespace engine

namespace game::art {

struct RigPart {
    std::string name;
    std::string sprite;      // name in engine::Sprites ("Unit/Warrior/Head")
    engine::Vec2 position;   // the part's joint
    float rotation = 0;      // rest pose, degrees counter-clockwise
    float z = 0;             // local depth; smaller is nearer
    bool bodyPart = true;    // tagged "BodyPart": tinted by effects, copied by the evasion afterimage
    std::string parent;      // "" = the visual root; every current rig keeps its parts direct children
};

struct UnitRig {
    std::vector<RigPart> parts;              // in child order
    float height = 0;                        // feet to the top of the head
    engine::Vec2 stunIndicator;              // above the head
    std::vector<engine::Vec2> firePoints;    // where projectiles leave, in the pose of the strike
};

// The rig of a unit class (cached for the process); a plain grey rig for an unknown class.
const UnitRig& GetUnitRig(std::string_view unit_class);

// Creates the rig's parts as children of `visualRoot`, which should have no children yet. Each
// part gets a SpriteRenderer and body parts the tag "BodyPart". Works on templates and on live
// objects. Generates the art first if needed.
//
// The parts the unit code uses are found by name when the unit's template is built:
//   "Ninja":   "Shuriken1" and "Shuriken2" (the shurikens in hand, hidden when it turns melee).
//   "Tinker":  "Turret" (the turret carried on its back).
//   "Paladin": "HealAura" (an Animator with the trigger "activate" makes it glow; invisible
//              otherwise).
// Child order: a ninja's shurikens, "Shadow", a tinker's turret or a paladin's aura, then the
// body parts far to near.
// The visual root also gets an Animator with UnitAnimatorController(unit_class) (or, if it has
// one already, that controller), whose clips move the parts by their names.
void BuildUnitVisual(std::string_view unit_class, engine::GameObject& visualRoot);

// The state machine of a unit class, built once and shared:
//   parameters: bool "attacking", bool "stunned"; "Shieldman" also bool "block" (the shield stance
//   its tap toggles); "Ninja" also bool "range" (default true; false once it turns melee).
//   states: "Walk" (loop, default), "Attack" (fires "StartAttack" at the blow and
//   "DisableAttackAnimation" at its end; entered while "attacking", left when it clears or at the
//   clip's end), "Stunned" (from any state while "stunned"), "ShieldUp" (Shieldman, while
//   "block"), "RangeWalk" and "RangeAttack" (Ninja while "range": shurikens ready, then thrown).
std::shared_ptr<const engine::AnimatorController> UnitAnimatorController(std::string_view unit_class);

// The heal aura's state machine: trigger "activate" plays a two-second glow from any state.
std::shared_ptr<const engine::AnimatorController> HealAuraController();

// Names used by the sprites of unknown classes.
inline constexpr std::string_view kDefaultRigName = "Default";

}  // namespace game::art
