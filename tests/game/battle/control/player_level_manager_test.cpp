// The player's level and experience: the need of a level, level-ups with the experience reset,
// the captions of the battle and of the menu, and storing at the end of a battle.
#include "game/battle/control/player_level_manager.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/control/player_lvl_info.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/presentation/new_lvl_animation.h"
#include "game/texts/global_translate_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace game {
namespace {

// Follows the player's experience from the store, through a battle, and back to the store and the
// menu. The level manager reads the stored level and experience when it is created, AddXP changes
// its own copy and the widgets, and saving writes the copy back, either directly or through the
// ledger. So a test must fill the store before it creates a manager or a menu display, and must
// run a frame before it reads the first captions. The ledger, the published manager and the
// language are static and outlive a test, which is why the fixture resets the ledger and the
// language.
struct NeedCase {
    int level;
    int need;
};

class ExperienceNeedTest : public ::testing::TestWithParam<NeedCase> {};

// The fraction is cut off: 2 to the power 1.1 is about 2.1435, so level 2 needs 214. A negative
// level gives 0, since such a power would be NaN, and a result too big for an int stops at the
// largest int.
TEST_P(ExperienceNeedTest, IsTheWholePartOf100TimesLevelToThe1Point1) {
    EXPECT_EQ(ExperienceNeed(GetParam().level), GetParam().need);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExperienceNeedTest,
                         ::testing::Values(NeedCase{0, 0}, NeedCase{1, 100}, NeedCase{2, 214}, NeedCase{3, 334},
                                           NeedCase{4, 459}, NeedCase{5, 587}, NeedCase{10, 1258},
                                           NeedCase{20, 2698}, NeedCase{50, 7393},
                                           // a damaged store: no NaN, no overflow
                                           NeedCase{-3, 0}, NeedCase{2147483647, 2147483647}));

class PlayerLevelTest : public engine::testing::EngineTest {
protected:
    PlayerLevelTest() { GlobalStats::ClearStatistics(); }
    // Runs while the in-memory store is still the current one, because members are destroyed after
    // the destructor's body.
    ~PlayerLevelTest() override {
        GlobalStats::ClearStatistics();
        GlobalTranslateSystem::language.clear();
    }

    // Has no effect on a manager that already exists, as the values are read on creation.
    void Store(int level, int xp) {
        GlobalData::SetInt("PlayerLvl", level);
        GlobalData::SetInt("PlayerXP", xp);
    }
    // The battle's experience bar with its two captions.
    template <class T>
    T& Display(const char* name) {
        // Serves the manager and the menu display alike, since both have the same three widget
        // fields. The widgets are attached after the component has been created, so the captions
        // can be filled on the first frame at the earliest.
        engine::GameObject& o = scene().CreateObject(name);
        T& shown = o.AddComponent<T>();
        shown.slider = &scene().CreateObject("Slider").AddComponent<engine::ui::Slider>();
        shown.txt_player_lvl = &scene().CreateObject("TxtLvl").AddComponent<engine::ui::Label>();
        shown.txt_player_xp = &scene().CreateObject("TxtXP").AddComponent<engine::ui::Label>();
        return shown;
    }
    PlayerLevelManager& Manager() { return Display<PlayerLevelManager>("Player Level"); }
    template <class T>
    static std::string LevelText(const T& m) { return m.txt_player_lvl->text; }
    template <class T>
    static std::string XPText(const T& m) { return m.txt_player_xp->text; }

