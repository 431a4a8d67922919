// The menu screen: the game-mode panel, the settings panel and its switches, the language
// reload, the caption pulse and the player's level and balances.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/data/global_data.h"
#include "game/menus/scenes_manager.h"
#include "game/menus/settings_sound_button.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

using game::GlobalData;

// The constructor loads the menu, so tests start with it on screen; one that needs other stored
// values writes them and calls Load again, since the screen reads them as it starts.
class MenuSceneTest : public ScenesTest {
protected:
    MenuSceneTest() { Load(game::kMenuScene); }

    // A running total, so tests compare it with a count taken just before the tap.
    int Clicks() { return platform.nullMixer().PlayCount("click"); }
    engine::AudioSource& Music() { return Get<engine::AudioSource>("MenuMusic"); }
    // Reloads the menu the way the settings do and waits until the new one runs.
    void ExpectMenuReloaded() {
        // The change is only the first half: the extra frame lets the new scene's objects run once
        // before their captions are read.
        EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene);
        eng.Advance(1);
    }
};

TEST_F(MenuSceneTest, ArenaIsStoredAndLitAndClosingDarkensThePanelAfterAFifthOfASecond) {
    EXPECT_FALSE(Object("GamemodePanel").activeSelf());
    ASSERT_TRUE(Click("BtnGamemode"));
    EXPECT_TRUE(Object("GamemodePanel").activeSelf());
    // Play is locked while the panel is open with no mode picked, and Click() on a locked button
    // returns false.
    EXPECT_FALSE(ButtonOf("BtnPlay").interactable);
    EXPECT_FALSE(ButtonOf("BtnPlay").Click());

    ASSERT_TRUE(Click("BtnArena"));
    EXPECT_EQ(GlobalData::GetInt("GameMode"), 1);
    EXPECT_TRUE(ButtonOf("BtnPlay").interactable);
    EXPECT_TRUE(Object("OutlineArena").activeSelf());
    EXPECT_FALSE(Object("OutlineClassic").activeSelf());

    ASSERT_TRUE(Click("BtnClassic"));
    EXPECT_EQ(GlobalData::GetInt("GameMode"), 0);
    EXPECT_TRUE(Object("OutlineClassic").activeSelf());
    EXPECT_FALSE(Object("OutlineArena").activeSelf());
    // Arena is picked again so that the check after closing reads 1, which tells a kept mode from
    // a reset to 0.
    ASSERT_TRUE(Click("BtnArena"));

    ASSERT_TRUE(Click("BtnClose"));
    Seconds(0.1f);
    EXPECT_TRUE(Object("GamemodePanel").activeSelf());
    EXPECT_TRUE(Object("OutlineArena").activeSelf());
    // 0.1 + 0.15 = 0.25 s, past the 0.2 s delay; the checks at 0.1 s fall before it.
    Seconds(0.15f);
    EXPECT_FALSE(Object("GamemodePanel").activeSelf());
    EXPECT_FALSE(Object("OutlineArena").activeSelf());
    EXPECT_FALSE(Object("OutlineClassic").activeSelf());
    EXPECT_FALSE(ButtonOf("BtnPlay").interactable);
    EXPECT_EQ(GlobalData::GetInt("GameMode"), 1);
}

// The game-mode panel's dim layer lies over every menu button, the Settings one too: a tap
// where it shows through reaches the dim layer, not the settings.
TEST_F(MenuSceneTest, TheGameModePanelCoversTheSettingsButton) {
    const engine::Vec2 settings = eng.ui().ScreenCentre(Object("BtnSettings"));
    ASSERT_TRUE(Click("BtnGamemode"));
    eng.Advance(1);
    // The tap goes in as finger events at a screen point because the test is about which object
    // lies on top there; Down and Up get a frame each.
    eng.InjectFinger({engine::FingerEvent::Kind::Down, 0, settings});
    eng.Advance(1);
    eng.InjectFinger({engine::FingerEvent::Kind::Up, 0, settings});
    // 0.3 s outlasts the 0.2 s closing delay, so the last check also shows that a tap on the dim
    // layer does not close the panel.
    Seconds(0.3f);
    EXPECT_FALSE(Object("SettingsPanel").activeInHierarchy());
    EXPECT_TRUE(Object("GamemodePanel").activeInHierarchy());
}

TEST_F(MenuSceneTest, TowerDefenceIsShownButCannotBePicked) {
    ASSERT_TRUE(Click("BtnGamemode"));
    // Object names repeat the caption and must match byte for byte: the second-to-last letter of
    // "Defenсe" is Cyrillic, and "Choose" is followed by two spaces.
    EXPECT_FALSE(ButtonOf("BtnTower Defenсe (soon)").Click());
    EXPECT_EQ(Text("TxtTower Defenсe (soon)"), "Tower Defenсe (soon)");
    EXPECT_EQ(Text("TxtChoose  gamemode:"), "Choose  gamemode:");
}

TEST_F(MenuSceneTest, MusicSwitchStopsTheMenuMusicAndReadsOff) {
    ASSERT_TRUE(Music().isPlaying());
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(Object("SettingsPanel").activeSelf());
    eng.Advance(1);
    EXPECT_EQ(Text("TxtMusic"), "Music ON");
    const int before = Clicks();

    ASSERT_TRUE(Click("BtnMusic"));
    EXPECT_EQ(GlobalData::GetInt("Music"), 0);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Text("TxtMusic"), "Music OFF");
    auto& sw = Get<game::SettingsSoundButton>("BtnMusic");
    // sprites[0] is the off picture and sprites[1] the on picture.
    EXPECT_EQ(Get<engine::ui::Image>("BtnMusic").sprite, sw.sprites[0]);
    EXPECT_EQ(Clicks(), before + 1);

    ASSERT_TRUE(Click("BtnMusic"));
    EXPECT_EQ(GlobalData::GetInt("Music"), 1);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Get<engine::ui::Image>("BtnMusic").sprite, sw.sprites[1]);
}

