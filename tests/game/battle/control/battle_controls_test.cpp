// The unit cards, the lane buttons and the mana button, clicked as a player (or the simulator's
// bot) clicks them, over a hand-built battle scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "tests/game/battle/control/battle_fixture.h"

namespace game {
namespace {

using testing::BattleTest;

const engine::Color kWhite = engine::Color::FromBytes(255, 255, 255, 255);
const engine::Color kGrey = engine::Color::FromBytes(120, 120, 120, 255);

class ControlsTest : public BattleTest {
protected:
    void Slots(std::initializer_list<const char*> kinds) {
        int i = 1;
        for (const char* kind : kinds) GlobalData::SetString("Slot" + std::to_string(i++), kind);
    }
    // The battle after its first frame, with the mana at `mana` from the next frame on.
    void Started(float mana) {
        Build();
        Frames(1);
        Controller().CurrentMana = mana;
        Controller().CurrentRoundTime = 0;
    }
    // Frames in which the mana does not grow.
    void FrozenFrames(int n) {
        Controller().mana_regen_speed = 0;
        Frames(n);
    }
    // Plays of the cards' sound: (0.7, 0.6) when a card becomes affordable, (1, 1) on a click.
    int CardSounds(float volume = 0.7f, float pitch = 0.6f) {
        int n = 0;
        for (const auto& p : platform.nullMixer().played())
            if (p.clip == "card" && p.volume == volume && p.pitch == pitch) ++n;
        return n;
    }
};

// ---- Unit cards -------------------------------------------------------------------------------

TEST_F(ControlsTest, AtTheStartEveryFilledCardIsGreyAndNoLaneButtonShows) {
    Slots({"Warrior", "Archer", "", "Knight"});
    Started(0);
    Frames(1);
    for (int i : {0, 1, 3}) {
        EXPECT_FALSE(Card(i).isActive) << i;
        EXPECT_FALSE(CardButton(i).interactable) << i;
        EXPECT_EQ(Card(i).unit_avatar->color, kGrey) << i;
        EXPECT_EQ(Card(i).txt_unit_cost->color, kGrey) << i;
    }
    EXPECT_EQ(Card(0).txt_unit_cost->text, "8");
    EXPECT_EQ(Card(1).txt_unit_cost->text, "12");
    EXPECT_EQ(Card(3).txt_unit_cost->text, "15");
    // An empty slot: an empty card that never reacts.
    EXPECT_EQ(Card(2).txt_unit_cost->text, "");
    EXPECT_FALSE(Card(2).enabled());
    EXPECT_FALSE(CardButton(2).Click());
    EXPECT_FALSE(LaneButtonsShown());
}

TEST_F(ControlsTest, ACardTurnsWhitePulsesAndSoundsOnceWhenTheManaReachesItsCost) {
    Slots({"Warrior"});
    Started(7.5f);
    FrozenFrames(3);
    EXPECT_FALSE(Card(0).isActive);
    EXPECT_EQ(CardSounds(), 0);

    Controller().CurrentMana = 8;
    Frames(1);
    EXPECT_TRUE(Card(0).isActive);
    EXPECT_TRUE(CardButton(0).interactable);
    EXPECT_EQ(Card(0).unit_avatar->color, kWhite);
    EXPECT_TRUE(Card(0).btn_animation->isAnimated);
    FrozenFrames(30);
    EXPECT_EQ(CardSounds(), 1) << "once, not on every frame";

    // A summon that leaves less than 8 greys it again and takes its outline away.
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(OutlineShown(Card(0)));
    ASSERT_TRUE(LaneButton(1).Click());
    Frames(1);
    EXPECT_FALSE(Card(0).isActive);
    EXPECT_EQ(Card(0).unit_avatar->color, kGrey);
    EXPECT_FALSE(OutlineShown(Card(0)));
    EXPECT_FALSE(LaneButtonsShown());
}

TEST_F(ControlsTest, ClicksChooseToggleAndMoveTheOutline) {
    Slots({"Warrior", "Archer"});
    Started(5);
    FrozenFrames(1);
    EXPECT_FALSE(CardButton(0).Click()) << "a grey card does nothing";
    EXPECT_EQ(Controller().ChoosedUnit, "");

    Controller().CurrentMana = 20;
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    EXPECT_EQ(Controller().ChoosedUnit, "Warrior");
    EXPECT_EQ(Controller().unit_cost, 8);
    EXPECT_EQ(spawner->choosed_unit, "Warrior");
    EXPECT_TRUE(OutlineShown(Card(0)));
    EXPECT_TRUE(LaneButtonsShown());

    // Card B after card A: the outline moves, the lane buttons stay.
    ASSERT_TRUE(CardButton(1).Click());
    EXPECT_EQ(Controller().ChoosedUnit, "Archer");
    EXPECT_EQ(Controller().unit_cost, 12);
    EXPECT_FALSE(OutlineShown(Card(0)));
    EXPECT_TRUE(OutlineShown(Card(1)));
    EXPECT_TRUE(LaneButtonsShown());

    // The chosen card again: outline and lane buttons hide, the kind stays chosen; a third
    // click shows them again.
    ASSERT_TRUE(CardButton(1).Click());
    EXPECT_FALSE(OutlineShown(Card(1)));
    EXPECT_FALSE(LaneButtonsShown());
    EXPECT_EQ(Controller().ChoosedUnit, "Archer");
    ASSERT_TRUE(CardButton(1).Click());
    EXPECT_TRUE(OutlineShown(Card(1)));
    EXPECT_TRUE(LaneButtonsShown());
    EXPECT_EQ(CardSounds(1, 1), 4);
    EXPECT_EQ(CardSounds(), 2) << "both cards became affordable once";
}

// A person with two fingers (or the bot) can boost and choose in one frame, before the cards
// follow the mana: a choice then must not open lanes the mana no longer pays for.
TEST_F(ControlsTest, ACardClickedAfterTheManaWasSpentInTheSameFrameDoesNothing) {
    Slots({"Warrior"});
    Started(10);
    FrozenFrames(1);
    ASSERT_TRUE(CardButton(0).interactable);
    ASSERT_TRUE(ManaButtonWidget().Click());  // 10 - 10 = 0 mana, the card not yet grey
    CardButton(0).Click();
    EXPECT_FALSE(LaneButtonsShown());
    EXPECT_EQ(Controller().ChoosedUnit, "");
}

struct AvatarCase {
    const char* unit_class;
    int index;
    engine::Vec2 size;
    float scale;
    engine::Vec2 position;
    int cost;
};

class AvatarTest : public ControlsTest, public ::testing::WithParamInterface<AvatarCase> {};

TEST_P(AvatarTest, PlacesTheKindsAvatarAndCost) {
    const AvatarCase& c = GetParam();
    allyKinds = {c.unit_class};
    Slots({c.unit_class});
    Started(0);
    const DefaultUnitButton& card = Card(0);
    ASSERT_TRUE(card.enabled());
    const engine::GameObject& avatar = card.unit_avatar->gameObject();
    EXPECT_EQ(card.unit_avatar->sprite.name, "avatar" + std::to_string(c.index));
    EXPECT_EQ(avatar.GetComponent<engine::ui::RectTransform>()->size, c.size);
    EXPECT_EQ(avatar.transform().localScale, (engine::Vec2{c.scale, c.scale}));
    EXPECT_EQ(avatar.transform().localPosition.xy(), c.position);
    EXPECT_EQ(card.unit_cost, c.cost);
    EXPECT_EQ(card.txt_unit_cost->text, std::to_string(c.cost));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AvatarTest,
    ::testing::Values(AvatarCase{"Warrior", 0, {70, 80}, 1, {0, 15.6f}, 8},
                      AvatarCase{"Archer", 1, {90, 70}, 1, {-7, 11}, 12},
                      AvatarCase{"Thief", 2, {100, 70}, 0.95f, {0, 10}, 10},
                      AvatarCase{"Dark Knight", 9, {140, 100}, 0.8f, {0, 15.4f}, 30},
                      AvatarCase{"Shieldman", 12, {90, 100}, 0.95f, {-5.8f, 22.45f}, 20},
                      AvatarCase{"Megumi", 13, {90, 90}, 0.95f, {0, 15}, 25},
                      // A kind outside the tables: free, and no avatar (zero size).
                      AvatarCase{"Undead", 0, {0, 0}, 1, {0, 17.5f}, 0}),
    [](const auto& info) {
        std::string name = info.param.unit_class;
        std::erase(name, ' ');
        return name;
    });

TEST_F(ControlsTest, CardsPulseStrongerAndFasterThanPlainButtons) {
    Slots({"Warrior"});
    Build();
    EXPECT_FLOAT_EQ(Card(0).btn_animation->size, 0.31f);
    EXPECT_FLOAT_EQ(Card(0).btn_animation->anim_speed, 0.06f);
    EXPECT_FLOAT_EQ(laneButtons[0]->btn_animation->size, 0.22f);
}

// ---- Lane buttons -------------------------------------------------------------------------------

TEST_F(ControlsTest, ALaneButtonSummonsAtMostOncePerCooldownAndBlocksNoOtherLane) {
    Slots({"Warrior"});
    Started(100);
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButton(1).Click());
    EXPECT_FALSE(LaneButton(1).Click()) << "clicked again within 0.2 s";
    EXPECT_EQ(Summoned().size(), 1u);
    EXPECT_TRUE(LaneButton(0).Click()) << "the other lanes are not blocked";
    EXPECT_EQ(Summoned().size(), 2u);