    // Must stay declared before `scoped`, which refers to it: members are built in this order and
    // destroyed in reverse.
    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
};

TEST_F(PlayerLevelTest, PublishesItselfToCallersAndToTheScalingOnCreation) {
    Store(7, 10);
    PlayerLevelManager& m = Manager();
    EXPECT_EQ(PlayerLevelManager::player_level_manager.get(), &m);
    EXPECT_EQ(ClassicDifficultSystem::player_level_manager.get(), &m);
    EXPECT_EQ(published_player_level_saver, &m);
    EXPECT_EQ(m.player_lvl, 7);
    EXPECT_EQ(m.current_xp, 10);
    // Despite its name, new_xp is the experience needed to leave the current level, not an amount
    // gained.
    EXPECT_EQ(m.new_xp, ExperienceNeed(7));
    scene().Destroy(m.gameObject());
    // The removal is checked after a frame, which gives Destroy time to take effect.
    Frames(1);
    EXPECT_EQ(published_player_level_saver, nullptr) << "the ledger must not call a removed manager";
}

// 95 + 8 = 103 reaches the need of 100, so the level becomes 2, the experience 0 and the need 214.
// The first caption has one space before the number and the one written by a level-up has two. The
// exact texts keep that difference.
TEST_F(PlayerLevelTest, ALevelUpDropsTheSurplusAndUsesTwoSpacesInTheCaption) {
    Store(1, 95);
    PlayerLevelManager& m = Manager();
    Frames(1);
    EXPECT_EQ(LevelText(m), "Player Level: 1");
    EXPECT_EQ(XPText(m), "XP 95 / 100");
    EXPECT_EQ(m.slider->maxValue(), 100);
    EXPECT_EQ(m.slider->value(), 95);

    m.AddXP(8);
    EXPECT_EQ(m.player_lvl, 2);
    EXPECT_EQ(m.current_xp, 0) << "not 3: the surplus is dropped";
    EXPECT_EQ(m.new_xp, 214);
    EXPECT_EQ(m.slider->maxValue(), 214);
    EXPECT_EQ(m.slider->value(), 0);
    EXPECT_EQ(XPText(m), "XP 0 / 214");
    EXPECT_EQ(LevelText(m), "Player Level:  2");

    m.AddXP(13);
    EXPECT_EQ(m.player_lvl, 2);
    EXPECT_EQ(XPText(m), "XP 13 / 214");
    EXPECT_EQ(m.slider->value(), 13);
    EXPECT_EQ(LevelText(m), "Player Level:  2") << "only a level-up rewrites the level caption";
}

// Level 3 needs 334: 333 is not enough, and one more point reaches it exactly. The million would
// cover many levels, but a call compares with the need once and then drops the rest.
TEST_F(PlayerLevelTest, ExactlyTheNeedLevelsUpAndOneCallRaisesAtMostOneLevel) {
    Store(3, 0);
    PlayerLevelManager& m = Manager();
    Frames(1);
    m.AddXP(333);
    EXPECT_EQ(m.player_lvl, 3);
    m.AddXP(1);
    EXPECT_EQ(m.player_lvl, 4);
    m.AddXP(1000000);
    EXPECT_EQ(m.player_lvl, 5);
    EXPECT_EQ(m.current_xp, 0);
}

// With nothing stored the level is 0 and its need is 0, so any gain meets it. The 3 points are
// dropped like any other surplus, and the need becomes 100.
TEST_F(PlayerLevelTest, AStoreWithoutLevelGivesNeedZeroSoTheFirstKillLevelsUp) {
    PlayerLevelManager& m = Manager();
    Frames(1);
    EXPECT_EQ(m.new_xp, 0);
    EXPECT_EQ(LevelText(m), "Player Level: 0");
    EXPECT_EQ(XPText(m), "XP 0 / 0");
    m.AddXP(3);
    EXPECT_EQ(m.player_lvl, 1);
    EXPECT_EQ(XPText(m), "XP 0 / 100");
}

TEST_F(PlayerLevelTest, ADamagedStoreNeverGivesANegativeLevelOrOverflows) {
    Store(-4, -50);
    PlayerLevelManager& m = Manager();
    EXPECT_EQ(m.player_lvl, 0);
    EXPECT_EQ(m.current_xp, 0);
    // Asks the scaling without passing it a manager: it uses the one that published itself on
    // creation.
    EXPECT_EQ(ClassicDifficultSystem::CalculatePlayerXP(), 0) << "the scaling sees a number, not NaN";

    Store(1, 99);
    PlayerLevelManager& big = Manager();
    // 99 plus the largest int does not fit in an int. A sum that wrapped to a negative number
    // would miss the need, and the level would stay 1.
    big.AddXP(2147483647);
    EXPECT_EQ(big.player_lvl, 2);
}

TEST_F(PlayerLevelTest, ALevelUpStartsTheBanner) {
    engine::GameObject& bannerObject = scene().CreateObject("New Level");
    // The banner is kept inactive until glow_obj is set, so the component does not wake up without
    // it.
    bannerObject.SetActive(false);
    engine::GameObject& glow = scene().CreateObject("Glow", &bannerObject);
    glow.AddComponent<engine::ui::Label>();
    glow.SetActive(false);
    bannerObject.AddComponent<NewLvlAnimation>().glow_obj = glow;
    bannerObject.SetActive(true);

    Store(1, 0);
    PlayerLevelManager& m = Manager();
    Frames(1);
    // The first 50 of 100 must not start the banner. The second 50 reaches the need and does.
    m.AddXP(50);
    EXPECT_FALSE(glow.activeSelf());
    m.AddXP(50);
    EXPECT_TRUE(glow.activeSelf());
}

// The slider, both labels and the banner are absent here, so AddXP has to work without any of
// them.
TEST_F(PlayerLevelTest, WithoutBannerOrWidgetsALevelUpStillCounts) {
    Store(1, 0);
    PlayerLevelManager& m = scene().CreateObject("Bare").AddComponent<PlayerLevelManager>();
    Frames(1);
    m.AddXP(100);
    EXPECT_EQ(m.player_lvl, 2);
}

// The 8 points raise the level and are dropped, then 20 count towards level 2. The ledger's save
// reaches the manager through the published saver, so level and experience are stored together
// with the battle's counts.
TEST_F(PlayerLevelTest, SavingStoresLevelAndExperienceThroughTheLedger) {
    Store(1, 95);
    PlayerLevelManager& m = Manager();
    Frames(1);
    m.AddXP(8);
    m.AddXP(20);
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 1) << "the store is written only at the end";
    GlobalStats::SaveStatistics();
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 2);
    EXPECT_EQ(GlobalData::GetInt("PlayerXP"), 20);
}

