// BuildUnitVisual on templates and live objects: the child order the unit code relies on, the
// body-part tags, the animator, and the clips really moving the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/art/unit_rig.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/content/art/art_fixture.h"
#include "tests/engine/core/engine_fixture.h"

namespace game::art {
namespace {

// Records the animation events the visual root receives and, like the unit's AttackStarter,
// clears "attacking" at the end of an attack.
class EventLog : public engine::BehaviourOf<EventLog> {
public:
    std::vector<std::string> events;
    // Names are kept in order of arrival, so a test can check the sequence as well as the count.
    // The log must sit on the same object as the Animator, which is fetched here without a null
    // check.
    bool OnMessage(engine::Message message) override {
        const std::string& name = message.name();
        events.push_back(name);
        if (name == "DisableAttackAnimation") gameObject().GetComponent<engine::Animator>()->SetBool("attacking", false);
        return true;
    }
};

class UnitVisualTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing::Shipped().error, "");
        // The art comes before any visual is built, because the tests expect every part to carry a
        // valid sprite.
        GenerateArt();
    }
    // A unit root with its visual root as first child, as the templates have it.
    engine::GameObject& LiveVisual(std::string_view unit_class) {
        engine::GameObject& root = scene().CreateObject(std::string(unit_class));
        engine::GameObject& visual = root.AddChild("Visual");
        BuildUnitVisual(unit_class, visual);
        return visual;
    }
    static std::string ChildName(const engine::GameObject& o, size_t i) {
        const engine::GameObject* c = o.transform().GetChild(i);
        return c ? c->name() : "(none)";
    }
    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so a
    // float product just below a whole number does not lose one: 0.1 gives 6 frames and 2.5 gives
    // 150.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(UnitVisualTest, PartsBecomeDirectChildrenInRigOrderWithBodyPartTags) {
    for (const std::string& unit_class : testing::Shipped().classes) {
        SCOPED_TRACE(unit_class);
        // The template is a plain local object outside the scene, so this also shows that a visual
        // can be built without one.
        engine::GameObject templ("Template");
        engine::GameObject& visual = templ.AddChild("Visual");
        BuildUnitVisual(unit_class, visual);
        const UnitRig& rig = GetUnitRig(unit_class);
        // The loop below fetches children by rig index and dereferences them, so the counts must
        // match before it starts.
        ASSERT_EQ(visual.transform().childCount(), rig.parts.size());
        for (size_t i = 0; i < rig.parts.size(); ++i) {
            const engine::GameObject& child = *visual.transform().GetChild(i);
            EXPECT_EQ(child.name(), rig.parts[i].name);
            // Compared in both directions: a body part must have the tag, and a piece such as a
            // shadow must not.
            EXPECT_EQ(child.CompareTag("BodyPart"), rig.parts[i].bodyPart) << child.name();
            ASSERT_NE(child.GetComponent<engine::SpriteRenderer>(), nullptr) << child.name();
            EXPECT_TRUE(child.GetComponent<engine::SpriteRenderer>()->sprite.valid()) << child.name();
            // Only x and y are compared with the rig; the depth of a part is left unchecked.
            EXPECT_EQ(child.transform().localPosition.xy(), rig.parts[i].position);
        }
        const auto* animator = visual.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller(), UnitAnimatorController(unit_class));
    }
}

TEST_F(UnitVisualTest, ClassPiecesSitAtTheIndicesTheUnitCodeUses) {
    struct Case {
        const char* unit_class;
        size_t index;
        const char* name;
        bool bodyPart;
    };
    // The index is the child's place under the visual root, which follows the order of the rig's
    // parts. Putting a new part in front of one of these shifts it and fails the case: a part
    // added before "Turret" would move it from 1 to 2.
    const Case cases[] = {
        {"Tinker", 1, "Turret", false},     {"Paladin", 1, "HealAura", false},
        {"Ninja", 0, "Shuriken1", true},    {"Ninja", 1, "Shuriken2", true},
        {"Warrior", 0, "Shadow", false},
    };
    for (const Case& c : cases) {
        engine::GameObject& visual = LiveVisual(c.unit_class);
        const engine::GameObject* piece = visual.transform().GetChild(c.index);
        ASSERT_NE(piece, nullptr) << c.unit_class;
        EXPECT_EQ(piece->name(), c.name) << c.unit_class;
        EXPECT_EQ(piece->CompareTag("BodyPart"), c.bodyPart) << c.unit_class;
    }
}

