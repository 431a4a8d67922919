// Camera shakes: a strong shake fires one of three triggers, a small one one of four, and the
// shipped state machine moves the camera and brings it back to rest.
#include "game/presentation/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/camera/camera_shake_controller.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

// Puts a camera with the shipped shake controller at rest at (0.5, 1, -10) and drives its
// CameraShake component. The trigger test reads the animator straight after each call, with no
// frame run in between, so a fired trigger is still set when it is looked at. The clip test
// scripts the variant, runs frames and measures how far the camera strays before it settles. The
// last test repeats the calls on an object with no animator.
class CameraShakeTest : public testing::ServicesTest {
protected:
    CameraShakeTest() {
        camera = &scene().CreateObject("Main Camera");
        camera->transform().localPosition = {0.5f, 1, -10};
        // The controller gets the same x and y as the rest position above, since the clip test
        // expects an exact return to that point.
        animator = &camera->AddComponent<engine::Animator>(content::BuildCameraShakeController({0.5f, 1}));
        shake = &camera->AddComponent<CameraShake>();
    }
    // The trigger the last shake set (and nothing else).
    std::set<std::string> SetTriggers() const {
        std::set<std::string> set;
        // Walks the controller's whole parameter list, so a stray second trigger shows up as a set
        // of size two.
        for (const auto& p : animator->controller()->parameters())
            if (animator->IsTriggerSet(p.name)) set.insert(p.name);
        return set;
    }

    engine::GameObject* camera = nullptr;
    engine::Animator* animator = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, StrongAndSmallShakesFireExactlyTheirTriggers) {
    EXPECT_EQ(CameraShake::instance.get(), shake);
    std::set<std::string> strong, small;
    // A fixed seed makes the 200 rounds repeatable.
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        shake->Shake();
        const auto fired = SetTriggers();
        // Must stop the test here: on an empty set the dereference below would be undefined.
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(*fired.begin(), "shake " + std::to_string(shake->rand));
        strong.insert(*fired.begin());
        // No frame runs to consume the trigger, so without this reset the next read would find two
        // names.
        animator->ResetTrigger(*fired.begin());

        shake->SmallShake();
        const auto fired2 = SetTriggers();
        ASSERT_EQ(fired2.size(), 1u);
        EXPECT_EQ(*fired2.begin(), "d_shake " + std::to_string(shake->rand));
        small.insert(*fired2.begin());
        animator->ResetTrigger(*fired2.begin());
    }
    EXPECT_EQ(strong, (std::set<std::string>{"shake 1", "shake 2", "shake 3"}));
    EXPECT_EQ(small, (std::set<std::string>{"d_shake 1", "d_shake 2", "d_shake 3", "d_shake 4"}));
}

class ShakeClipTest : public CameraShakeTest, public ::testing::WithParamInterface<std::pair<bool, int>> {};

TEST_P(ShakeClipTest, EveryShakeMovesTheCameraAndReturnsItToRest) {
    const auto [strong, variant] = GetParam();
    engine::Random::ScriptInts({variant});
    strong ? shake->Shake() : shake->SmallShake();
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const engine::Vec3 p = camera->transform().localPosition;
        // Sum of both offsets: a camera at (0.6, 0.9) counts as 0.2.
        furthest = std::max(furthest, std::abs(p.x - 0.5f) + std::abs(p.y - 1));
        EXPECT_EQ(p.z, -10) << "depth is never animated";
    }
    EXPECT_GT(furthest, 0.02f);
    EXPECT_LT(furthest, 0.5f);
    // Thirty frames are half a second, by which time the clip must have handed back to the resting
    // state.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(camera->transform().localPosition, (engine::Vec3{0.5f, 1, -10}));
}

INSTANTIATE_TEST_SUITE_P(Variants, ShakeClipTest,
                         ::testing::Values(std::pair{true, 1}, std::pair{true, 2}, std::pair{true, 3},
                                           std::pair{false, 1}, std::pair{false, 2}, std::pair{false, 3},
                                           std::pair{false, 4}));

TEST_F(CameraShakeTest, ACameraWithoutStateMachineIgnoresShakes) {
    engine::GameObject& bare = scene().CreateObject("Bare Camera");
    CameraShake& s = bare.AddComponent<CameraShake>();
    s.Shake();
    s.SmallShake();
    Frames(2);
    EXPECT_EQ(bare.transform().localPosition, (engine::Vec3{}));
}

}  // namespace
}  // namespace game
