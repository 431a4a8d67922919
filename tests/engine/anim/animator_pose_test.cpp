// What a clip does to the rig below its animator, which clock drives it, and what a copy keeps.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Stands in for the render module's sprite.
class TintedSprite : public BehaviourOf<TintedSprite, ColorAnimatable> {
public:
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
};

constexpr double kExact = 1.0 / 16;  // steps that land exactly on key times

class AnimatorPoseTest : public EngineTest {
protected:
    // Unit/Body/Arm/Sword, the animator on Body (as a unit's visual root carries it).
    AnimatorPoseTest()
        : unit(scene().CreateObject("Unit")),
          body(scene().CreateObject("Body", &unit)),
          arm(scene().CreateObject("Arm", &body)),
          sword(scene().CreateObject("Sword", &arm)) {}

    Animator& Animate(std::shared_ptr<const AnimationClip> clip) {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Main", std::move(clip));
        return body.AddComponent<Animator>(c);
    }

    GameObject& unit;
    GameObject& body;
    GameObject& arm;
    GameObject& sword;
};

TEST_F(AnimatorPoseTest, TracksInterpolateOnTheirTargetsAndWrapWithTheLoop) {
    auto clip = std::make_shared<AnimationClip>("swing", 1.0f, true);
    clip->AddTrack("Arm/Sword", AnimatedProperty::Rotation).Key(0, 0).Key(0.5f, 90).Key(1, 0);
    clip->AddTrack("", AnimatedProperty::PositionY).Key(0, 0).Key(1, 2);
    clip->AddTrack("Arm", AnimatedProperty::ScaleX).Key(0.25f, 1).Key(0.75f, 3);
    clip->AddTrack("Missing/Part", AnimatedProperty::PositionX).Key(0, 5);  // no such child: skipped
    body.transform().localPosition.z = 0.3f;
    Animate(clip);

    eng.Advance(4, kExact);  // t = 0.25
    EXPECT_FLOAT_EQ(sword.transform().localRotation, 45);
    EXPECT_FLOAT_EQ(body.transform().localPosition.y, 0.5f);
    EXPECT_FLOAT_EQ(body.transform().localPosition.z, 0.3f);  // depth is not animated
    EXPECT_FLOAT_EQ(arm.transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(arm.transform().localScale.y, 1);
    eng.Advance(6, kExact);  // t = 0.625
    EXPECT_FLOAT_EQ(sword.transform().localRotation, 67.5f);
    EXPECT_FLOAT_EQ(arm.transform().localScale.x, 2.5f);
    eng.Advance(8, kExact);  // t = 1.125, the second pass
    EXPECT_FLOAT_EQ(sword.transform().localRotation, 22.5f);
    EXPECT_FLOAT_EQ(body.transform().localPosition.y, 0.25f);
}

TEST_F(AnimatorPoseTest, ActiveTrackStepsAndColourTracksTouchOnlyTheirChannels) {
    TintedSprite& sprite = sword.AddComponent<TintedSprite>();
    auto clip = std::make_shared<AnimationClip>("fade", 1.0f, false);
    clip->AddTrack("Arm/Sword", AnimatedProperty::ColorA).Key(0, 1).Key(1, 0);
    clip->AddTrack("Arm", AnimatedProperty::Active).Key(0, 1).Key(0.5f, 0);
    Animate(clip);

    eng.Advance(4, kExact);  // t = 0.25: still shown, even though a linear value would be 0.5
    EXPECT_TRUE(arm.activeSelf());
    EXPECT_FLOAT_EQ(sprite.color.a, 0.75f);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite.color.b, 0.6f);
    eng.Advance(4, kExact);  // t = 0.5
    EXPECT_FALSE(arm.activeSelf());
    // The sword is below the hidden arm; its colour still follows the clip.
    eng.Advance(16, kExact);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.0f);
}

TEST_F(AnimatorPoseTest, FullColourTrackSetsEveryChannel) {
    TintedSprite& sprite = body.AddComponent<TintedSprite>();
    auto clip = std::make_shared<AnimationClip>("flash", 1.0f, false);
    clip->AddColorTrack("", {{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{1, 0, 0, 0.5f}}});
    Animate(clip);
    eng.Advance(8, kExact);
    EXPECT_EQ(sprite.color, (Color{1, 0.5f, 0.5f, 0.75f}));
}