    Frames(11);  // 11/60 s: still cooling down
    EXPECT_FALSE(LaneButton(1).interactable);
    Frames(2);
    EXPECT_TRUE(LaneButton(1).Click());
    EXPECT_EQ(Summoned().size(), 3u);
}

TEST_F(ControlsTest, ASummonThatHidesTheLaneButtonsStartsNoCooldown) {
    Slots({"Warrior"});
    Started(10);
    FrozenFrames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButton(2).Click());
    ASSERT_FALSE(LaneButtonsShown());
    EXPECT_EQ(laneButtons[2]->routineCount(), 0u);

    // Shown again, the button is clickable at once and its pulse at rest.
    FrozenFrames(1);  // the card greys and loses its outline
    Controller().CurrentMana = 10;
    FrozenFrames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButtonsShown());
    EXPECT_TRUE(LaneButton(2).interactable);
    EXPECT_FALSE(laneButtons[2]->btn_animation->isAnimated);
    EXPECT_TRUE(LaneButton(2).Click());
    EXPECT_EQ(Summoned().size(), 2u);
}

struct LaneNameCase {
    const char* name;
    int lane;
};

class LaneNameTest : public ::testing::TestWithParam<LaneNameCase> {};

TEST_P(LaneNameTest, TheNinthCharacterOnIsTheLane) {
    EXPECT_EQ(DefaultSpawnButtons::LaneOf(GetParam().name), GetParam().lane);
}