TEST_F(MenuSceneTest, SwitchingSoundOnIsSilentAndSwitchingItOffStillClicks) {
    GlobalData::SetInt("Sound", 0);
    // The constructor has already loaded the menu with the default sound setting, so it is loaded
    // again to start with sound off.
    Load(game::kMenuScene);
    ASSERT_TRUE(Click("BtnSettings"));
    eng.Advance(1);
    EXPECT_EQ(Text("TxtSound"), "Sound OFF");
    const int before = Clicks();

    ASSERT_TRUE(Click("BtnSound"));
    EXPECT_EQ(GlobalData::GetInt("Sound"), 1);
    EXPECT_EQ(Text("TxtSound"), "Sound ON");
    // The click follows the setting as it was before the tap: 0 to 1 adds no click, 1 to 0 adds
    // one.
    EXPECT_EQ(Clicks(), before);

    ASSERT_TRUE(Click("BtnSound"));
    EXPECT_EQ(GlobalData::GetInt("Sound"), 0);
    EXPECT_EQ(Clicks(), before + 1);
}

TEST_F(MenuSceneTest, SettingsPanelClosesAFifthOfASecondAfterBack) {
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(Click("BtnBack"));
    Seconds(0.1f);
    EXPECT_TRUE(Object("SettingsPanel").activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(Object("SettingsPanel").activeSelf());
}

TEST_F(MenuSceneTest, TappingTheCurrentLanguageStoresNothingButStillReloads) {
    ASSERT_TRUE(Click("BtnSettings"));
    ASSERT_TRUE(Click("BtnEnglish"));
    ExpectMenuReloaded();
    EXPECT_EQ(GlobalData::GetString("Language"), "en");
    EXPECT_EQ(Text("TxtInventory"), "Inventory");
}

TEST_F(MenuSceneTest, RussianReloadsTheMenuWithEveryCaptionTranslated) {
    ASSERT_TRUE(Click("BtnSettings"));
    // A Ref reads null once its object is destroyed, so finding it equal to Music() after the
    // reload proves that the object itself survived, not just its name.
    const engine::Ref<engine::AudioSource> music(&Music());
    ASSERT_TRUE(Click("BtnRussian"));
    EXPECT_EQ(GlobalData::GetString("Language"), "ru");
    ExpectMenuReloaded();

    struct Caption {
        const char* label;
        const char* russian;
    };
    // Labels are found by their English object names, which stay the same in Russian; the "Arena"
    // caption reads the same in both languages.
    for (const Caption& c : {Caption{"TxtInventory", "Инвентарь"}, Caption{"TxtGuild", "Гильдия"},
                             Caption{"TxtStats", "Статистика"}, Caption{"TxtDonation", "Пожертвования"},
                             Caption{"TxtSettings", "Настройки"}, Caption{"TxtGamemode", "Нажмите, чтобы играть"},
                             Caption{"TxtClassic", "Классический"}, Caption{"TxtArena", "Arena"},
                             Caption{"TxtPlay", "Играть"}, Caption{"TxtTower Defenсe (soon)", "Защита Башни (скоро)"},
                             Caption{"TxtChoose  gamemode:", "Выберите  режим:"}, Caption{"TxtBack", "Назад"}})
        EXPECT_EQ(Text(c.label), c.russian) << c.label;
    EXPECT_EQ(Text("TxtPlayerLvl"), "Уровень игрока: 1");
    // The same music object plays on: a reload does not restart the theme.
    EXPECT_EQ(music.get(), &Music());
    EXPECT_TRUE(Music().isPlaying());

    // And the switch of the language now in use is the lit one.
    ASSERT_TRUE(Click("BtnSettings"));
    eng.Advance(1);
    // The language buttons use the same pair of pictures as the sound switch, so its sprites serve
    // as the reference.
    const auto& sw = Get<game::SettingsSoundButton>("BtnSound");
    EXPECT_EQ(Get<engine::ui::Image>("BtnRussian").sprite, sw.sprites[1]);
    EXPECT_EQ(Get<engine::ui::Image>("BtnEnglish").sprite, sw.sprites[0]);
}

TEST_F(MenuSceneTest, TapToPlayPulsesBetweenFaintAndSolid) {
    auto& caption = Get<engine::ui::Label>("TxtGamemode");
    EXPECT_EQ(caption.text, "Tap to play");
    float lowest = 1, highest = 0;
    // 420 frames are 7 s at 60 a second; every frame is sampled since the exact ends, 50/255
    // (about 0.196) and 1, may last only a moment.
    for (int i = 0; i < 420; ++i) {
        eng.Advance(1);
        lowest = std::min(lowest, caption.color.a);
        highest = std::max(highest, caption.color.a);
    }
    EXPECT_FLOAT_EQ(lowest, 50 / 255.0f);
    EXPECT_FLOAT_EQ(highest, 1);
}

TEST_F(MenuSceneTest, PlayerLevelAndBalancesShowTheStore) {
    GlobalData::SetInt("PlayerLvl", 4);
    GlobalData::SetInt("Gold", 1234);
    GlobalData::SetInt("Gems", 7);
    Load(game::kMenuScene);
    EXPECT_EQ(Text("TxtPlayerLvl"), "Player Level: 4");
    EXPECT_EQ(Text("TxtGold"), "1234");
    EXPECT_EQ(Text("TxtGems"), "7");
}

}  // namespace
}  // namespace content::testing