TEST_F(AnimatorPoseTest, UnscaledAnimatorRunsWhileTheGameIsPausedAndAScaledOneFreezes) {
    auto clip = std::make_shared<AnimationClip>("pulse", 2.0f, false);
    clip->AddTrack("", AnimatedProperty::ScaleX).Key(0, 1).Key(2, 3);
    Animator& scaled = Animate(clip);
    GameObject& banner = scene().CreateObject("Banner");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Main", clip);
    Animator& ui = banner.AddComponent<Animator>(c);
    ui.updateUnscaled = true;

    Time::SetTimeScale(0);
    eng.Advance(8, kExact);  // half a second of real time
    EXPECT_FLOAT_EQ(ui.normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(banner.transform().localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(scaled.normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(body.transform().localScale.x, 1.0f);

    Time::SetTimeScale(0.5f);
    eng.Advance(8, kExact);
    EXPECT_FLOAT_EQ(scaled.normalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(ui.normalizedTime(), 0.5f);
}

TEST_F(AnimatorPoseTest, DisabledAnimatorOrInactiveObjectHoldsStill) {
    auto clip = std::make_shared<AnimationClip>("walk", 1.0f, true);
    clip->AddTrack("", AnimatedProperty::PositionX).Key(0, 0).Key(1, 1);
    Animator& a = Animate(clip);
    eng.Advance(4, kExact);
    a.SetEnabled(false);
    eng.Advance(4, kExact);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    a.SetEnabled(true);
    unit.SetActive(false);
    eng.Advance(4, kExact);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    unit.SetActive(true);
    eng.Advance(4, kExact);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(body.transform().localPosition.x, 0.5f);
}

TEST_F(AnimatorPoseTest, CopiesShareTheControllerKeepParametersAndAnimateTheirOwnRig) {
    auto clip = std::make_shared<AnimationClip>("swing", 1.0f, true);
    clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, 0).Key(1, 90);
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("stunned");
    c->AddInt("range", 0);
    c->AddFloat("speed", 1);
    c->AddState("Idle", nullptr);
    c->AddState("Swing", clip);
    c->AddTransition("Idle", {"Swing", {AnimatorCondition::Bool("stunned", true)}});

    // A template (outside the scene) set up as a designer would.
    GameObject prefab("Unit");
    GameObject& prefabBody = prefab.AddChild("Body");
    prefabBody.AddChild("Arm");
    Animator& original = prefabBody.AddComponent<Animator>(c);
    original.SetBool("stunned", true);
    original.SetInteger("range", 2);
    original.SetFloat("speed", 0.5f);

    GameObject& copy = Instantiate(prefab);
    Animator* a = copy.transform().Find("Body")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), original.controller());
    EXPECT_TRUE(a->GetBool("stunned"));
    EXPECT_EQ(a->GetInteger("range"), 2);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);

    eng.Advance(4, kExact);  // the first frame switches and swings on: a quarter in all
    EXPECT_EQ(a->currentStateName(), "Swing");
    EXPECT_FLOAT_EQ(copy.transform().Find("Body/Arm")->transform().localRotation, 22.5f);
    EXPECT_FLOAT_EQ(prefab.transform().Find("Body/Arm")->transform().localRotation, 0.0f);

    // A live copy takes the values the original has now.
    a->SetInteger("range", 7);
    GameObject& second = Instantiate(copy);
    Animator* b = second.transform().Find("Body")->GetComponent<Animator>();
    EXPECT_EQ(b->GetInteger("range"), 7);
    // Playback is not copied: the second copy starts over from the default state.
    eng.Advance(1, kExact);
    EXPECT_FLOAT_EQ(second.transform().Find("Body/Arm")->transform().localRotation, 5.625f);
    EXPECT_FLOAT_EQ(copy.transform().Find("Body/Arm")->transform().localRotation, 28.125f);
}

