// The state machine: which transitions are taken, what they consume, and what they must not do.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Builds small controllers from clips that carry no tracks or events, then steps them frame by
// frame to see which state the animator ends up in. A test declares parameters, states and
// transitions on a controller, hands it to the fixture for an animator, sets parameters on that
// animator and lets frames evaluate the transitions. Play is the exception, switching without
// waiting for a frame. Without an explicit default, an animator starts in the first state added.
// Results are read back as the state's name, its normalized time and the parameters left over.
std::shared_ptr<const AnimationClip> Clip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// Log echo is switched through a static call, so the setting outlives the fixture. The destructor
// therefore turns it on again for whatever test runs next, and does not look up what it was
// before.
class StateMachineTest : public EngineTest {
protected:
    StateMachineTest() { Log::SetEcho(false); }
    ~StateMachineTest() override { Log::SetEcho(true); }

    // SetController already enters the default state, so the returned animator reports a state
    // name before any frame has run. Set parameters on the result, since values belong to the
    // animator and the controller is const here.
    Animator& Make(std::shared_ptr<const AnimatorController> c) {
        Animator& a = scene().CreateObject("Rig").AddComponent<Animator>();
        a.SetController(std::move(c));
        return a;
    }
};

TEST_F(StateMachineTest, TriggerIsConsumedByTheTransitionThatUsesItAndAnUnusedOneWaits) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("attack");
    c->AddTrigger("activate");
    c->AddState("Idle", Clip("idle", 1, true));
    c->AddState("Attack", Clip("attack", 0.5f, false));
    c->AddState("Glow", Clip("glow", 1, true));
    c->AddTransition("Idle", {"Attack", {AnimatorCondition::Trigger("attack")}});
    // With no conditions, the exit time alone holds this back. One frame into a half-second clip
    // is far short of 1.0, so the Glow transition wins below although it was added later.
    c->AddTransition("Attack", {"Idle", {}, 1.0f});
    c->AddTransition("Attack", {"Glow", {AnimatorCondition::Trigger("activate")}});
    Animator& a = Make(c);

    Frames(3);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetTrigger("activate");  // nothing leaves Idle on it: it stays set
    a.SetTrigger("attack");
    // Both triggers are set, so Attack could leave for Glow straight away. The next check relies
    // on a frame taking one transition at most.
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_FALSE(a.IsTriggerSet("attack"));
    Frames(1);
    // In Attack the waiting trigger is finally used.
    EXPECT_EQ(a.currentStateName(), "Glow");
    EXPECT_FALSE(a.IsTriggerSet("activate"));

    a.Play("Idle");
    a.SetTrigger("attack");
    // The reset comes before any frame has looked at the trigger, so Idle has nothing to leave on.
    a.ResetTrigger("attack");
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(StateMachineTest, ExitTimeHoldsATransitionUntilTheClipHasPlayed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Attack", Clip("attack", 0.5f, false));
    c->AddState("Idle", Clip("idle", 1, true));
    c->AddTransition("Attack", {"Idle", {}, 1.0f});
    Animator& a = Make(c);
    Frames(30);  // the 30th step reaches the end; the switch comes at the next frame
    EXPECT_EQ(a.currentStateName(), "Attack");
    // Thirty steps of 1/60 s make 0.5 s; divided by the clip's 0.5 s length that gives 1.0, the
    // exit time. Transitions are tested before the clock moves, so the frame that reaches the end
    // does not switch yet.
    EXPECT_GE(a.normalizedTime(), 1.0f);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(StateMachineTest, BoolConditionsSwitchBothWays) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("stunned");
    c->AddState("Idle", Clip("idle", 1, true));
    c->AddState("Stunned", Clip("stunned", 1, true));
    c->AddTransition("Idle", {"Stunned", {AnimatorCondition::Bool("stunned", true)}});
    // The way back needs the opposite value, so while the bool stays true the five extra frames
    // cannot bounce between the states.
    c->AddTransition("Stunned", {"Idle", {AnimatorCondition::Bool("stunned", false)}});
    Animator& a = Make(c);
    a.SetBool("stunned", true);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Stunned");
    EXPECT_TRUE(a.GetBool("stunned"));  // bools are not consumed
    Frames(5);
    EXPECT_EQ(a.currentStateName(), "Stunned");
    a.SetBool("stunned", false);
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// One comparison, value against threshold, and whether a single frame then leaves A for B. The
// value is a float for both parameter types and is cast for Int, so Int rows need whole numbers.
struct NumberCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool switches;
};

class NumberConditionTest : public StateMachineTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberConditionTest, SwitchesExactlyWhenTheComparisonHolds) {
    const NumberCase& k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    // The declared type must match the setter used below, because a setter of another type is
    // ignored and the parameter would keep its 0.
    if (k.type == AnimatorParameterType::Int)
        c->AddInt("n", 0);
    else
        c->AddFloat("n", 0);
    c->AddState("A", Clip("a", 1, true));
    c->AddState("B", Clip("b", 1, true));
    c->AddTransition("A", {"B", {{"n", k.mode, k.threshold}}});
    Animator& a = Make(c);
    if (k.type == AnimatorParameterType::Int) {
        a.SetInteger("n", static_cast<int>(k.value));
        EXPECT_EQ(a.GetInteger("n"), static_cast<int>(k.value));
    } else {
        a.SetFloat("n", k.value);
        EXPECT_EQ(a.GetFloat("n"), k.value);
    }
    Frames(1);
    EXPECT_EQ(a.currentStateName(), k.switches ? "B" : "A");
}

