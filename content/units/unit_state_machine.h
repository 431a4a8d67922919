#pragma once
// The state machine a unit template runs: the art's machine for its kind (walk, attack, stunned,
// shield, ranged stance) dressed with what only the template has: the swing-trail event of a
// swinging kind's melee attack, and the Shieldman's blocking shape, shown while its shield is up.
// Parameters, states and transitions stay exactly the art's.
#include <memory>
#include <string_view>

namespace engine {
class AnimatorController;
}

namespace content {

// "PlaySwingXF" for kinds that sweep one weapon, "PlayDoubleWingXF" for the two-dagger stab, ""
// for kinds that leave no trail. Decided by the kind's look.
std::string_view SwingEventOf(std::string_view unit_class);

// The Shieldman's blocking shape: a child of the visual root with this name, hidden by every
// clip except the raised-shield one.
inline constexpr std::string_view kShieldGuardName = "ShieldGuard";
inline constexpr std::string_view kShieldUpState = "ShieldUp";

// Built once per kind and shared by its template and every unit made from it.
std::shared_ptr<const engine::AnimatorController> UnitStateMachine(std::string_view unit_class);

// The heal aura's machine: dark until "activate", then it glows for the rest of the unit's life
// (the heal it shows goes on until death).
std::shared_ptr<const engine::AnimatorController> LastingAuraStateMachine();

}  // namespace content
