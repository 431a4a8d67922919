// The "Tap to play" caption pulse: two steps of opacity per frame between 50 and 255.
#include "game/presentation/play_button_animation.h"

#include <cmath>

#include "engine/ui/label.h"
#include "game/texts/global_translate_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

// Steps the pulse animation frame by frame and checks the label's opacity on the 0 to 255 scale,
// then the translated caption and its white colour. Each test sets the global language first and
// then calls Build, and the caption is read after one frame.
class PlayButtonAnimationTest : public engine::testing::EngineTest {
protected:
    // Rounded because the opacity is a float fraction; truncation could report 252 for a stored
    // 253.
    int Alpha() const { return static_cast<int>(std::lround(label_->color.a * 255)); }
    void Build() {
        engine::GameObject& o = scene().CreateObject("TxtTap");
        label_ = &o.AddComponent<engine::ui::Label>("scene text");
        anim_ = &o.AddComponent<PlayButtonAnimation>();
    }
    engine::ui::Label* label_ = nullptr;
    PlayButtonAnimation* anim_ = nullptr;
};

TEST_F(PlayButtonAnimationTest, FallsTo50In103FramesAndRisesTo255In102) {
    GlobalTranslateSystem::language = "en";
    Build();
    Frames(1);
    EXPECT_EQ(label_->text, "Tap to play");
    EXPECT_EQ(Alpha(), 253);
    // 253 less 101 steps of 2 is 51; one more step would reach 49, so the fade stops at 50 and
    // turns.
    Frames(101);
    EXPECT_EQ(Alpha(), 51);
    EXPECT_TRUE(anim_->isFading);
    Frames(1);  // frame 103
    EXPECT_EQ(Alpha(), 50);
    EXPECT_FALSE(anim_->isFading);
    Frames(101);
    EXPECT_EQ(Alpha(), 252);
    Frames(1);  // 102 frames up
    EXPECT_EQ(Alpha(), 255);
    EXPECT_TRUE(anim_->isFading);
    Frames(1);
    EXPECT_EQ(Alpha(), 253);
}

TEST_F(PlayButtonAnimationTest, CaptionIsTranslatedAndWhite) {
    GlobalTranslateSystem::language = "ru";
    Build();
    Frames(1);
    EXPECT_EQ(label_->text, "Нажмите, чтобы играть");
    EXPECT_EQ(label_->color.r, 1);
    EXPECT_EQ(label_->color.g, 1);
    EXPECT_EQ(label_->color.b, 1);
    GlobalTranslateSystem::language = "en";
}

}  // namespace
}  // namespace game