INSTANTIATE_TEST_SUITE_P(Names, LaneNameTest,
                         ::testing::Values(LaneNameCase{"SpawnBtn0", 0}, LaneNameCase{"SpawnBtn1", 1},
                                           LaneNameCase{"LaneBtn_2", 2}, LaneNameCase{"SpawnBtn", 0},
                                           LaneNameCase{"SpawnBtnX", 0}, LaneNameCase{"SpawnBtn-1", 0},
                                           LaneNameCase{"SpawnBtn999", 0}, LaneNameCase{"", 0}));

TEST_F(ControlsTest, LaneButtonsReadTheirLaneAndSummonThere) {
    Slots({"Warrior"});
    Started(100);
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(laneButtons[lane]->button_id, lane);
        ASSERT_TRUE(LaneButton(lane).Click());
        EXPECT_EQ(Summoned().back()->transform().position().y, testing::kLaneY[lane]);
    }
}

// ---- The mana button ----------------------------------------------------------------------------

TEST_F(ControlsTest, TheManaButtonOpensAtThePriceAndShowsThePaidAmountRising) {
    Started(9);
    FrozenFrames(1);
    EXPECT_FALSE(ManaButtonWidget().interactable);
    EXPECT_FALSE(ManaButtonWidget().Click());

    Controller().CurrentMana = 10;
    Frames(1);
    ASSERT_TRUE(ManaButtonWidget().interactable);
    EXPECT_TRUE(manaButton->btn_animation->isAnimated);
    EXPECT_EQ(Played("mana"), 1);

    ASSERT_TRUE(ManaButtonWidget().Click());
    EXPECT_FLOAT_EQ(Controller().CurrentMana, 0);
    EXPECT_EQ(Controller().UpgradeCost, 20);
    EXPECT_EQ(spentMana->text, "-10");
    EXPECT_TRUE(manaButton->isAnimated);
    FrozenFrames(1);
    EXPECT_FALSE(ManaButtonWidget().interactable) << "the next price is 20";

    // 4 units a frame from 60 to 210, then gone and back at rest.
    EXPECT_EQ(spentMana->transform().localPosition.y, 64);
    EXPECT_EQ(spentMana->transform().localPosition.x, 5);
    FrozenFrames(36);  // 208
    EXPECT_EQ(spentMana->transform().localPosition.y, 208);
    EXPECT_EQ(spentMana->text, "-10");
    FrozenFrames(1);
    EXPECT_EQ(spentMana->transform().localPosition.y, 60);
    EXPECT_EQ(spentMana->text, "");
    EXPECT_FALSE(manaButton->isAnimated);

    Controller().CurrentMana = 20;
    Frames(1);
    ASSERT_TRUE(ManaButtonWidget().Click());
    EXPECT_EQ(spentMana->text, "-20");
    EXPECT_EQ(Controller().txt_boost_price->text, "BOOST 40");
}

