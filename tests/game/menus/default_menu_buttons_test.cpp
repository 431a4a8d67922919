// The battle's pause and end buttons on a small battle-like scene: a pause panel, a music source
// that pauses with the game, the battle's sound switch and a scene flow without a transition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/battle/control/player_level_manager.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/menus/default_menu_buttons.h"
#include "game/menus/scenes_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/texts/global_translate_system.h"

namespace game {
namespace {

// Clicks the buttons of a small scene by name and checks what each click changes: time scale,
// panel, music, saved totals and the scene that loads. The fixture constructor fills an in-memory
// store, registers the scenes and loads this one, and Build leaves panel_ and music_ pointing into
// the scene just built. Tests then move time with eng.Advance, at 60 frames per second, so the
// state right after a click can be told from the state after a delay. Settings read at load need a
// fresh LoadSceneNow after they change.
constexpr int kBattleLike = 9;

// The samples are all zero because nothing listens to them; the tests tell sounds apart by clip
// name, as Clicks does with "click".
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, std::vector<float>(44100 * 2, 0.0f));
}

class DefaultMenuButtonsTest : public ::testing::Test {
protected:
    // Settings go in before the scene loads, since AudioManager reads the sound switch only once,
    // on creation. The members, scoped store included, already exist when this body runs.
    DefaultMenuButtonsTest() {
        GlobalStats::ClearStatistics();
        GlobalData::SetInt("FirstLaunch", 1);
        GlobalData::SetString("Language", "en");
        GlobalData::SetInt("Sound", 1);
        // Empty scenes are enough as targets: the tests only ask which index became active.
        for (int index : {0, 1, 2}) eng.scenes().Register(index, "Target", [](engine::Scene&) {});
        // Build runs again on every load of this index, so panel_ and music_ follow the newest
        // scene.
        eng.scenes().Register(kBattleLike, "BattleLike", [this](engine::Scene& s) { Build(s); });
        eng.scenes().LoadSceneNow(kBattleLike);
        // The first frame lets the active buttons start and write their captions.
        eng.Advance(1);
    }
    // Statistics and time scale are static and outlive the fixture. A test that ends paused, at
    // scale 0, would otherwise hand a frozen clock to the next one.
    ~DefaultMenuButtonsTest() override {
        GlobalStats::ClearStatistics();
        engine::Time::SetTimeScale(1);
    }

    void Build(engine::Scene& s) {
        s.CreateObject("ScenesManager").AddComponent<ScenesManager>();
        engine::GameObject& sound = s.CreateObject("AudioManager");
        sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<AudioManager>();
        engine::GameObject& music = s.CreateObject("MusicController");
        // The music loops so that it cannot run out during a test; isPlaying turning false then
        // means that something paused it.
        auto& source = music.AddComponent<engine::AudioSource>(Clip("battle_theme"));
        source.loop = true;
        source.Play();

        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& panel = s.CreateObject("PausePanel", &canvas);
        panel_ = engine::Ref<engine::GameObject>(&panel);
        music_ = engine::Ref<engine::AudioSource>(&source);
        // Every button gets the same list in the same order: the panel in slot 0, the music object
        // in slot 1. panel_ must be set before this line because its value is copied here.
        const std::vector<engine::Ref<engine::GameObject>> objects{panel_, engine::Ref<engine::GameObject>(&music)};
        // Txt is made as the button's first child, which is where Caption looks for it. With
        // labelled false the child exists but carries no Label, the case BtnContinue covers.
        auto button = [&](const char* name, engine::GameObject& parent, bool labelled) {
            engine::GameObject& o = s.CreateObject(name, &parent);
            engine::GameObject& caption = s.CreateObject("Txt", &o);
            // The placeholder differs from every expected caption, so a button that failed to
            // label itself would show up in the caption test.
            if (labelled) caption.AddComponent<engine::ui::Label>("scene text");
            o.AddComponent<engine::AudioSource>(Clip("click"));
            o.AddComponent<engine::ui::Button>();
            o.AddComponent<DefaultMenuButtons>().some_obj = objects;
        };
        button("BtnPause", canvas, true);
        button("BtnResume", panel, true);
        button("BtnMenu", panel, true);
        button("BtnRestart", canvas, true);
        button("BtnContinue", canvas, false);
        button("BtnNothing", canvas, true);
        // Hidden only after its buttons are in place, so each test starts with the panel closed,
        // as in a running battle.
        panel.SetActive(false);
    }