// The animator keeps what it found below it between frames; whatever leaves its tree (removed,
// or moved elsewhere and removed later) must be seen going, and the rest of the rig posed on.
TEST_F(AnimatorPoseTest, TargetsThatLeaveTheRigAreFollowedUntilTheyAreGone) {
    enum class Away { Removed, MovedOutThenRemoved, MovedWithinThenRemoved };
    for (Away away : {Away::Removed, Away::MovedOutThenRemoved, Away::MovedWithinThenRemoved}) {
        SCOPED_TRACE(static_cast<int>(away));
        GameObject& root = scene().CreateObject("Root");
        GameObject& rig = scene().CreateObject("Rig", &root);
        GameObject& limb = scene().CreateObject("Limb", &rig);
        GameObject& tip = scene().CreateObject("Tip", &limb);
        auto clip = std::make_shared<AnimationClip>("wave", 1.0f, true);
        clip->AddTrack("Limb/Tip", AnimatedProperty::Rotation).Key(0, 0).Key(1, 160);
        clip->AddTrack("Limb", AnimatedProperty::PositionX).Key(0, 0).Key(1, 16);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Main", clip);
        rig.AddComponent<Animator>(c);
        eng.Advance(4, kExact);  // t = 0.25
        EXPECT_FLOAT_EQ(tip.transform().localRotation, 40);

        if (away == Away::MovedOutThenRemoved) tip.transform().SetParent(&root, false);
        if (away == Away::MovedWithinThenRemoved) tip.transform().SetParent(&rig, false);
        if (away != Away::Removed) {
            // Still the object the clip found: it is posed wherever it went.
            eng.Advance(4, kExact);  // t = 0.5
            EXPECT_FLOAT_EQ(tip.transform().localRotation, 80);
            EXPECT_FLOAT_EQ(limb.transform().localPosition.x, 8);
        }
        scene().Destroy(tip);
        eng.Advance(1, kExact);  // removed at the end of this frame
        // The next frames pose the limb and reach nothing that was freed.
        const float before = limb.transform().localPosition.x;
        eng.Advance(4, kExact);
        EXPECT_FLOAT_EQ(limb.transform().localPosition.x, before + 4);
        scene().Destroy(root);
        eng.Advance(1, kExact);
    }
}

// A state entered later poses what its paths name at that moment, also when the last state's
// clip had the very same paths: a part renamed, one put in front of its namesake, or one added
// where a path had found nothing, is seen.
TEST_F(AnimatorPoseTest, AStateEnteredLaterFindsItsPartsAsTheyAreNamedThen) {
    struct Case {
        const char* what;
        // Changes the rig between the states; returns the object the second state must pose
        // as "Arm" (the first state's "Arm" otherwise).
        std::function<GameObject*(GameObject& body, GameObject& arm)> change;
        bool shieldFound;  // "Arm/Shield" names an object in the second state
    };
    const Case cases[] = {
        {"nothing changes", [](GameObject&, GameObject&) { return nullptr; }, false},
        {"the arm is renamed and a new one made",
         [this](GameObject& body, GameObject& arm) {
             arm.SetName("OldArm");
             return &scene().CreateObject("Arm", &body);
         },
         false},
        {"a namesake is put in front",
         [this](GameObject& body, GameObject&) {
             GameObject& front = scene().CreateObject("Arm", &body);
             front.transform().SetSiblingIndex(0);
             return &front;
         },
         false},
        {"a shield is added where none was found",
         [this](GameObject&, GameObject& arm) {
             scene().CreateObject("Shield", &arm);
             return nullptr;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = scene().CreateObject("Root");
        GameObject& rig = scene().CreateObject("Rig", &root);
        GameObject& arm = scene().CreateObject("Arm", &rig);
        // Every path of the first clip finds its object, but the shield's, where it has one.
        auto pose = [&](const char* name, float value) {
            auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
            clip->AddTrack("Arm", AnimatedProperty::PositionX).Key(0, value).Key(1, value);
            if (c.shieldFound) clip->AddTrack("Arm/Shield", AnimatedProperty::PositionY).Key(0, value).Key(1, value);
            return clip;
        };
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("First", pose("first", 1));
        controller->AddState("Second", pose("second", 2));
        Animator& animator = rig.AddComponent<Animator>(controller);
        eng.Advance(1, kExact);
        ASSERT_FLOAT_EQ(arm.transform().localPosition.x, 1);

        GameObject* posed = c.change(rig, arm);
        if (!posed) posed = &arm;
        animator.Play("Second");
        eng.Advance(1, kExact);
        EXPECT_FLOAT_EQ(posed->transform().localPosition.x, 2);
        if (posed != &arm) {
            EXPECT_FLOAT_EQ(arm.transform().localPosition.x, 1);
        }
        GameObject* shield = posed->transform().Find("Shield");
        EXPECT_EQ(shield != nullptr, c.shieldFound);
        if (shield) {
            EXPECT_FLOAT_EQ(shield->transform().localPosition.y, 2);
        }
        scene().Destroy(root);
        eng.Advance(1, kExact);
    }
}

}  // namespace
}  // namespace engine
