// The state machines of every kind: parameters, states, the two attack events and clips that
// only drive parts the rig has.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/art/unit_rig.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "tests/content/art/art_fixture.h"

namespace game::art {
namespace {

using testing::ArtTest;

// Gives null both for a state the controller lacks and for a state without a clip. The pointer is
// borrowed from the controller, so the caller must keep the controller alive while using it.
const engine::AnimationClip* ClipOf(const engine::AnimatorController& c, std::string_view state) {
    const int s = c.FindState(state);
    return s < 0 ? nullptr : c.states()[static_cast<size_t>(s)].clip.get();
}

TEST_F(ArtTest, EveryControllerHasTheParametersAndStatesTheUnitCodeSets) {
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        const auto c = UnitAnimatorController(unit_class);
        ASSERT_NE(c, nullptr);
        // The pointers themselves are compared: a second request must return the same controller,
        // not an equal copy.
        EXPECT_EQ(c, UnitAnimatorController(unit_class)) << "one controller per kind, shared";
        for (const char* p : {"attacking", "stunned"}) {
            const int i = c->FindParameter(p);
            // This must stop the test on a missing parameter, because a negative index cast to
            // size_t would read far outside the list.
            ASSERT_GE(i, 0) << p;
            EXPECT_EQ(c->parameters()[static_cast<size_t>(i)].type, engine::AnimatorParameterType::Bool);
        }
        for (const char* s : {"Walk", "Attack", "Stunned"}) EXPECT_GE(c->FindState(s), 0) << s;
        EXPECT_TRUE(ClipOf(*c, "Walk")->loop());
        // An attack has to run out instead of starting over, since its last event sits at the end
        // of the clip.
        EXPECT_FALSE(ClipOf(*c, "Attack")->loop());
    }
    const auto shieldman = UnitAnimatorController("Shieldman");
    EXPECT_GE(shieldman->FindParameter("block"), 0);
    EXPECT_GE(shieldman->FindState("ShieldUp"), 0);
    const auto ninja = UnitAnimatorController("Ninja");
    const int range = ninja->FindParameter("range");
    ASSERT_GE(range, 0);
    // The default value and the default state below must agree: a ninja with "range" set starts in
    // "RangeWalk", not in "Walk".
    EXPECT_EQ(ninja->parameters()[static_cast<size_t>(range)].defaultValue, 1) << "a ninja starts ranged";
    EXPECT_EQ(ninja->states()[static_cast<size_t>(ninja->defaultState())].name, "RangeWalk");
}

TEST_F(ArtTest, AttackClipsStrikeBeforeTheyEndAndFitBetweenTwoAttacks) {
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        const auto c = UnitAnimatorController(unit_class);
        std::vector<const engine::AnimationClip*> attacks = {ClipOf(*c, "Attack")};
        // Only kinds with a "RangeAttack" state get a second clip to check; for the others the
        // lookup gives null and the list keeps just "Attack".
        if (const auto* ranged = ClipOf(*c, "RangeAttack")) attacks.push_back(ranged);
        for (const engine::AnimationClip* clip : attacks) {
            ASSERT_NE(clip, nullptr);
            // The checks below index both events, so a different count must end the test here.
            ASSERT_EQ(clip->events().size(), 2u);
            EXPECT_EQ(clip->events()[0].message.name(), "StartAttack");
            EXPECT_EQ(clip->events()[1].message.name(), "DisableAttackAnimation");
            EXPECT_GT(clip->events()[0].time, 0);
            EXPECT_LT(clip->events()[0].time, clip->events()[1].time);
            // The end event belongs on the last moment of the clip, with only float rounding
            // allowed between them.
            EXPECT_FLOAT_EQ(clip->events()[1].time, clip->length());
            // "attacking" set again while the clip still plays would be cleared by its end event
            // and the blow lost.
            EXPECT_LE(clip->length(), Data(unit_class).attack_speed) << clip->name();
        }
    }
}

TEST_F(ArtTest, ClipsDriveOnlyPartsOfTheRigAndEveryTrackHasKeys) {
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        // Track paths are compared whole with these part names, so a renamed or misspelt part
        // shows up as a track that drives nothing.
        std::set<std::string> parts;
        for (const RigPart& p : GetUnitRig(unit_class).parts) parts.insert(p.name);
        const auto c = UnitAnimatorController(unit_class);
        for (const engine::AnimatorState& state : c->states()) {
            ASSERT_NE(state.clip, nullptr) << state.name;
            for (const engine::AnimationTrack& track : state.clip->tracks()) {
                EXPECT_TRUE(parts.count(track.path())) << state.name << ": " << track.path();
                EXPECT_FALSE(track.keys().empty()) << state.name << ": " << track.path();
                EXPECT_NE(track.property(), engine::AnimatedProperty::Active)
                    << "the unit code shows and hides pieces; clips must not";
            }
        }
    }
}

TEST_F(ArtTest, EveryStateKeysTheSamePartsSoNoPoseIsLeftBehind) {
    // The animator does not blend: a part one state moves and another does not key would keep
    // the first state's pose.
    for (const std::string& unit_class : unitClasses()) {
        SCOPED_TRACE(unit_class);
        const auto c = UnitAnimatorController(unit_class);
        // A track is identified by part and property together: keying a leg's rotation in one
        // state and only its position in another counts as a difference.
        std::set<std::pair<std::string, int>> first;
        // The first state serves as the reference. Once every other state equals it, all states
        // equal one another, so no pairwise comparison is needed.
        for (const auto& t : c->states().front().clip->tracks()) first.insert({t.path(), static_cast<int>(t.property())});
        for (const engine::AnimatorState& state : c->states()) {
            std::set<std::pair<std::string, int>> these;
            for (const auto& t : state.clip->tracks()) these.insert({t.path(), static_cast<int>(t.property())});
            // Equality works both ways: a track missing from this state fails, and so does one
            // that the first state lacks. The order of the tracks does not matter, because sets
            // are compared.
            EXPECT_EQ(these, first) << state.name;
        }
    }
}

}  // namespace
}  // namespace game::art
