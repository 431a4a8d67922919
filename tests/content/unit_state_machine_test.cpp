// The unit templates' state machines: the art's machine of each kind, unchanged in parameters,
// states and transitions, with only the template's additions (the swing-trail event of a
// swinging kind's melee attack; the Shieldman's guard keyed by every clip).
#include "content/units/unit_state_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "content/art/unit_look.h"
#include "content/art/unit_rig.h"
#include "engine/anim/animator_controller.h"

namespace content {
namespace {

using engine::AnimatorController;

// Counts the events of that name by adding each comparison as 0 or 1. A null clip counts as zero,
// so callers may pass a state's clip without checking it first.
int Events(const engine::AnimationClip* clip, std::string_view name) {
    int n = 0;
    if (clip)
        for (const auto& e : clip->events()) n += e.message.name() == name;
    return n;
}

// Conditions are compared by position, so the same ones in another order count as different.
// Thresholds and exit times must match exactly, with no tolerance.
bool SameTransition(const AnimatorController::Transition& a, const AnimatorController::Transition& b) {
    if (a.to != b.to || a.exitTime != b.exitTime || a.canTransitionToSelf != b.canTransitionToSelf) return false;
    // The sizes must agree before the loop, which indexes both lists with the same i.
    if (a.conditions.size() != b.conditions.size()) return false;
    for (size_t i = 0; i < a.conditions.size(); ++i)
        if (a.conditions[i].parameter != b.conditions[i].parameter || a.conditions[i].mode != b.conditions[i].mode ||
            a.conditions[i].threshold != b.conditions[i].threshold)
            return false;
    return true;
}

// Walks the art's machine and the template's in parallel, by index. A failed ASSERT ends the whole
// test, leaving later kinds unchecked, while a failed EXPECT lets the walk go on.
TEST(UnitStateMachineTest, EveryKindKeepsTheArtsMachineAndGetsOnlyItsAdditions) {
    for (const game::art::UnitLook& look : game::art::AllUnitLooks()) {
        const std::string kind(look.unitClass);
        SCOPED_TRACE(kind);
        const auto art = game::art::UnitAnimatorController(kind);
        const auto dressed = UnitStateMachine(kind);
        EXPECT_EQ(UnitStateMachine(kind), dressed) << "built once and shared";

        // Fatal on a mismatch, because the loop reads both lists up to the art's count.
        ASSERT_EQ(dressed->parameters().size(), art->parameters().size());
        for (size_t i = 0; i < art->parameters().size(); ++i) {
            EXPECT_EQ(dressed->parameters()[i].name, art->parameters()[i].name);
            EXPECT_EQ(dressed->parameters()[i].type, art->parameters()[i].type);
            EXPECT_EQ(dressed->parameters()[i].defaultValue, art->parameters()[i].defaultValue);
        }
        ASSERT_EQ(dressed->states().size(), art->states().size());
        EXPECT_EQ(dressed->defaultState(), art->defaultState());
        for (size_t s = 0; s < art->states().size(); ++s) {
            const auto& a = art->states()[s];
            const auto& d = dressed->states()[s];
            SCOPED_TRACE(a.name);
            // Transitions are looked up by state index below, so the states must keep their order
            // as well as their names.
            EXPECT_EQ(d.name, a.name);
            EXPECT_EQ(d.speed, a.speed);
            ASSERT_NE(d.clip, nullptr);
            // An added event or track must not stretch the clip.
            EXPECT_EQ(d.clip->length(), a.clip->length());
            EXPECT_EQ(d.clip->loop(), a.clip->loop());
            // The art's own events stay, once each.
            for (const auto& e : a.clip->events()) EXPECT_EQ(Events(d.clip.get(), e.message.name()), Events(a.clip.get(), e.message.name()));
            const auto& from = art->transitionsFrom(static_cast<int>(s));
            const auto& dressedFrom = dressed->transitionsFrom(static_cast<int>(s));
            ASSERT_EQ(dressedFrom.size(), from.size());
            for (size_t t = 0; t < from.size(); ++t) EXPECT_TRUE(SameTransition(dressedFrom[t], from[t])) << t;
        }
        // Any-state transitions are held apart from those of the single states, so the loop above
        // does not cover them.
        ASSERT_EQ(dressed->anyStateTransitions().size(), art->anyStateTransitions().size());
        for (size_t t = 0; t < art->anyStateTransitions().size(); ++t)
            EXPECT_TRUE(SameTransition(dressed->anyStateTransitions()[t], art->anyStateTransitions()[t]));

        // The trail: on the melee attack only, once, before the blow.
        const std::string_view swing = SwingEventOf(kind);
        for (const auto& state : dressed->states()) {
            // Adding both names catches a doubled trail as well as a missing one: Warrior's Attack
            // must give 1 + 0 = 1, its other states 0, and every state of Archer 0. The sum does
            // not tell which of the two fired; the names are pinned per kind in the next test.
            const int trails = Events(state.clip.get(), "PlaySwingXF") + Events(state.clip.get(), "PlayDoubleWingXF");
            EXPECT_EQ(trails, state.name == "Attack" && !swing.empty() ? 1 : 0) << state.name;
        }
    }
}

TEST(UnitStateMachineTest, TrailsFollowTheWeaponAndItsMotion) {
    struct Case {
        const char* kind;
        // Empty when the kind leaves no trail, the same value the test above reads as zero trail
        // events.
        std::string_view event;
    };
    const Case cases[] = {
        {"Warrior", "PlaySwingXF"}, {"Ogre", "PlaySwingXF"}, {"Ninja", "PlaySwingXF"},  // a katana once melee
        {"Thief", "PlayDoubleWingXF"}, {"Archer", ""}, {"Zombie", ""},                   // fists leave none
        {"Spider Melee", ""},          {"Shieldman", ""},                                // a spear thrusts
    };
    for (const Case& c : cases) EXPECT_EQ(SwingEventOf(c.kind), c.event) << c.kind;
}

}  // namespace
}  // namespace content