TEST_F(UnitVisualTest, AnExistingAnimatorOnTheVisualRootGetsTheKindsController) {
    engine::GameObject& visual = scene().CreateObject("Visual");
    auto& animator = visual.AddComponent<engine::Animator>();
    BuildUnitVisual("Archer", visual);
    // The animator added beforehand must still be the one the root returns, so references taken
    // before the build stay good.
    EXPECT_EQ(&animator, visual.GetComponent<engine::Animator>());
    EXPECT_EQ(animator.controller(), UnitAnimatorController("Archer"));
}

TEST_F(UnitVisualTest, AnInstantiatedTemplateWalksWithItsOwnParts) {
    engine::GameObject templ("Template");
    engine::GameObject& visual = templ.AddChild("Visual");
    BuildUnitVisual("Warrior", visual);
    // The copy is made after the parts were built, so the animator in the copy has to find the
    // copied parts and not those of the template.
    engine::GameObject& copy = scene().Instantiate(templ);
    engine::GameObject& copyVisual = *copy.transform().GetChild(0);
    // The two iterators come from separate calls, which works only because GetUnitRig returns a
    // reference to the same stored rig each time. The reference to the leg relies on that too.
    const RigPart& leg = *std::find_if(GetUnitRig("Warrior").parts.begin(), GetUnitRig("Warrior").parts.end(),
                                       [](const RigPart& p) { return p.name == "FrontLeg"; });
    // Six frames are enough for the swing to leave the rest pose.
    Seconds(0.1f);
    const engine::Transform& moved = copyVisual.transform().Find("FrontLeg")->transform();
    EXPECT_NE(moved.localRotation, leg.rotation) << "the walk swings the legs";
    // The walk turns the leg about its hip and never moves the hip away.
    EXPECT_NEAR(moved.localPosition.x, leg.position.x, 1e-4f);
    // The height has a wider tolerance than x, which leaves room for a small rise and fall during
    // the step.
    EXPECT_NEAR(moved.localPosition.y, leg.position.y, 0.02f);
    // The template itself is not animated.
    EXPECT_EQ(visual.transform().Find("FrontLeg")->transform().localRotation, leg.rotation);
}

TEST_F(UnitVisualTest, AnAttackFiresTheStrikeThenTheEndAndWalksOnAgain) {
    for (const char* unit_class : {"Warrior", "Archer", "Gunslinger", "Dark Slime", "Giant Spider", "Turret"}) {
        SCOPED_TRACE(unit_class);
        engine::GameObject& visual = LiveVisual(unit_class);
        // The log goes on the visual root, beside the animator, because that object receives the
        // clip events.
        auto& log = visual.AddComponent<EventLog>();
        auto& animator = *visual.GetComponent<engine::Animator>();
        Frames(2);
        EXPECT_EQ(animator.currentStateName(), "Walk");
        animator.SetBool("attacking", true);
        // Sixty frames must cover the whole attack and the return to walking.
        Seconds(1.0f);
        // Exactly one pair is expected. If "attacking" outlived the end event, a second attack
        // could add more names within the same second.
        EXPECT_EQ(log.events, (std::vector<std::string>{"StartAttack", "DisableAttackAnimation"}));
        EXPECT_EQ(animator.currentStateName(), "Walk");
        EXPECT_FALSE(animator.GetBool("attacking"));
    }
}

