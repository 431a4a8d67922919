// The level-up banner: it rises 4 units per frame tick from -235, hides once past 210, and its
// text steps through five colours every 0.06 s of game time.
#include "game/presentation/new_lvl_animation.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

// Drives the level-up banner frame by frame and reads its height, label colour and glow. Enable()
// puts the banner back at the bottom and starts the colour steps, and Stop() ends them; the colour
// index outlives both. A frame is 1/60 s, so a 0.06 s period is 3.6 frames and colour changes fall
// on whole frames after it. Height moves per tick, which makes the expected values exact.
const std::array<engine::Color, 5> kCycle{
    engine::Color::FromBytes(40, 255, 0, 255),  engine::Color::FromBytes(255, 219, 0, 255),
    engine::Color::FromBytes(255, 0, 14, 255),  engine::Color::FromBytes(0, 211, 255, 255),
    engine::Color::FromBytes(255, 0, 248, 255),
};
// A default-constructed colour, which the label must still show before its first step.
const engine::Color kWhite{};

class NewLvlAnimationTest : public testing::ServicesTest {
protected:
    // Built the way a scene builder sets a behaviour up: inactive until its fields are set, so
    // its creation (Awake) sees them.
    NewLvlAnimation& Banner() {
        engine::GameObject& o = scene().CreateObject("New Level");
        o.SetActive(false);
        // A non-zero x makes it visible if the rise ever disturbs the horizontal position.
        o.transform().localPosition = {12, -235, 0};
        // The glow is a child that is shown and hidden on its own; the banner object stays active,
        // so it keeps ticking while unseen.
        glow = &scene().CreateObject("Glow", &o);
        label = &glow->AddComponent<engine::ui::Label>("New level!");
        glow->SetActive(false);
        o.AddComponent<engine::AudioSource>(Clip("Level Up"));
        auto& b = o.AddComponent<NewLvlAnimation>();
        b.glow_obj = glow;
        o.SetActive(true);
        return b;
    }
    // Both point into the banner built last; another call to Banner() redirects them.
    engine::GameObject* glow = nullptr;
    engine::ui::Label* label = nullptr;
};

TEST_F(NewLvlAnimationTest, TextTakesTheFirstColourAfterTheFirstPeriodThenCycles) {
    NewLvlAnimation& b = Banner();
    EXPECT_EQ(NewLvlAnimation::new_lvl_animation.get(), &b);
    b.Enable();
    EXPECT_TRUE(glow->activeSelf());
    Frames(3);  // 0.05 s
    EXPECT_EQ(label->color, kWhite);
    Frames(1);  // 0.067 s
    EXPECT_EQ(label->color, kCycle[0]);
    // Periods of 0.06 s from there: a frame tick of 1/60 s lands in each 4 or 3 frames later.
    for (int period = 1; period <= 6; ++period) {
        // Period 1 expects kCycle[1], period 5 wraps to kCycle[0] and period 6 is back at
        // kCycle[1].
        const engine::Color expected = kCycle[static_cast<size_t>(period % 5)];
        int frames = 0;
        // The limit of five turns a colour that never comes into a failed check instead of an
        // endless loop.
        while (label->color != expected && frames < 5) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(label->color, expected) << "period " << period;
        EXPECT_GE(frames, 3);
    }
}

TEST_F(NewLvlAnimationTest, RisesFourUnitsPerTickAndHidesOncePast210) {
    NewLvlAnimation& b = Banner();
    b.Enable();
    Frames(1);
    EXPECT_EQ(b.transform().localPosition.y, -231);
    EXPECT_EQ(b.transform().localPosition.x, 12) << "the horizontal position stays";
    Frames(110);  // 111 ticks: -235 + 444 = 209, not yet past
    EXPECT_EQ(b.currentY, 209);
    EXPECT_TRUE(glow->activeSelf());
    Frames(1);  // 213 > 210
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(b.transform().localPosition.y, -235);
    const engine::Color shown = label->color;
    Frames(20);
    EXPECT_EQ(label->color, shown) << "Stop ends the colour routine";
}

TEST_F(NewLvlAnimationTest, ASecondLevelUpRestartsTheRiseAndStopEndsBothRoutines) {
    NewLvlAnimation& b = Banner();
    b.Enable();
    Frames(50);
    b.Enable();
    // Checked before a frame runs: Enable() itself resets the height. The full 111 ticks to 209
    // are then needed again.
    EXPECT_EQ(b.transform().localPosition.y, -235);
    Frames(111);
    EXPECT_TRUE(glow->activeSelf());
    Frames(1);
    EXPECT_FALSE(glow->activeSelf());
    const uint8_t index = b.color;
    // Half a second holds about eight periods, which would move a running index on by three after
    // wrapping at five, so a leftover routine would show.
    Frames(30);
    EXPECT_EQ(b.color, index) << "no colour routine left running";
}

TEST_F(NewLvlAnimationTest, ColourIndexCarriesOverToTheNextLevelUp) {
    NewLvlAnimation& b = Banner();
    b.Enable();
    Frames(8);  // two periods: indexes 0 and 1 shown
    b.Stop();
    // The index names the next colour to show, not the current one.
    EXPECT_EQ(b.color, 2);
    b.Enable();
    Frames(4);
    EXPECT_EQ(label->color, kCycle[2]);
}

TEST_F(NewLvlAnimationTest, PlaysItsSoundOnlyWithSoundOn) {
    NewLvlAnimation& on = Banner();
    on.Enable();
    EXPECT_EQ(Played("Level Up"), 1);
    on.gameObject().SetActive(false);

    // Switched off before the second banner is built; the play count must stay at the first
    // banner's 1.
    GlobalData::SetInt("Sound", 0);
    NewLvlAnimation& off = Banner();
    off.Enable();
    Frames(4);
    EXPECT_EQ(Played("Level Up"), 1);
    EXPECT_EQ(label->color, kCycle[0]) << "it flashes without sound";
    EXPECT_EQ(off.transform().localPosition.y, -235 + 16);
}

TEST_F(NewLvlAnimationTest, HiddenBannerGoesOnRisingUnseenAndResets) {
    NewLvlAnimation& b = Banner();
    // Enable() is never called, yet 112 ticks reach -235 + 448 = 213, past 210, and the height
    // returns to the start.
    Frames(112);
    EXPECT_EQ(b.transform().localPosition.y, -235);
    EXPECT_FALSE(glow->activeSelf());
}

}  // namespace
}  // namespace game
