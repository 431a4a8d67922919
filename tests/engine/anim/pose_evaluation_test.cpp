// The shortcuts of posing a rig give exactly the numbers of a plain key search: the remembered
// key pair, the tracks that hold one value, the clip's packed pose table; and what an animator
// binds once per state (each path once) follows the rig as it changes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

struct TrackCase {
    const char* name;
    AnimatedProperty property;
    std::vector<Keyframe> keys;
};

const TrackCase kTracks[] = {
    {"rising", AnimatedProperty::PositionX, {{0, 0}, {0.3f, 2.5f}, {0.31f, -1}, {0.9f, 7}, {1, 0.125f}}},
    {"one key", AnimatedProperty::Rotation, {{0.4f, 33}}},
    {"held", AnimatedProperty::ScaleY, {{0, 1.5f}, {0.5f, 1.5f}, {1, 1.5f}}},
    {"held at minus zero", AnimatedProperty::PositionY, {{0, -0.0f}, {0.25f, -0.0f}, {1, -0.0f}}},
    {"steps", AnimatedProperty::Active, {{0, 1}, {0.5f, 0}, {0.75f, 1}}},
    {"held steps", AnimatedProperty::Active, {{0, 0}, {1, 0}}},
    {"none", AnimatedProperty::ColorA, {}},
};

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(PoseEvaluationTest, EveryShortcutGivesTheSearchedValueBitForBit) {
    for (const TrackCase& c : kTracks) {
        AnimationClip clip("clip", 1.0f, true);
        AnimationTrack& track = clip.AddTrack("Part", c.property);
        for (const Keyframe& k : c.keys) track.Key(k.time, k.value);
        const AnimationClip::PoseTrack& pose = clip.poseTracks().front();
        // Forward in small steps (the remembered pair moves on), a pass back to the start, then
        // jumps anywhere, before, on and after keys.
        std::vector<float> times;
        for (int i = -2; i <= 130; ++i) times.push_back(static_cast<float>(i) / 120.0f);
        times.push_back(0);
        for (const Keyframe& k : c.keys) times.insert(times.end(), {k.time, std::nextafter(k.time, 2.0f)});
        std::mt19937 rng(5);
        for (int i = 0; i < 200; ++i) times.push_back(std::uniform_real_distribution<float>(-0.2f, 1.2f)(rng));
        uint32_t trackHint = 0, poseHint = 7;  // any hint is a valid start
        for (float t : times) {
            const float searched = track.Evaluate(t);
            EXPECT_TRUE(SameBits(track.Evaluate(t, trackHint), searched)) << c.name << " at " << t;
            EXPECT_TRUE(SameBits(clip.EvaluatePose(pose, t, poseHint), searched)) << c.name << " at " << t;
        }
    }
}

TEST(PoseEvaluationTest, ThePoseTableFollowsKeysAddedAfterItWasBuilt) {
    AnimationClip clip("clip", 1.0f, false);
    AnimationTrack& held = clip.AddTrack("A", AnimatedProperty::PositionX);
    held.Key(0, 2).Key(1, 2);
    uint32_t hint = 0;
    EXPECT_TRUE(clip.poseTracks()[0].constant);
    EXPECT_EQ(clip.EvaluatePose(clip.poseTracks()[0], 0.5f, hint), 2.0f);
    held.Key(1, 4);  // no longer one value
    clip.AddTrack("B", AnimatedProperty::Rotation).Key(0, 10);
    ASSERT_EQ(clip.poseTracks().size(), 2u);
    EXPECT_FALSE(clip.poseTracks()[0].constant);
    EXPECT_EQ(clip.EvaluatePose(clip.poseTracks()[0], 0.5f, hint), 3.0f);
    EXPECT_EQ(clip.poseTracks()[1].target, 1u);
    EXPECT_EQ(clip.targetPaths(), (std::vector<std::string>{"A", "B"}));
}

class BindingTest : public EngineTest {};

TEST_F(BindingTest, EachPathIsBoundOnceAndARemovedPartIsLeftAlone) {
    GameObject& body = scene().CreateObject("Body");
    GameObject& arm = scene().CreateObject("Arm", &body);
    GameObject& hand = scene().CreateObject("Hand", &arm);
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f, true);
    clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, 0).Key(1, 90);
    clip->AddTrack("Arm/Hand", AnimatedProperty::PositionX).Key(0, 0).Key(1, 1);
    clip->AddTrack("Arm", AnimatedProperty::ScaleX).Key(0, 1).Key(1, 3);
    clip->AddTrack("Arm/Hand", AnimatedProperty::PositionY).Key(0, 5).Key(1, 5);
    EXPECT_EQ(clip->targetPaths(), (std::vector<std::string>{"Arm", "Arm/Hand"}));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Main", clip);
    body.AddComponent<Animator>(c);
    eng.Advance(15);  // a quarter of the clip
    EXPECT_NEAR(arm.transform().localRotation, 22.5f, 1e-3f);
    EXPECT_NEAR(arm.transform().localScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hand.transform().localPosition.x, 0.25f, 1e-4f);
    EXPECT_EQ(hand.transform().localPosition.y, 5.0f);
    // The hand goes; the arm, bound by the same state, keeps moving.
    Destroy(hand);
    eng.Advance(15);
    EXPECT_NEAR(arm.transform().localRotation, 45.0f, 1e-3f);
    EXPECT_EQ(arm.transform().childCount(), 0u);
}

}  // namespace
}  // namespace engine