    // Searches root by root and throws when nothing matches, so the returned reference always
    // names a real object. The walk never asks whether an object is active.
    engine::GameObject& Find(const std::string& name) {
        for (engine::GameObject* root : eng.scenes().activeScene()->roots())
            if (engine::GameObject* o = Below(*root, name)) return *o;
        throw std::runtime_error("no " + name);
    }
    // Depth first, the object itself before its children. With repeated names, such as Txt, the
    // first one met wins.
    static engine::GameObject* Below(engine::GameObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        for (engine::GameObject* c : o.transform().children())
            if (auto* f = Below(*c, name)) return f;
        return nullptr;
    }
    // Calls the button directly, without a pointer or a frame, so checks right after it see only
    // what the click itself did. A failed ASSERT leaves this helper but not the calling test.
    void Click(const std::string& name) { ASSERT_TRUE(Find(name).GetComponent<engine::ui::Button>()->Click()); }
    // Relies on child 0 being a Txt with a Label, so BtnContinue must not be asked for here.
    std::string Caption(const std::string& name) {
        return Find(name).transform().GetChild(0)->GetComponent<engine::ui::Label>()->text;
    }
    bool MusicPaused() { return platform.nullMixer().paused() || !music_->isPlaying(); }
    // This scene has no transition, so a load starts at the click and takes a few frames.
    void RunLoad() { eng.Advance(6); }
    int Clicks() { return platform.nullMixer().PlayCount("click"); }

    // The order of these members matters: scoped and eng use the store, and eng uses the platform.
    // C++ destroys in reverse, so the references and the engine go before what they depend on.
    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
    engine::HeadlessPlatform platform;
    engine::Engine eng{platform, &store};
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::AudioSource> music_;
};

TEST_F(DefaultMenuButtonsTest, PauseFreezesTheBattleATenthOfASecondAfterTheClick) {
    Click("BtnPause");
    // The click sound is counted before any frame has run, so it does not wait for the pause
    // delay.
    EXPECT_EQ(Clicks(), 1);
    eng.Advance(3);  // 0.05 s: nothing yet
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(music_->isPlaying());
    // Three and four frames make seven, about 0.117 s, just over the delay.
    eng.Advance(4);  // past 0.1 s
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(music_->isPlaying());
}

TEST_F(DefaultMenuButtonsTest, ResumeRestoresSpeedAtOnceAndHidesThePanelATenthLater) {
    Click("BtnPause");
    eng.Advance(8);
    ASSERT_EQ(engine::Time::timeScale(), 0);

    Click("BtnResume");
    // Checked before any frame: speed comes back inside the click, while panel and music wait for
    // the delay.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    eng.Advance(2);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_FALSE(music_->isPlaying());
    // Two frames were 0.033 s; with these six the total is 0.133 s, past the tenth.
    eng.Advance(6);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_TRUE(music_->isPlaying());
}

