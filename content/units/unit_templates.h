#pragma once
// The object templates of the unit kinds: one GameObject tree outside any scene per kind, built
// from its definition with the shape the unit code relies on:
//
//   <unit class>  tag "Ally"/"Enemy"; UnitManager, UnitFightManager, BoxCollider (sensor, see
//                 game/battle/units/collision_categories.h), RigidBody, AudioSource. Enemies are
//                 mirrored (x scale -1) so they face -x; sizes live in the rigs (strong kinds are
//                 drawn twice as big), so the root keeps scale 1.
//     [0] "Visual"   Animator, AttackStarter, WeaponSwing (swinging melee kinds)
//           the art's rig (content/art/unit_rig.h): body parts tagged "BodyPart"; index 1 is the
//           "HealAura" of the "Paladin" (Animator, trigger "activate": it glows from then on) and
//           the "Turret" of a "Tinker"; indices 0 and 1 are the shurikens of a "Ninja";
//           then the template's pieces: "SwingFX"/"SwingFX2" (Animator, trigger "play");
//           "ShieldGuard" (a "Shieldman"'s shape tagged "Shield", shown while the bool "block"
//           holds); "StunStars", the hidden stun indicator
//     "FirePoint", "FirePoint2", ... at the art's muzzles (kinds that shoot)
//
// The state machine of a kind is the art's (content/units/unit_state_machine.h): "Walk" (loop),
// "Attack" driven by the bool "attacking" with the events "StartAttack" at the strike and
// "DisableAttackAnimation" at the end (and the swing-trail event of a swinging kind), "Stunned"
// driven by the bool "stunned"; a "Ninja" adds the bool "range" ("RangeWalk", "RangeAttack" while
// it holds, the melee "Attack" once it clears), a "Shieldman" the bool "block" ("ShieldUp").
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"

namespace game {
class UnitData;
}

namespace content {

// The template of `unit_class`, or null when the shipped definitions have no such kind. The
// library is built once per process from game::UnitDataRegistry::Shipped() (loading it first if
// nobody has yet) and keeps its own copies of the definitions, so a later reload of the registry
// leaves templates and units untouched.
const engine::GameObject* FindUnitTemplate(std::string_view unit_class);

// A template for one definition, on the side its kind fights for (an unknown kind is an enemy).
// The units made from it keep a pointer to `data`, which must outlive them.
std::unique_ptr<engine::GameObject> BuildUnitTemplate(const game::UnitData& data);
std::unique_ptr<engine::GameObject> BuildUnitTemplate(const game::UnitData& data, bool ally);

// Sensor reach of a ranged kind ahead of its feet, in world units: it stops and shoots at anything
// this close; melee kinds stop at touching distance.
inline constexpr float kRangedReach = 2.3f;

}  // namespace content