TEST_F(ControlsTest, ASummonDuringTheRiseRestartsTheTextWhereItIs) {
    Slots({"Warrior"});
    Started(100);
    Frames(1);
    ASSERT_TRUE(ManaButtonWidget().Click());
    FrozenFrames(10);
    ASSERT_EQ(spentMana->transform().localPosition.y, 100);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButton(0).Click());
    EXPECT_EQ(spentMana->text, "-8");
    FrozenFrames(1);
    EXPECT_EQ(spentMana->transform().localPosition.y, 104);
}

// Two clicks in one frame: the mana button still looks clickable after a summon took the mana.
TEST_F(ControlsTest, ABoostNeverLeavesTheManaBelowZero) {
    Slots({"Warrior"});
    Started(12);
    FrozenFrames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButton(0).Click());  // 12 - 8 = 4
    ManaButtonWidget().Click();
    EXPECT_FLOAT_EQ(Controller().CurrentMana, 4);
    EXPECT_EQ(Controller().UpgradeCost, 10);
}

// ---- Button pulse -------------------------------------------------------------------------------

class PulseTest : public engine::testing::EngineTest {};

TEST_F(PulseTest, GrowsBy0Point22InSixFramesAndShrinksBackInSix) {
    auto& o = scene().CreateObject("Button");
    auto& button = o.AddComponent<engine::ui::Button>();
    auto& pulse = o.AddComponent<ButtonClickAnimation>();
    Frames(1);
    ASSERT_TRUE(button.Click());
    Frames(5);
    EXPECT_LT(o.transform().localScale.x, 1.22f);
    Frames(1);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.22f);
    EXPECT_FLOAT_EQ(o.transform().localScale.y, 1.22f);
    EXPECT_FALSE(pulse.isAnimated);
    Frames(5);
    EXPECT_GT(o.transform().localScale.x, 1.0f);
    Frames(1);
    EXPECT_EQ(o.transform().localScale, (engine::Vec2{1, 1}));

    // Pressed while shrinking it grows again from where it is; a reset puts it at rest at once.
    button.Click();
    Frames(8);  // up to 1.22, then down to 1.14
    EXPECT_NEAR(o.transform().localScale.x, 1.14f, 1e-5f);
    button.Click();
    Frames(1);
    EXPECT_NEAR(o.transform().localScale.x, 1.18f, 1e-5f);
    pulse.ResetAnimation();
    Frames(1);
    EXPECT_EQ(o.transform().localScale, (engine::Vec2{1, 1}));
}

TEST_F(PulseTest, KeepsItsRestSizeWhenItIsNotOne) {
    auto& o = scene().CreateObject("Button");
    o.transform().localScale = {0.5f, 0.8f};
    o.AddComponent<engine::ui::Button>();
    auto& pulse = o.AddComponent<ButtonClickAnimation>();
    Frames(1);
    pulse.isAnimated = true;
    Frames(6);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 0.72f);
    EXPECT_FLOAT_EQ(o.transform().localScale.y, 1.02f);
    Frames(6);
    EXPECT_EQ(o.transform().localScale, (engine::Vec2{0.5f, 0.8f}));
}

}  // namespace
}  // namespace game
