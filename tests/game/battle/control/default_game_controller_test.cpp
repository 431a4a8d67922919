// The battle controller over a hand-built battle scene: the clock and mana, the boost, the lanes
// fitted to the camera, summoning, the base-end triggers with real units, and the end of the
// battle in both modes.
#include "game/battle/control/default_game_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/enemies/classic_generator.h"
#include "tests/game/battle/control/battle_fixture.h"

namespace game {
namespace {

using testing::BattleTest;
using testing::kLaneY;

// Counts game seconds while its owner's routines run: shows whether a behaviour was stopped.
engine::Routine CountSeconds(int& seconds) {
    // Never finishes by itself, so the count stands still only when the owner's routines stop or
    // game time does. It keeps a reference, so the counter must outlive the last step of the
    // routine.
    for (;;) {
        co_await engine::WaitSeconds(1);
        ++seconds;
    }
}

class ControllerTest : public BattleTest {
protected:
    // The battle after its first frame, with the clock and mana back at zero.
    void Started() {
        // The first frame already adds a little mana and time. Both are reset after it, so that
        // the tests can expect exact sums counted from zero.
        Build();
        Frames(1);
        Controller().CurrentMana = 0;
        Controller().CurrentRoundTime = 0;
    }
    std::string Text(const engine::Ref<engine::ui::Label>& label) { return label->text; }
};

// ---- Clock and mana ----------------------------------------------------------------------------

struct ManaCase {
    const char* name;
    float timeScale;
    double frameSeconds;  // real seconds per frame (the engine clamps them to 0.1)
    int frames;
    int boosts;
    float mana;
    float clock;
};

// Takes the parameter through WithParamInterface because ControllerTest already brings the test
// base class; TestWithParam would add it a second time.
class ManaRegenTest : public ControllerTest, public ::testing::WithParamInterface<ManaCase> {};

TEST_P(ManaRegenTest, GrowsBy1Point95TimesTheBoostsPerGameSecondAndAtMostOnePerFrame) {
    const ManaCase& c = GetParam();
    Started();
    // Each round hands over exactly the current price, read afresh because every boost doubles it:
    // 10 for the first, 20 for the second.
    for (int i = 0; i < c.boosts; ++i) {
        Controller().CurrentMana = Controller().UpgradeCost;
        Controller().BoostMana();
    }
    Controller().CurrentMana = 0;
    // Set only after Started(), so the setup frame runs at normal speed in every case.
    engine::Time::SetTimeScale(c.timeScale);
    eng.Advance(c.frames, c.frameSeconds);
    // The allowed error grows with the expected value, because rounding adds up over the frames:
    // about 0.003 for 19.5 mana after 600 frames.
    EXPECT_NEAR(Controller().CurrentMana, c.mana, 1e-3f + c.mana * 1e-4f);
    EXPECT_NEAR(Controller().CurrentRoundTime, c.clock, 1e-3f + c.clock * 1e-4f);
}

// One game second gives 1.95 mana, and each boost adds 0.27 to a factor that starts at 1: 1.95 *
// 1.27 = 2.4765 after one boost, 1.95 * 1.54 = 3.003 after two. At time scale 10 a frame of 0.1 s
// is a whole game second, so the limit of 1 per frame applies. The clock has no such limit: the
// two-second frame moves it by 2.
INSTANTIATE_TEST_SUITE_P(
    Frames, ManaRegenTest,
    ::testing::Values(ManaCase{"OneSecond", 1, 1.0 / 60, 60, 0, 1.95f, 1},
                      ManaCase{"TenSeconds", 1, 1.0 / 60, 600, 0, 19.5f, 10},
                      ManaCase{"Paused", 0, 1.0 / 60, 60, 0, 0, 0},
                      ManaCase{"HalfSpeedSlowMotion", 0.5f, 1.0 / 60, 120, 0, 1.95f, 1},
                      // A frame of a game second or more adds exactly 1, not 1.95.
                      ManaCase{"OneFrameOfOneSecond", 10, 0.1, 1, 0, 1, 1},
                      ManaCase{"OneFrameOfTwoSeconds", 20, 0.1, 1, 0, 1, 2},
                      ManaCase{"AfterOneBoost", 1, 1.0 / 60, 60, 1, 1.95f * 1.27f, 1},
                      ManaCase{"AfterTwoBoosts", 1, 1.0 / 60, 60, 2, 1.95f * 1.54f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ManaLabelCase {
    float mana;
    const char* shown;
};

class ManaLabelTest : public ControllerTest, public ::testing::WithParamInterface<ManaLabelCase> {};

TEST_P(ManaLabelTest, ShowsTheWholePartWithTheFractionCutOff) {
    Started();
    // The label changes only when the controller ticks, so the new value needs one frame to show.
    Controller().CurrentMana = GetParam().mana;
    engine::Time::SetTimeScale(0);  // a frame that adds nothing
    Frames(1);
    EXPECT_EQ(Text(Controller().txt_current_mana), GetParam().shown);
}

// A float cannot hold 1e12 exactly; the nearest one is 999999995904, and the label must print that
// number in full.
INSTANTIATE_TEST_SUITE_P(Values, ManaLabelTest,
                         ::testing::Values(ManaLabelCase{0, "0"}, ManaLabelCase{0.99f, "0"},
                                           ManaLabelCase{9.99f, "9"}, ManaLabelCase{10, "10"},
                                           ManaLabelCase{123.999f, "123"}, ManaLabelCase{1e12f, "999999995904"}));

TEST_F(ControllerTest, ClockAndManaStopWhenTheBattleIsFinished) {
    Started();
    // About half a second passes first. The check that the clock is above 0.4 proves it was
    // running; otherwise a clock stuck at zero would pass the comparisons below.
    Frames(30);
    Controller().isGameFinished = true;
    const float clock = Controller().CurrentRoundTime, mana = Controller().CurrentMana;
    Frames(60);
    EXPECT_GT(clock, 0.4f);
    EXPECT_EQ(Controller().CurrentRoundTime, clock);
    EXPECT_EQ(Controller().CurrentMana, mana);
}

TEST_F(ControllerTest, StartsEachBattleFreshAndHandsTheLevelToTheScaling) {
    GlobalData::SetInt("CurrentLevel", 7);
    // This value is static and may still hold a level from an earlier test. Clearing it proves
    // that the 7 comes from this Build(). No frame follows, so everything checked here must be in
    // place as soon as the behaviours are created.
    ClassicDifficultSystem::map_lvl = 0;
    Build();
    EXPECT_EQ(DefaultGameController::default_controller.get(), controller);
    EXPECT_EQ(ClassicDifficultSystem::map_lvl, 7);
    EXPECT_EQ(Controller().spawn_manager.get(), spawner);
    EXPECT_EQ(Controller().UpgradeCost, 10);
    EXPECT_EQ(Controller().AllyHealth, 100);
    EXPECT_EQ(Controller().enemy_health, 100);
}

// ---- The boost ---------------------------------------------------------------------------------

struct BoostCase {
    // manaBefore has to pay for all the boosts together, and label shows the price of the next
    // one.
    int boosts;
    float manaBefore;
    float manaAfter;
    const char* label;
};

class BoostTest : public ControllerTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostTest, PaysThePriceDoublesItAndAddsToTheRegeneration) {
    const BoostCase& c = GetParam();
    Started();
    Controller().CurrentMana = c.manaBefore;
    // No frame runs between the boosts and the checks, so BoostMana() itself must update the price
    // label and the mana. The mana can be compared directly because no regeneration gets in
    // between.
    for (int i = 0; i < c.boosts; ++i) Controller().BoostMana();
    EXPECT_FLOAT_EQ(Controller().CurrentMana, c.manaAfter);
    EXPECT_EQ(Text(Controller().txt_boost_price), c.label);
    EXPECT_NEAR(Controller().mana_regen_bonus, 0.27f * static_cast<float>(c.boosts), 1e-5f);
    EXPECT_TRUE(Controller().fade_effect->IsTriggerSet("activate"));
}

// Prices start at 10 and double. Four boosts cost 10 + 20 + 40 + 80 = 150, which leaves 850 of
// 1000 and a next price of 160. Twenty cost 10 * (2^20 - 1) = 10485750, and the next would be 10 *
// 2^20 = 10485760.
INSTANTIATE_TEST_SUITE_P(Prices, BoostTest,
                         ::testing::Values(BoostCase{1, 10, 0, "BOOST 20"}, BoostCase{2, 30, 0, "BOOST 40"},
                                           BoostCase{4, 1000, 850, "BOOST 160"},
                                           // Never an exponent, however many boosts.
                                           BoostCase{20, 2e7f, 2e7f - 10485750, "BOOST 10485760"}));

TEST_F(ControllerTest, ABoostThatLeavesLessThanTheChosenCostHidesTheLaneButtons) {
    GlobalData::SetString("Slot1", "Warrior");
    Started();
    Controller().CurrentMana = 20;
    // The card checks the mana in its own tick, so it can be clicked only after a frame that has
    // seen the 20.
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButtonsShown());
    Controller().BoostMana();  // 20 - 10 leaves 10: still enough for 8
    EXPECT_TRUE(LaneButtonsShown());
    // The mana is raised again because the 10 left over would not pay the second price, which is
    // now 20.
    Controller().CurrentMana = 24;
    Controller().BoostMana();  // 24 - 20 leaves 4
    EXPECT_FALSE(LaneButtonsShown());
}

// ---- Lanes and summoning -----------------------------------------------------------------------

TEST_F(ControllerTest, PlacesTheEndsAndTheStartPointsJustOutsideTheCamerasWidth) {
    Started();
    // The expected places are worked out from the camera, as the controller must do. The check on
    // the right edge, 5 * 1280 / 720 or about 8.89, makes sure the camera itself has the expected
    // view.
    const float right = cam->ViewportToWorldPoint({1, 0, 0}).x;
    const float left = cam->ViewportToWorldPoint({0, 0, 0}).x;
    ASSERT_NEAR(right, 5 * 1280.0f / 720.0f, 1e-4f);
    EXPECT_EQ(enemyEnd->transform().position(), (engine::Vec3{right + 1, 0, 0}));
    EXPECT_EQ(allyEnd->transform().position(), (engine::Vec3{left - 1, 0, 0}));
    // The x from Build() must be gone, while the y still equals the lane's own height. The starts
    // lie 0.7 outside the view and the ends 1, so a unit appears out of sight, 0.3 in front of its
    // own end.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemyLanes[i]->transform().position(), (engine::Vec3{right + 0.7f, kLaneY[i], 0}));
        EXPECT_EQ(lanes[i]->transform().position(), (engine::Vec3{left - 0.7f, kLaneY[i], 0}));
    }
}

TEST_F(ControllerTest, ASummonPaysCreatesTheUnitAtTheLaneStartAndCountsIt) {
    GlobalData::SetString("Slot1", "Warrior");
    Started();
    Controller().CurrentMana = 20;
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    // Read after the frame, which has already added some mana to the 20; the price is therefore
    // checked as a difference.
    const float before = Controller().CurrentMana;
    ASSERT_TRUE(LaneButton(2).Click());

    // No frame has run since the click, so the payment, the count, the sound and the "-8" label
    // all come from the click itself, and the unit has not yet walked away from its start.
    EXPECT_FLOAT_EQ(Controller().CurrentMana, before - 8);
    ASSERT_EQ(Summoned().size(), 1u);
    engine::GameObject& unit = *Summoned()[0];
    EXPECT_EQ(unit.name(), "Warrior");
    EXPECT_EQ(unit.transform().position(), lanes[2]->transform().position());
    EXPECT_EQ(GlobalStats::UnitsSummoned(), 1);
    EXPECT_EQ(Played("summon"), 1);
    EXPECT_EQ(spentMana->text, "-8");
    EXPECT_TRUE(Card(0).btn_animation->isAnimated);
    EXPECT_TRUE(LaneButtonsShown()) << "12 mana is still enough for a Warrior";

    // These frames also bring some mana back, roughly 0.4, so about 12.4 is left before the second
    // summon and a little over 4 after it.
    Frames(13);  // past the lane button's cooldown
    ASSERT_TRUE(LaneButton(0).Click());
    EXPECT_EQ(Summoned().size(), 2u);
    EXPECT_FALSE(LaneButtonsShown()) << "about 4 mana is not enough for a Warrior";
    // The lane buttons hide during the summon itself, but the card turns itself off only in its
    // next tick.
    Frames(1);
    EXPECT_FALSE(CardButton(0).interactable);
}

TEST_F(ControllerTest, WithTheSoundOffASummonIsSilent) {
    GlobalData::SetInt("Sound", 0);
    GlobalData::SetString("Slot1", "Warrior");
    Started();
    Controller().CurrentMana = 20;
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    ASSERT_TRUE(LaneButton(1).Click());
    // The unit must still appear; otherwise the silence checked below could simply mean that
    // nothing was summoned.
    EXPECT_EQ(Summoned().size(), 1u);
    EXPECT_EQ(Played("summon"), 0);
    EXPECT_EQ(Played("card"), 0);
}

// An old or edited store may name a kind this battle has no template for.
TEST_F(ControllerTest, ASlotWithoutATemplateIsAnEmptyCardAndCostsNothing) {
    // Archer is a real kind that is left out of this battle, and Dragon is not in the list either.
    // The Warrior in the third slot is the control: it shows that 50 mana and two frames are
    // enough to enable a card that has a template.
    allyKinds = {"Warrior"};
    GlobalData::SetString("Slot1", "Archer");
    GlobalData::SetString("Slot2", "Dragon");
    GlobalData::SetString("Slot3", "Warrior");
    Started();
    Controller().CurrentMana = 50;
    Frames(2);
    for (int i : {0, 1}) {
        EXPECT_FALSE(Card(i).enabled()) << i;
        EXPECT_FALSE(CardButton(i).interactable) << i;
        EXPECT_FALSE(CardButton(i).Click()) << i;
        EXPECT_EQ(Card(i).txt_unit_cost->text, "") << i;
    }
    EXPECT_TRUE(CardButton(2).interactable);

    // Even a choice that bypasses the card charges nothing and creates nothing.
    const float mana = Controller().CurrentMana;
    Controller().PrepareAllyUnit("Archer", 12, Card(0));
    // Lane 0 exists and 50 mana would cover the 12, so only the missing template can stop this
    // summon. The check therefore has to come before the payment.
    Controller().CreateAllyyUnit(0);
    EXPECT_EQ(Controller().CurrentMana, mana);
    EXPECT_TRUE(Summoned().empty());
    EXPECT_EQ(GlobalStats::UnitsSummoned(), 0);
}

TEST_F(ControllerTest, AnUnknownLaneCostsNothing) {
    GlobalData::SetString("Slot1", "Warrior");
    Started();
    Controller().CurrentMana = 20;
    Frames(1);
    ASSERT_TRUE(CardButton(0).Click());
    const float mana = Controller().CurrentMana;
    // Lanes run from 0 to 2, so 3 is the first number past the end. The chosen Warrior is
    // affordable, which leaves the lane as the only reason to refuse.
    Controller().CreateAllyyUnit(3);
    EXPECT_EQ(Controller().CurrentMana, mana);
    EXPECT_TRUE(Summoned().empty());
}

// ---- Base-end triggers ---------------------------------------------------------------------------

struct AllyArrival {
    const char* unit_class;
    const char* stand_in_for;  // a Warrior definition renamed, for kinds without a definition
    bool bornInside;           // created inside the trigger, before its first tick
    // What is left of 100 after the arrival, so the damage is the difference: 92 means a Warrior
    // deals 8.
    int enemyHealth;
};

class AllyArrivalTest : public ControllerTest, public ::testing::WithParamInterface<AllyArrival> {};

TEST_P(AllyArrivalTest, DamagesTheEnemyBaseByClassAndIsRemoved) {
    const AllyArrival& c = GetParam();
    Started();
    engine::GameObject* unit = nullptr;
    // The variant keeps the Warrior's definition and changes only the class name. A result of 80
    // for QueenOfArchers instead of 92 thus shows that the damage follows the class name, not the
    // rest of the definition.
    if (*c.stand_in_for) {
        const std::string name = c.unit_class;
        GlobalData::SetInt(name, 1);  // owned, or it would have no health
        unit = &Spawn(Variant(c.stand_in_for, [&](UnitData& d) { d.unit_class = name; }), 0);
    } else {
        unit = &Spawn(c.unit_class, 0);
    }
    ASSERT_TRUE(unit->CompareTag("Ally"));
    // Without this frame the unit meets the trigger before its first tick, and its class must be
    // known even then.
    if (!c.bornInside) Frames(1);
    Reach(*unit, true);
    Frames(1);

    EXPECT_EQ(Controller().enemy_health, c.enemyHealth);
    EXPECT_TRUE(Unit(*unit).IsDead);
    // An Undead deals no damage, so the indicator must stay still, yet the unit is removed like
    // the others. The label and the bar are checked only when there was a hit to show.
    const bool hit = c.enemyHealth < 100;
    EXPECT_EQ(Controller().damage_indicator->IsTriggerSet("ally"), hit);
    if (hit) {
        EXPECT_EQ(Text(Controller().txt_enemy_hp), std::to_string(c.enemyHealth));
        EXPECT_EQ(Controller().enemy_slider->value(), static_cast<float>(c.enemyHealth));
    }
    EXPECT_EQ(Controller().AllyHealth, 100);
    EXPECT_FALSE(Controller().isGameFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, AllyArrivalTest,
    ::testing::Values(AllyArrival{"Warrior", "", false, 92}, AllyArrival{"Archer", "", false, 90},
                      AllyArrival{"Knight", "", false, 85}, AllyArrival{"Tinker", "", false, 85},
                      AllyArrival{"Paladin", "", false, 85}, AllyArrival{"Ninja", "", false, 85},
                      AllyArrival{"Necromancer", "", false, 80}, AllyArrival{"Thief", "", false, 90},
                      AllyArrival{"QueenOfArchers", "Warrior", false, 80},
                      AllyArrival{"Berserk", "Warrior", false, 75}, AllyArrival{"Undead", "", false, 100},
                      // Raised or summoned right at the end: still counted as its own kind.
                      AllyArrival{"Undead", "", true, 100}, AllyArrival{"Warrior", "", true, 92}),
    [](const auto& info) {
        // Test names must be unique within a suite, and Undead and Warrior both appear twice; the
        // suffix tells them apart.
        std::string name = info.param.unit_class;
        if (info.param.bornInside) name += "BornInside";
        return name;
    });

struct EnemyArrival {
    const char* unit_class;
    int allyHealth;
    int hitSounds;
};

class EnemyArrivalTest : public ControllerTest, public ::testing::WithParamInterface<EnemyArrival> {};

// A Spiderling is still removed on arrival, but it takes no health, plays no hit sound and does
// not set off the indicator.
TEST_P(EnemyArrivalTest, DamagesThePlayersBaseByTenExceptASpiderling) {
    const EnemyArrival& c = GetParam();
    Started();
    engine::GameObject& unit = Spawn(c.unit_class, 0);
    ASSERT_TRUE(unit.CompareTag("Enemy"));
    Frames(1);
    Reach(unit, false);
    Frames(1);
    EXPECT_EQ(Controller().AllyHealth, c.allyHealth);
    EXPECT_EQ(Played("base hit"), c.hitSounds);
    EXPECT_TRUE(Unit(unit).IsDead);
    EXPECT_EQ(Controller().damage_indicator->IsTriggerSet("enemy"), c.allyHealth < 100);
    EXPECT_EQ(Controller().enemy_health, 100);
}

INSTANTIATE_TEST_SUITE_P(Classes, EnemyArrivalTest,
                         ::testing::Values(EnemyArrival{"Goblin Melee", 90, 1}, EnemyArrival{"Skeleton Range", 90, 1},
                                           EnemyArrival{"Ogre", 90, 1}, EnemyArrival{"Spiderling", 100, 0}),
                         [](const auto& info) {
                             std::string name = info.param.unit_class;
                             // Test names may not contain spaces, so "Goblin Melee" becomes
                             // "GoblinMelee".
                             std::erase(name, ' ');
                             return name;
                         });

// This matters in every battle: units start only 0.3 from the centre of their own end's trigger,
// which is 1 wide, so they are inside it from the beginning. The two units stand 8 apart, so
// neither moved trigger touches the other one.
TEST_F(ControllerTest, EachTriggerIgnoresItsOwnSide) {
    Started();
    engine::GameObject& ally = Spawn("Warrior", -4, 0);
    engine::GameObject& enemy = Spawn("Goblin Melee", 4, 2);
    Frames(1);
    Reach(ally, false);  // an ally at its own end
    Frames(1);
    Reach(enemy, true);  // an enemy at its own end
    Frames(1);
    EXPECT_EQ(Controller().AllyHealth, 100);
    EXPECT_EQ(Controller().enemy_health, 100);
    EXPECT_FALSE(Unit(ally).IsDead);
    EXPECT_FALSE(Unit(enemy).IsDead);
}

// ---- The end of the battle -----------------------------------------------------------------------

TEST_F(ControllerTest, ThePlayersBaseAt5HitTwiceFor10FallsOnceAndIgnoresTheSecondHit) {
    GlobalData::SetInt("GameMode", 0);
    Started();
    // The generator sits on the controller's own object, and the counting routine stands in for
    // its stream of enemies: if the generator went on running, the count would grow.
    auto& generator = controller->gameObject().AddComponent<ClassicGenerator>();
    int streamSeconds = 0;
    generator.StartRoutine(CountSeconds(streamSeconds));
    // The first hit of 10 takes the 5 down to 0 instead of -5 and ends the battle; the second one
    // finds it already over.
    Controller().AllyHealth = 5;
    // Both goblins share x = 0 in different lanes, so moving the trigger once catches them
    // together.
    engine::GameObject& first = Spawn("Goblin Melee", 0, 0);
    engine::GameObject& second = Spawn("Goblin Melee", 0, 2);
    Frames(1);
    Reach(first, false);  // both stand in the trigger: they enter in the same step
    Frames(1);

    EXPECT_EQ(Controller().AllyHealth, 0);
    EXPECT_EQ(Text(Controller().txt_ally_hp), "0");
    EXPECT_EQ(Controller().ally_slider->value(), 0);
    EXPECT_TRUE(Controller().isGameFinished);
    EXPECT_EQ(Played("defeat"), 1);
    EXPECT_EQ(Played("victory"), 0);
    EXPECT_EQ(GlobalData::GetInt("StatsDefeats"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 0);
    EXPECT_TRUE(Unit(first).IsDead);
    EXPECT_TRUE(Unit(second).IsDead);
    // The hit after the fall switched the controller off; the generator sends nothing more.
    EXPECT_FALSE(Controller().enabled());
    EXPECT_FALSE(generator.enabled());
    EXPECT_EQ(generator.routineCount(), 0u);

    // Direct hits on both bases and about two more seconds must change nothing: no health, no
    // clock, no second defeat in the statistics. The same wait would have let the counting routine
    // pass one second.
    const float clock = Controller().CurrentRoundTime;
    Controller().DoDamage(10, true);
    Controller().DoDamage(10, false);
    Frames(120);
    EXPECT_EQ(Controller().AllyHealth, 0);
    EXPECT_EQ(Controller().enemy_health, 100);
    EXPECT_EQ(Controller().CurrentRoundTime, clock);
    EXPECT_EQ(Played("defeat"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsDefeats"), 1);
    EXPECT_EQ(streamSeconds, 0);
}

TEST_F(ControllerTest, TheEnemyBaseFallingWinsTheBattleOnce) {
    Started();
    // Exactly the damage of one Warrior, so the base lands on 0 without any excess: reaching 0 is
    // enough to win.
    Controller().enemy_health = 8;
    engine::GameObject& warrior = Spawn("Warrior", 0, 0);
    // Stands 4 away from the Warrior in another lane, far from the moved trigger, so only the
    // victory can remove it.
    engine::GameObject& goblin = Spawn("Goblin Melee", 4, 2);
    Frames(1);
    Reach(warrior, true);
    Frames(1);
    EXPECT_EQ(Controller().enemy_health, 0);
    EXPECT_EQ(Text(Controller().txt_enemy_hp), "0");
    EXPECT_EQ(Controller().enemy_slider->value(), 0);
    EXPECT_TRUE(Controller().isGameFinished);
    EXPECT_EQ(Played("victory"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsVictories"), 1);
    EXPECT_TRUE(Unit(goblin).IsDead) << "a victory clears the field";
    EXPECT_EQ(Controller().AllyHealth, 100);
}

TEST_F(ControllerTest, ABigHitShowsZeroNeverANegativeHealth) {
    Started();
    // With true as the second argument the hit goes to the player's base, with false to the
    // enemy's. Here 1000 against 100 health must stop at 0, both in the field and on the label.
    Controller().DoDamage(1000, true);
    EXPECT_EQ(Controller().AllyHealth, 0);
    EXPECT_EQ(Text(Controller().txt_ally_hp), "0");
}

class ArenaEndTest : public ControllerTest {
protected:
    ArenaManager& StartArena() {
        // The arena is added before Build(), so it already exists when the controller is created.
        // The counting routine starts only after the setup frame, and stands in for the wave
        // timer.
        ArenaManager& arena = AddArena(true, 3);
        Started();
        Controller().isArenaOn = true;
        arena.StartRoutine(CountSeconds(waveSeconds));
        return arena;
    }
    // A member rather than a local of StartArena(), because the routine goes on writing to it
    // after that function has returned.
    int waveSeconds = 0;
};

TEST_F(ArenaEndTest, AnAllyAtTheEnemyEndDoesNoDamageAndLeavesTheWavesRunning) {
    ArenaManager& arena = StartArena();
    engine::GameObject& warrior = Spawn("Warrior", 0);
    Frames(1);
    Reach(warrior, true);
    Frames(1);
    EXPECT_TRUE(Unit(warrior).IsDead);
    EXPECT_EQ(Controller().enemy_health, 100);
    // Still blank, as the label was created: in the arena an arrival at the enemy end writes
    // neither the label nor the bar, although the indicator plays.
    EXPECT_EQ(Text(Controller().txt_enemy_hp), "");
    EXPECT_EQ(Controller().enemy_slider->value(), 100);
    EXPECT_TRUE(Controller().damage_indicator->IsTriggerSet("ally"));
    EXPECT_FALSE(Controller().isGameFinished);
    EXPECT_TRUE(arena.enabled());
    // Slightly more than two seconds of frames, so a timer left running must have counted at least
    // twice.
    Frames(125);
    EXPECT_GE(waveSeconds, 2) << "the wave timer runs on after an ally got through";
}

TEST_F(ArenaEndTest, ThePlayersBaseFallingStopsTheWaves) {
    ArenaManager& arena = StartArena();
    // Exactly one goblin hit, so the first arrival ends the battle.
    Controller().AllyHealth = 10;
    engine::GameObject& goblin = Spawn("Goblin Melee", 0);
    Frames(1);
    Reach(goblin, false);
    Frames(1);
    ASSERT_TRUE(Controller().isGameFinished);
    EXPECT_FALSE(arena.enabled());
    EXPECT_EQ(arena.routineCount(), 0u);
    // The count so far is kept for comparison, since the timer ran during the frames before the
    // fall. Three more seconds must add nothing to it, and the wave number stays at the 3 the
    // arena was created with.
    const int seconds = waveSeconds;
    Frames(180);
    EXPECT_EQ(waveSeconds, seconds) << "no wave and no record under the end screen";
    EXPECT_EQ(arena.wave_num, 3);
}

}  // namespace
}  // namespace game
