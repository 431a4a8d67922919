// Bodies that stand still are put to sleep by the physics world (a step then skips them and every
// contact between two of them). Each case is a change that must wake a body before a contact it
// gains or loses can be missed: walking, knock-back, a shape enabled, refiltered or moved on its
// body. And the trigger delivery that only calls the behaviours that listen.
#include <gmock/gmock.h>

#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;
using testing::TriggerProbe;

class RestingBodiesTest : public PhysicsTest {
protected:
    // Long enough for every body that stood still to be asleep.
    void Rest() {
        Frames(30);
        log.clear();
    }
};

TEST_F(RestingBodiesTest, ARestingPairKeepsItsStaysAndAWalkerWakesIt) {
    Unit("A", {0, 0});
    GameObject& b = Unit("B", {0.5f, 0});
    Frames(1);
    Rest();
    Frames(2);
    EXPECT_THAT(log, ElementsAre("A Stay B", "B Stay A", "A Stay B", "B Stay A"));
    log.clear();
    MoveTo(b, {5, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Exit B", "B Exit A"));
    log.clear();
    Rest();
    // Walked back into the sleeping one.
    MoveTo(b, {0.5f, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
}

TEST_F(RestingBodiesTest, KnockbackMovesARestingBodyOutOfItsContacts) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.9f, 0});
    Frames(1);
    Rest();
    a.GetComponent<RigidBody>()->AddImpulse({-5, 0});
    Frames(60);
    // An impulse of 5 carries a unit about half a world unit: out of B's reach.
    EXPECT_NEAR(a.transform().position().x, -0.5f, 0.05f);
    EXPECT_THAT(log, ::testing::Contains("A Exit B"));
}

TEST_F(RestingBodiesTest, AShapeEnabledOnARestingBodyMeetsARestingPartner) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    auto* box = a.GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Frames(1);
    Rest();
    box->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
}

TEST_F(RestingBodiesTest, ANewFilterOnARestingPairBeginsAndEndsIt) {
    GameObject& a = Unit("A", {0, 0});
    Unit("B", {0.5f, 0});
    auto* box = a.GetComponent<BoxCollider>();
    box->maskBits = 0;
    Frames(1);
    Rest();
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    // The pair the filter now allows is found and tested in the very next step.
    box->maskBits = 0xFFFF;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
    Rest();
    box->maskBits = 0;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Exit B", "B Exit A"));
}

TEST_F(RestingBodiesTest, AShapeOnAChildMovedAgainstItsRestingBodyMeetsAResting) {
    GameObject& a = scene().CreateObject("A");
    a.AddComponent<RigidBody>();
    GameObject& arm = scene().CreateObject("Arm", &a);
    arm.AddComponent<BoxCollider>();
    arm.AddComponent<TriggerProbe>().log = &log;
    Unit("B", {2, 0});
    Frames(1);
    Rest();
    arm.transform().localPosition = {1.6f, 0, 0};  // the body stays put; the shape reaches B
    Frames(1);
    EXPECT_THAT(log, ElementsAre("Arm Enter B", "B Enter Arm", "Arm Stay B", "B Stay Arm"));
}

// Quiet behaviours in front of the listener: the delivery must find it wherever it sits.
class Quiet : public BehaviourOf<Quiet> {};

TEST_F(RestingBodiesTest, AListenerIsHeardWhereverItSitsAndWhenItComesLate) {
    GameObject& a = scene().CreateObject("A");
    a.AddComponent<RigidBody>();
    a.AddComponent<BoxCollider>();
    for (int i = 0; i < 40; ++i) a.AddComponent<Quiet>();
    a.AddComponent<TriggerProbe>().log = &log;  // past the first 32
    Unit("B", {0.5f, 0});
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Enter B", "B Enter A", "A Stay B", "B Stay A"));
    log.clear();
    // A second listener joins a contact already under way: it hears the stays from now on.
    scene().Find("B")->AddComponent<TriggerProbe>().log = &log;
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A Stay B", "B Stay A", "B Stay A"));
}

}  // namespace
}  // namespace engine