// Greater and Less are tried at equality as well, where neither may switch. The name of each row
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, NumberConditionTest,
    ::testing::Values(NumberCase{"IntEqualsHit", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 2, true},
                      NumberCase{"IntEqualsMiss", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 3, false},
                      NumberCase{"IntNotEqualHit", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2, 3, true},
                      NumberCase{"IntNotEqualMiss", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2, 2, false},
                      NumberCase{"IntGreaterIsStrict", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 2, false},
                      NumberCase{"IntGreaterHit", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 3, true},
                      NumberCase{"IntLessIsStrict", AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, 2, false},
                      NumberCase{"IntLessNegative", AnimatorParameterType::Int, AnimatorConditionMode::Less, 0, -1, true},
                      NumberCase{"FloatGreaterHit", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.75f, true},
                      NumberCase{"FloatGreaterMiss", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.25f, false},
                      NumberCase{"FloatLessHit", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.25f, true},
                      NumberCase{"FloatLessMiss", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.5f, false}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST_F(StateMachineTest, AnyStateTransitionDoesNotRestartItsDestinationEveryFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("dead");
    c->AddState("Walk", Clip("walk", 1, true));
    c->AddState("Dead", Clip("dead", 1, false));
    // The bool stays true, so this condition also holds while Dead is current. Only the default
    // ban on a transition to the same state keeps the clip running.
    c->AddAnyStateTransition({"Dead", {AnimatorCondition::Bool("dead", true)}});
    Animator& a = Make(c);
    a.SetBool("dead", true);
    Frames(1);
    ASSERT_EQ(a.currentStateName(), "Dead");
    Frames(30);
    // After 31 frames the clip stands near 31/60, about 0.52; a restart in each frame would leave
    // it near 1/60.
    EXPECT_GT(a.normalizedTime(), 0.4f);  // restarted every frame it would stay near 0
}

TEST_F(StateMachineTest, AnyStateTransitionAllowedToSelfRestartsOnEachTrigger) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("shake 1");
    c->AddState("Rest", nullptr);
    c->AddState("Shake", Clip("shake", 1, false));
    AnimatorTransition toShake{"Shake", {AnimatorCondition::Trigger("shake 1")}};
    // Self-transition is harmless with a trigger, since taking it consumes the trigger. The first
    // of the 30 frames enters Shake and the other 29 play on, to about 0.5.
    toShake.canTransitionToSelf = true;
    c->AddAnyStateTransition(toShake);
    Animator& a = Make(c);
    a.SetTrigger("shake 1");
    Frames(30);
    ASSERT_EQ(a.currentStateName(), "Shake");
    EXPECT_GT(a.normalizedTime(), 0.4f);
    a.SetTrigger("shake 1");
    Frames(1);
    // The second trigger rewinds the clip and the same frame advances it, to about 1/60.
    EXPECT_LT(a.normalizedTime(), 0.1f);
}

TEST_F(StateMachineTest, UnknownOrMistypedParametersAndStatesAreIgnored) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("attack");
    c->AddInt("level", 3);
    c->AddState("Idle", Clip("idle", 1, true));
    c->AddState("Attack", Clip("attack", 1, true));
    c->AddTransition("Idle", {"Attack", {AnimatorCondition::Trigger("attack")}});
    // Left out with a log line each: an unknown destination, parameter and a misfit condition.
    c->AddTransition("Idle", {"Nowhere", {}});
    c->AddTransition("Idle", {"Attack", {AnimatorCondition::Bool("missing", true)}});
    // The parameter exists but is an int. Had either bad condition been dropped and its transition
    // kept, Idle would leave for Attack on the first frame.
    c->AddTransition("Idle", {"Attack", {AnimatorCondition::Bool("level", true)}});
    Animator& a = Make(c);

    // If this did set the trigger, the one valid transition would fire within the two frames
    // below.
    a.SetBool("attack", true);  // a trigger, not a bool
    a.SetFloat("level", 9);     // an int, not a float
    a.SetTrigger("nothing");
    a.SetInteger("nothing", 1);
    EXPECT_FALSE(a.GetBool("nothing"));
    EXPECT_EQ(a.GetInteger("level"), 3);
    EXPECT_FALSE(a.Play("Nowhere"));
    Frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // An animator without a controller accepts the same calls and a frame, and reports an empty
    // state name.
    Animator& bare = scene().CreateObject("Bare").AddComponent<Animator>();
    bare.SetTrigger("attack");
    EXPECT_FALSE(bare.Play("Idle"));
    Frames(1);
    EXPECT_EQ(bare.currentStateName(), "");
}

TEST_F(StateMachineTest, PlaySwitchesAtOnceAndRewindsTheCurrentState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Clip("idle", 1, true));
    c->AddState("Victory", Clip("victory", 1, false));
    // Overrides the rule that the first state added is the default; Idle would otherwise be
    // current.
    c->SetDefaultState("Victory");
    Animator& a = Make(c);
    EXPECT_EQ(a.currentStateName(), "Victory");
    // Half a second of play moves the clip off zero, so the zero read after Play shows a real
    // rewind of the state already current.
    Frames(30);
    EXPECT_TRUE(a.Play("Victory"));
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_TRUE(a.Play("Idle"));
    EXPECT_EQ(a.currentStateName(), "Idle");
}

}  // namespace
}  // namespace engine