TEST_F(UnitVisualTest, StunnedFromAnyStateUntilCleared) {
    engine::GameObject& visual = LiveVisual("Knight");
    auto& animator = *visual.GetComponent<engine::Animator>();
    // No EventLog is attached here, so nothing in this test clears "attacking" before the lines
    // below do. The stun therefore has to win over an attack that is still asked for.
    animator.SetBool("attacking", true);
    Frames(3);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    animator.SetBool("stunned", true);
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Stunned");
    // 120 frames pass with the bool unchanged, so a stun that ended with its clip would be
    // noticed.
    Seconds(2);
    EXPECT_EQ(animator.currentStateName(), "Stunned") << "a stun lasts as long as the bool";
    animator.SetBool("stunned", false);
    // This has to be cleared as well: it has been true since the start and would call for "Attack"
    // again instead of "Walk".
    animator.SetBool("attacking", false);
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

TEST_F(UnitVisualTest, ShieldmanRaisesItsShieldWhileBlocking) {
    engine::GameObject& visual = LiveVisual("Shieldman");
    auto& animator = *visual.GetComponent<engine::Animator>();
    // The resting height is read before the first frame, while the shield is still where the build
    // put it.
    const float rest = visual.transform().Find("Shield")->transform().localPosition.y;
    animator.SetBool("block", true);
    Frames(10);
    EXPECT_EQ(animator.currentStateName(), "ShieldUp");
    // The shield must rise by a visible amount within the ten frames, so a mere change of state is
    // not enough.
    EXPECT_GT(visual.transform().Find("Shield")->transform().localPosition.y, rest + 0.03f);
    animator.SetBool("block", false);
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

TEST_F(UnitVisualTest, NinjaThrowsWhileRangedAndSlashesOnceMelee) {
    engine::GameObject& visual = LiveVisual("Ninja");
    auto& log = visual.AddComponent<EventLog>();
    auto& animator = *visual.GetComponent<engine::Animator>();
    // Checked before any frame has run: the value comes from the controller's default, not from a
    // call by the unit code.
    EXPECT_TRUE(animator.GetBool("range"));
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "RangeWalk");
    animator.SetBool("attacking", true);
    Frames(3);
    EXPECT_EQ(animator.currentStateName(), "RangeAttack");
    // This lets the throw finish. The log clears "attacking" at the end event, so the ninja is no
    // longer attacking when it turns melee.
    Seconds(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"StartAttack", "DisableAttackAnimation"}));

    // Turning melee: the unit code hides the two shurikens and clears "range".
    visual.transform().GetChild(0)->SetActive(false);
    // Children 0 and 1 are the shurikens, the order fixed by the index test above.
    visual.transform().GetChild(1)->SetActive(false);
    animator.SetBool("range", false);
    Frames(3);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // The same bool now has to lead to "Attack" instead of "RangeAttack", because "range" is off.
    animator.SetBool("attacking", true);
    Frames(3);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FALSE(visual.transform().GetChild(0)->activeSelf()) << "clips never show the hidden shurikens again";
}

TEST_F(UnitVisualTest, HealAuraGlowsWhenActivatedAndFadesAway) {
    engine::GameObject& visual = LiveVisual("Paladin");
    engine::GameObject& aura = *visual.transform().GetChild(1);
    auto& sprite = *aura.GetComponent<engine::SpriteRenderer>();
    // The aura has an animator of its own, apart from the one on the visual root, so the trigger
    // must be set on this one.
    auto& animator = *aura.GetComponent<engine::Animator>();
    Frames(5);
    EXPECT_EQ(sprite.color.a, 0) << "invisible until a heal";
    animator.SetTrigger("activate");
    Seconds(0.5f);
    EXPECT_GT(sprite.color.a, 0.5f);
    // Together with the half second above this makes 180 frames, or three seconds after the
    // trigger.
    Seconds(2.5f);
    // The alpha must be exactly zero again, not just close to it, so no faint glow stays behind.
    EXPECT_EQ(sprite.color.a, 0);
}

}  // namespace
}  // namespace game::art