TEST_F(PlayerLevelTest, MenuShowsTheStoredValuesWithTheTranslatedCaption) {
    Store(3, 50);
    GlobalTranslateSystem::language = "en";
    PlayerLvlInfo& en = Display<PlayerLvlInfo>("Info");
    Frames(1);
    EXPECT_EQ(LevelText(en), "Player Level: 3");
    EXPECT_EQ(XPText(en), "XP 50 / 334");
    EXPECT_EQ(en.slider->maxValue(), 334);
    EXPECT_EQ(en.slider->value(), 50);
    // Gives the need with its fraction, about 334.84, while the caption and the slider use the
    // whole 334.
    EXPECT_FLOAT_EQ(en.CalculatePlayerXP(), 100 * std::pow(3.0f, 1.1f));

    GlobalTranslateSystem::language = "ru";
    // A new display is made for each language, and its caption is checked after its own first
    // frame.
    PlayerLvlInfo& ru = Display<PlayerLvlInfo>("Info");
    Frames(1);
    EXPECT_EQ(LevelText(ru), "Уровень игрока: 3");

    GlobalTranslateSystem::language = "";  // translates nothing: the key shows
    PlayerLvlInfo& none = Display<PlayerLvlInfo>("Info");
    Frames(1);
    EXPECT_EQ(LevelText(none), "Player Level: 3");
}

// 95 + 10 levels up and drops the surplus, then 7 are counted. The save must come before the
// display is created, because the menu takes its values from the store and not from the manager.
TEST_F(PlayerLevelTest, MenuShowsWhatTheLastBattleStored) {
    Store(1, 95);
    PlayerLevelManager& m = Manager();
    Frames(1);
    m.AddXP(10);
    m.AddXP(7);
    m.SaveStatistics();
    PlayerLvlInfo& info = Display<PlayerLvlInfo>("Info");
    Frames(1);
    EXPECT_EQ(info.player_lvl, 2);
    EXPECT_EQ(XPText(info), "XP 7 / 214");
}

}  // namespace
}  // namespace game