TEST_F(DefaultMenuButtonsTest, ResumeLeavesTheMusicPausedWhenTheBattleIsSilent) {
    GlobalData::SetInt("Sound", 0);
    // The first scene was built with sound on, so it is loaded again to pick up the new switch.
    eng.scenes().LoadSceneNow(kBattleLike);
    eng.Advance(1);
    Click("BtnPause");
    eng.Advance(8);
    Click("BtnResume");
    eng.Advance(8);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(DefaultMenuButtonsTest, MenuSavesWhatTheBattleEarnedAndLeavesTheLevelAloneWithoutAManager) {
    GlobalData::SetInt("Gold", 100);
    GlobalData::SetInt("PlayerLvl", 3);
    GlobalData::SetInt("PlayerXP", 40);
    GlobalStats::AddGold(25);
    GlobalStats::AddGems(2);
    GlobalStats::AddToStats("Enemies Killed");
    GlobalStats::AddToStats("Units Summoned");
    // Guards the premise: with no level manager in the scene, level 3 and 40 XP must come through
    // the save unchanged.
    ASSERT_EQ(PlayerLevelManager::player_level_manager.get(), nullptr);
    Click("BtnPause");
    eng.Advance(8);
    ASSERT_EQ(engine::Time::timeScale(), 0);

    Click("BtnMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Read before RunLoad, so the save has to happen inside the click, ahead of the scene change.
    // Gold adds to the stored balance: 100 + 25 = 125.
    EXPECT_EQ(GlobalData::GetInt("Gold"), 125);
    EXPECT_EQ(GlobalData::GetInt("Gems"), 2);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 25);
    EXPECT_EQ(GlobalData::GetInt("StatsGemsCollected"), 2);
    EXPECT_EQ(GlobalData::GetInt("StatsKilled"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsSummoned"), 1);
    EXPECT_EQ(GlobalData::GetInt("PlayerLvl"), 3);
    EXPECT_EQ(GlobalData::GetInt("PlayerXP"), 40);
    // The battle's running total is emptied once saved, so the same 25 gold cannot be added twice.
    EXPECT_EQ(GlobalStats::GoldEarned(), 0);
    RunLoad();
    EXPECT_EQ(eng.scenes().activeIndex(), 0);
}

struct Leave {
    const char* button;
    int target;
};

class DefaultMenuButtonsLeaveTest : public DefaultMenuButtonsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(DefaultMenuButtonsLeaveTest, EndScreenButtonsLoadTheirScene) {
    // BtnMenu sits inside the panel, so the panel is opened and given a frame before the click.
    panel_->SetActive(true);
    eng.Advance(1);
    Click(GetParam().button);
    RunLoad();
    EXPECT_EQ(eng.scenes().activeIndex(), GetParam().target);
}

// The case name drops the first three letters, so "BtnRestart" becomes "Restart".
INSTANTIATE_TEST_SUITE_P(Buttons, DefaultMenuButtonsLeaveTest,
                         ::testing::Values(Leave{"BtnRestart", 1}, Leave{"BtnContinue", 2}, Leave{"BtnMenu", 0}),
                         [](const auto& info) { return std::string(info.param.button).substr(3); });

TEST_F(DefaultMenuButtonsTest, RestartFromThePausePanelStartsTheNextBattleAtNormalSpeed) {
    // Registers index 1 again, this time with a ScenesManager in the scene, unlike the fixture's
    // empty target.
    eng.scenes().Register(1, "Battle", [](engine::Scene& s) {
        s.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    });
    Click("BtnPause");
    eng.Advance(8);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Click("BtnRestart");
    RunLoad();
    EXPECT_EQ(eng.scenes().activeIndex(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DefaultMenuButtonsTest, ButtonsLabelThemselvesInTheCurrentLanguage) {
    EXPECT_EQ(Caption("BtnPause"), "Pause");
    EXPECT_EQ(Caption("BtnRestart"), "Restart");
    // A role the catalogue does not translate shows its key in English...
    EXPECT_EQ(Caption("BtnNothing"), "Nothing");

    // A language change is followed by a reload, because the captions already written belong to
    // the old scene.
    GlobalData::SetString("Language", "ru");
    eng.scenes().LoadSceneNow(kBattleLike);
    eng.Advance(1);
    // The panel's buttons label themselves when the panel first shows.
    panel_->SetActive(true);
    eng.Advance(1);
    EXPECT_EQ(Caption("BtnPause"), "Пауза");
    EXPECT_EQ(Caption("BtnResume"), "Возобновить");
    EXPECT_EQ(Caption("BtnMenu"), "Меню");
    // ...and nothing in Russian.
    EXPECT_EQ(Caption("BtnNothing"), "");
}

TEST_F(DefaultMenuButtonsTest, UnknownRoleOnlyClicks) {
    Click("BtnNothing");
    // Ten frames are 0.167 s, longer than the pause delay, so a late effect would have shown by
    // now.
    eng.Advance(10);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(eng.scenes().activeIndex(), kBattleLike);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(panel_->activeSelf());
}

}  // namespace
}  // namespace game
