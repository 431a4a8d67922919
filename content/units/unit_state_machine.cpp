/*
 * Makes a unit kind's animator controller by copying the art's one piece by piece and swapping in
 * altered clips where the kind needs them. Build drives the copy: Dress supplies each state's
 * clip, and the Unresolve pair turns the art's stored indices back into the names the new
 * controller is built from. UnitStateMachine keeps each result by unit class, so Build runs once
 * per kind. The heal aura's controller is made separately, from nothing but code, and shared by
 * all its users.
 */
#include "content/units/unit_state_machine.h"

#include <map>
#include <string>
#include <vector>

#include "content/art/unit_look.h"
#include "content/art/unit_rig.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorTransition;

// Gives the time of the first event with that name, or -1 when there is none, since 0 is a valid
// time.
float EventTime(const AnimationClip& clip, std::string_view name) {
    for (const auto& e : clip.events())
        if (e.message.name() == name) return e.time;
    return -1;
}

// The trail shows on the downswing, a little before the blow lands.
constexpr float kTrailBeforeStrike = 0.8f;

// Returns the art's own clip when there is nothing to add, and a changed copy otherwise. The art's
// clip is shared and const, so it must not be edited in place. A state without a clip stays
// without one.
std::shared_ptr<const AnimationClip> Dress(const engine::AnimatorState& state, std::string_view swingEvent,
                                           bool shieldman) {
    if (!state.clip) return state.clip;
    const bool swings = state.name == "Attack" && !swingEvent.empty();
    if (!swings && !shieldman) return state.clip;
    auto clip = std::make_shared<AnimationClip>(*state.clip);
    if (swings) {
        const float strike = EventTime(*clip, "StartAttack");
        // A blow at 0.5 s puts the trail event at 0.4 s. A clip with no "StartAttack", or with one
        // at time 0, gets no trail.
        if (strike > 0) clip->AddEvent(strike * kTrailBeforeStrike, std::string(swingEvent));
    }
    if (shieldman) {
        // Every clip keys the guard: the animator does not restore what an earlier clip set.
        const float shown = state.name == kShieldUpState ? 1.0f : 0.0f;
        // Equal keys at both ends hold the value through the whole clip, so the guard cannot
        // change partway.
        clip->AddTrack(std::string(kShieldGuardName), AnimatedProperty::Active).Key(0, shown).Key(clip->length(), shown);
    }
    return clip;
}

// A resolved condition stores its parameter as an index into the controller's list, while a new
// transition is described by name.
AnimatorCondition Unresolve(const AnimatorController& c, const AnimatorController::Condition& k) {
    return {c.parameters()[static_cast<size_t>(k.parameter)].name, k.mode, k.threshold};
}

// Exit time and the self-transition flag carry over unchanged, so the copy fires under the same
// conditions as the art's.
AnimatorTransition Unresolve(const AnimatorController& c, const AnimatorController::Transition& t) {
    std::vector<AnimatorCondition> conditions;
    for (const auto& k : t.conditions) conditions.push_back(Unresolve(c, k));
    return AnimatorTransition(c.states()[static_cast<size_t>(t.to)].name, std::move(conditions), t.exitTime,
                              t.canTransitionToSelf);
}

std::shared_ptr<const AnimatorController> Build(std::string_view unit_class) {
    const std::shared_ptr<const AnimatorController> art = game::art::UnitAnimatorController(unit_class);
    const std::string_view swingEvent = SwingEventOf(unit_class);
    const bool shieldman = unit_class == "Shieldman";
    auto c = std::make_shared<AnimatorController>();
    // Parameters and states are added before the transitions, which refer to both by name.
    // Defaults are stored as plain numbers, so a Bool counts as true for anything but 0.
    for (const auto& p : art->parameters()) {
        switch (p.type) {
            case engine::AnimatorParameterType::Trigger: c->AddTrigger(p.name); break;
            case engine::AnimatorParameterType::Bool: c->AddBool(p.name, p.defaultValue != 0); break;
            case engine::AnimatorParameterType::Int: c->AddInt(p.name, static_cast<int>(p.defaultValue)); break;
            case engine::AnimatorParameterType::Float: c->AddFloat(p.name, p.defaultValue); break;
        }
    }
    for (const auto& s : art->states()) c->AddState(s.name, Dress(s, swingEvent, shieldman), s.speed);
    // A negative index means the art set no default state, and it must not be used to look one up.
    if (art->defaultState() >= 0) c->SetDefaultState(art->states()[static_cast<size_t>(art->defaultState())].name);
    for (size_t i = 0; i < art->states().size(); ++i)
        for (const auto& t : art->transitionsFrom(static_cast<int>(i)))
            c->AddTransition(art->states()[i].name, Unresolve(*art, t));
    // These have no source state, so the loop over states above does not meet them.
    for (const auto& t : art->anyStateTransitions()) c->AddAnyStateTransition(Unresolve(*art, t));
    return c;
}

}  // namespace

std::string_view SwingEventOf(std::string_view unit_class) {
    using game::art::Motion;
    using game::art::Weapon;
    const game::art::UnitLook& look = game::art::FindUnitLook(unit_class);
    // Both motion and weapon count: a stab with any weapon but daggers, or a swing with empty
    // hands, leaves no trail.
    if (look.motion == Motion::Stab && look.weapon == Weapon::Daggers) return "PlayDoubleWingXF";
    if (look.motion == Motion::Swing && look.weapon != Weapon::None) return "PlaySwingXF";
    return "";
}

std::shared_ptr<const AnimatorController> UnitStateMachine(std::string_view unit_class) {
    // std::less<> lets find take the string_view directly; a std::string is made only when a new
    // kind is stored.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> built;
    if (auto it = built.find(unit_class); it != built.end()) return it->second;
    return built.emplace(std::string(unit_class), Build(unit_class)).first->second;
}

std::shared_ptr<const AnimatorController> LastingAuraStateMachine() {
    static const auto controller = [] {
        constexpr float L = 1.2f;
        auto glow = std::make_shared<AnimationClip>("Glow", L, true);
        // Alpha climbs from 0.35 to 0.8 at 0.6 s and returns by 1.2 s. First and last keys match
        // here and in the scale tracks, so the loop repeats without a jump.
        glow->AddTrack("", AnimatedProperty::ColorA).Key(0, 0.35f).Key(L / 2, 0.8f).Key(L, 0.35f);
        glow->AddTrack("", AnimatedProperty::ScaleX).Key(0, 0.95f).Key(L / 2, 1.06f).Key(L, 0.95f);
        glow->AddTrack("", AnimatedProperty::ScaleY).Key(0, 0.95f).Key(L / 2, 1.06f).Key(L, 0.95f);
        auto dark = std::make_shared<AnimationClip>("Dark", 1.0f, true);
        // A single key at 0 keeps the aura fully transparent while the machine waits in "Off".
        dark->AddTrack("", AnimatedProperty::ColorA).Key(0, 0);
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("activate");
        c->AddState("Off", dark);
        c->AddState("On", glow);
        // The only transition: nothing leads out of "On", so one "activate" lights the aura for
        // good.
        c->AddTransition("Off", {"On", {AnimatorCondition::Trigger("activate")}});
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

}  // namespace content
