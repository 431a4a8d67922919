// Parameter ids: found once by name and kind, they set what the names set, in the template and
// in every copy of it; a name that is missing or of another kind gives an id that does nothing,
// and asking for it as required says which one.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/debug_check.h"
#include "engine/core/log.h"
#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;
using Kind = AnimatorParameterType;

// The tests look up ids on an Animator, write through them and read back by name or by id, so both
// routes must reach the same stored value. A new controller is built on each call, so two
// animators made from separate calls have distinct state machines even though their parameters
// match, which the last test relies on. The int and float start at 1, which tells an untouched
// parameter apart from the 0 that an unusable id reads.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("activate");
    c->AddBool("attacking");
    c->AddInt("value", 1);
    c->AddFloat("speed", 1);
    c->AddState("Idle", nullptr);
    return c;
}

class AnimatorParameterIdTest : public EngineTest {
protected:
    // The echo switch is static and would outlast the test, so the destructor turns it back on.
    // Lines are still recorded while it is off, and the tests read them from Log::lines().
    AnimatorParameterIdTest() { Log::SetEcho(false); }
    ~AnimatorParameterIdTest() override { Log::SetEcho(true); }
};

TEST_F(AnimatorParameterIdTest, AnIdSetsWhatItsNameSetsInTheTemplateAndEveryCopy) {
    GameObject prefab("Unit");
    Animator& original = prefab.AddComponent<Animator>(Controller());
    const AnimatorParameterId activate = original.ParameterId("activate", Kind::Trigger);
    const AnimatorParameterId attacking = original.ParameterId("attacking", Kind::Bool);
    const AnimatorParameterId value = original.ParameterId("value", Kind::Int);
    const AnimatorParameterId speed = original.ParameterId("speed", Kind::Float);
    for (const AnimatorParameterId& id : {activate, attacking, value, speed}) EXPECT_TRUE(id.valid());

    // Set before the copy is made and different from the controller's default of 1, so reading 3
    // from the copy shows that the value came from the template and not from the controller.
    original.SetInteger(value, 3);
    Animator& copy = *Instantiate(prefab).GetComponent<Animator>();
    EXPECT_EQ(copy.GetInteger("value"), 3) << "the copy keeps the template's value";
    copy.SetTrigger(activate);
    copy.SetBool(attacking, true);
    copy.SetInteger(value, 2);
    copy.SetFloat(speed, 0.25f);
    EXPECT_TRUE(copy.IsTriggerSet("activate"));
    EXPECT_TRUE(copy.GetBool("attacking"));
    EXPECT_EQ(copy.GetInteger("value"), 2);
    EXPECT_FLOAT_EQ(copy.GetFloat("speed"), 0.25f);
    // The 0.25 written above must survive, so the refused write neither stores the NaN nor resets
    // the parameter to its default.
    copy.SetFloat(speed, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(copy.GetFloat(speed), 0.25f) << "a NaN is refused by id as by name";
    copy.ResetTrigger(activate);
    EXPECT_FALSE(copy.IsTriggerSet(activate));
    EXPECT_EQ(original.GetInteger(value), 3) << "setting a copy leaves the template alone";
}

TEST_F(AnimatorParameterIdTest, AMissingOrMistypedParameterNamesNothingAndARequiredOneIsLogged) {
    Animator& a = scene().CreateObject("Rig").AddComponent<Animator>(Controller());
    struct Case {
        const char* name;
        Kind kind;
        const char* logged;
    };
    // One misspelled name, then two names that exist under another kind: a bool asked for as a
    // trigger and an int asked for as a float.
    const Case cases[] = {
        {"atacking", Kind::Bool, "animator on \"Rig\": its state machine has no bool \"atacking\""},
        {"attacking", Kind::Trigger, "animator on \"Rig\": its state machine has no trigger \"attacking\""},
        {"value", Kind::Float, "animator on \"Rig\": its state machine has no float \"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(a.ParameterId(c.name, c.kind).valid());
        // Cleared after the plain lookup, so the single line expected below can come only from
        // RequireParameter.
        Log::Clear();
        const AnimatorParameterId id = a.RequireParameter(c.name, c.kind);
        EXPECT_FALSE(id.valid());
        // An assertion that ends the test, because the next line indexes the first entry.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0], c.logged);
        // Every setter gets the unusable id with a value unlike the defaults, so a write that
        // slipped through to \"attacking\" or \"value\" would show.
        a.SetTrigger(id);
        a.SetBool(id, true);
        a.SetInteger(id, 5);
        a.SetFloat(id, 5);
        EXPECT_FALSE(a.GetBool("attacking"));
        EXPECT_EQ(a.GetInteger("value"), 1);
        EXPECT_EQ(a.GetInteger(id), 0);
    }
    // The last case left its line in the log, which would fail the check for an empty one.
    Log::Clear();
    EXPECT_TRUE(a.RequireParameter("value", Kind::Int).valid());
    EXPECT_TRUE(Log::lines().empty()) << "a parameter that is there is not logged";
    Animator& bare = scene().CreateObject("Bare").AddComponent<Animator>();
    EXPECT_FALSE(bare.ParameterId("value", Kind::Int).valid()) << "no controller, no parameters";
}

TEST_F(AnimatorParameterIdTest, AParameterTheControllerGainsLaterIsSetByItsId) {
    auto c = Controller();
    Animator& a = scene().CreateObject("Rig").AddComponent<Animator>(c);
    // Added after the animator was constructed, so its parameter storage has to cover one that did
    // not exist at that time.
    c->AddBool("stunned");
    const AnimatorParameterId stunned = a.ParameterId("stunned", Kind::Bool);
    a.SetBool(stunned, true);
    EXPECT_TRUE(a.GetBool("stunned"));
    EXPECT_TRUE(a.GetBool(stunned));
}

TEST_F(AnimatorParameterIdTest, AnIdOfAnotherStateMachineStopsADebugBuildAndIsIgnoredOtherwise) {
    Animator& a = scene().CreateObject("A").AddComponent<Animator>(Controller());
    Animator& b = scene().CreateObject("B").AddComponent<Animator>(Controller());
    // Name, kind and position are the same in both controllers, so only the identity of the state
    // machine tells this id from one of a's own.
    const AnimatorParameterId theirs = b.ParameterId("value", Kind::Int);
    if (kDebugChecks) {
        // The threadsafe style runs the test binary again for the child process instead of only
        // forking, which matters if other threads are running.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(a.SetInteger(theirs, 4), "an animator parameter id of another state machine");
    } else {
        a.SetInteger(theirs, 4);
        EXPECT_EQ(a.GetInteger("value"), 1);
    }
}

}  // namespace
}  // namespace engine
