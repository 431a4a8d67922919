// The Arena's waves: a new wave every 15 to 24 whole seconds from the first tick, announced by
// the banner, the record written the moment a wave beats it, nothing at all in Classic mode, and
// no wave counted once the battle is over.
#include "game/battle/enemies/arena_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/battle/enemies/new_wave_animation.h"
#include "tests/game/battle/enemies/enemies_fixture.h"

namespace game {
namespace {

using engine::Random;

class ArenaManagerTest : public testing::EnemiesTest {
protected:
    // The banner as the scene builds it: its visible part first, with the glow label, and the
    // plain label on that part's first child.
    NewWaveAnimation& Banner() {
        engine::GameObject& o = scene().CreateObject("Wave Banner");
        o.SetActive(false);
        o.transform().localPosition = {30, -235, 0};
        glow = &scene().CreateObject("Glow", &o);
        glowLabel = &glow->AddComponent<engine::ui::Label>("WAVE 0");
        engine::GameObject& plain = scene().CreateObject("Text", glow);
        plainLabel = &plain.AddComponent<engine::ui::Label>("WAVE 0");
        glow->SetActive(false);
        o.AddComponent<engine::AudioSource>(Clip("Wave"));
        auto& b = o.AddComponent<NewWaveAnimation>();
        o.SetActive(true);
        return b;
    }

    ArenaManager& Arena(int gameMode) {
        GlobalData::SetInt("GameMode", gameMode);
        controllerObj = &scene().CreateObject("Game Controller");
        controller = &controllerObj->AddComponent<DefaultGameController>();
        controller->SetEnabled(false);  // a holder of the end flag only
        DefaultGameController::default_controller = controller;
        slider = &scene().CreateObject("Enemy Health Bar");
        banner = &Banner();
        engine::GameObject& o = scene().CreateObject("Arena Manager");
        o.SetActive(false);
        auto& a = o.AddComponent<ArenaManager>();
        a.enemy_slider = slider;
        a.wave_anim = banner;
        o.SetActive(true);
        return a;
    }

    // Frames until the wave number changes (at most `limit` seconds); the seconds it took.
    float UntilNextWave(ArenaManager& a, float limit = 30) {
        const int wave = a.wave_num;
        int frames = 0;
        while (a.wave_num == wave && frames < limit * 60) {
            Frames(1);
            ++frames;
        }
        return frames / 60.0f;
    }

    engine::GameObject* slider = nullptr;
    NewWaveAnimation* banner = nullptr;
    engine::GameObject* glow = nullptr;
    engine::ui::Label* glowLabel = nullptr;
    engine::ui::Label* plainLabel = nullptr;
};

TEST_F(ArenaManagerTest, ClassicModeShowsNoWaveAndWritesNoRecord) {
    std::vector<std::string> written;
    store.SetWriteObserver([&](std::string_view key) { written.emplace_back(key); });
    ArenaManager& a = Arena(0);
    EXPECT_EQ(ArenaManager::instance.get(), &a) << "published in both modes";
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(a.isArenaOn);
    Frames(60 * 60);
    EXPECT_EQ(a.wave_num, 1);
    EXPECT_TRUE(slider->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(controller->isArenaOn);
    EXPECT_EQ(std::count(written.begin(), written.end(), "MaxWave"), 0);
    store.SetWriteObserver(nullptr);
}

TEST_F(ArenaManagerTest, FirstTickHidesTheEnemyBarAndTellsTheController) {
    GlobalData::SetInt("MaxWave", 6);
    ArenaManager& a = Arena(1);
    EXPECT_TRUE(a.isArenaOn);
    EXPECT_EQ(a.wave_record, 6);
    EXPECT_TRUE(slider->activeSelf());
    Frames(1);
    EXPECT_FALSE(slider->activeSelf());
    EXPECT_TRUE(controller->isArenaOn);
    EXPECT_EQ(a.wave_num, 1) << "wave 1 is never announced";
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(ArenaManagerTest, WavesComeAfterWholeSecondsFrom15To24) {
    ArenaManager& a = Arena(1);
    Random::ScriptInts({15, 24, -5, 99});  // -5 and 99 are clamped into [15, 25)
    Frames(1);
    const float expected[] = {15, 24, 15, 24};
    for (int i = 0; i < 4; ++i) {
        const float took = UntilNextWave(a);
        EXPECT_NEAR(took, expected[i], 0.05f) << "wave " << i + 2;
        EXPECT_EQ(a.wave_num, i + 2);
    }
    Random::Seed(4);
    for (int i = 0; i < 20; ++i) {
        const float took = UntilNextWave(a);
        EXPECT_GE(took, 14.95f);
        EXPECT_LE(took, 24.05f);
    }
}

TEST_F(ArenaManagerTest, BannerShowsTheNewWaveOnBothLabels) {
    ArenaManager& a = Arena(1);
    Random::ScriptInts({15, 15, 15, 15, 15, 15});
    Frames(1);
    for (int wave = 2; wave <= 7; ++wave) {
        UntilNextWave(a);
        EXPECT_EQ(banner->wave_num, wave);
        EXPECT_EQ(glowLabel->text, "WAVE " + std::to_string(wave));
        EXPECT_EQ(plainLabel->text, glowLabel->text);
        EXPECT_TRUE(glow->activeSelf());
    }
    EXPECT_EQ(Played("Wave"), 6);
}

struct RecordCase {
    int stored;
    int waves;          // new waves reached
    int expectedStore;  // -1: never written
};

TEST_F(ArenaManagerTest, RecordIsWrittenTheMomentAWaveBeatsIt) {
    const RecordCase cases[] = {
        {3, 1, -1},  // wave 2 does not beat 3
        {3, 2, -1},  // wave 3 ties it
        {3, 3, 4},
        {3, 4, 5},
        {0, 1, 2},
    };
    for (const RecordCase& c : cases) {
        eng.scenes().LoadSceneNow(0);
        GlobalData::SetInt("MaxWave", c.stored);
        ArenaManager& a = Arena(1);
        Random::ClearScript();
        Random::ScriptInts({15, 15, 15, 15, 15, 15});
        Frames(1);
        for (int w = 0; w < c.waves; ++w) UntilNextWave(a);
        // Read in the frame the wave began: the store holds it before the battle ends.
        EXPECT_EQ(GlobalData::GetInt("MaxWave"), c.expectedStore < 0 ? c.stored : c.expectedStore)
            << "record " << c.stored << ", wave " << a.wave_num;
        EXPECT_EQ(a.wave_record, std::max(c.stored, a.wave_num));
    }
}

// What the battle controller does at the end of the battle, and the arena side's own guard:
// the wave number and the record never rise under the end screen.
TEST_F(ArenaManagerTest, EndOfTheBattleStopsTheWaves) {
    ArenaManager& a = Arena(1);
    Random::ScriptInts({15, 15});
    Frames(1);
    UntilNextWave(a);
    ASSERT_EQ(a.wave_num, 2);
    a.StopAllRoutines();
    a.SetEnabled(false);
    Frames(60 * 60);
    EXPECT_EQ(a.wave_num, 2);
    EXPECT_EQ(GlobalData::GetInt("MaxWave"), 2);
}

TEST_F(ArenaManagerTest, NoWaveIsCountedAfterTheBattleHasFinished) {
    ArenaManager& a = Arena(1);
    Random::ScriptInts({15, 15});
    Frames(1);
    UntilNextWave(a);
    controller->isGameFinished = true;  // the player's base fell; the stop has not come yet
    Frames(60 * 60);
    EXPECT_EQ(a.wave_num, 2);
    EXPECT_EQ(GlobalData::GetInt("MaxWave"), 2);
}

TEST_F(ArenaManagerTest, WavesGoOnWhileTheBattleLasts) {
    ArenaManager& a = Arena(1);
    Random::Seed(8);
    Frames(60 * 300);
    EXPECT_GE(a.wave_num, 1 + 300 / 25);
    EXPECT_LE(a.wave_num, 1 + 300 / 15);
    EXPECT_EQ(GlobalData::GetInt("MaxWave"), a.wave_num);
}

// ---- The banner ----

TEST_F(ArenaManagerTest, BannerRisesFourUnitsPerTickAndHidesOncePast210) {
    Arena(1);
    banner->wave_num = 9;
    banner->Enable();
    EXPECT_EQ(banner->transform().localPosition.y, -235);
    Frames(1);
    EXPECT_EQ(banner->currentY, -231);
    EXPECT_EQ(banner->transform().localPosition.x, 30) << "the horizontal position stays";
    Frames(110);  // -235 + 111 * 4 = 209
    EXPECT_EQ(banner->currentY, 209);
    EXPECT_TRUE(glow->activeSelf());
    Frames(1);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(banner->transform().localPosition.y, -235);
    EXPECT_EQ(glowLabel->text, "WAVE 9");
}

TEST_F(ArenaManagerTest, RiseIsPerTickEvenInSlowMotion) {
    Arena(1);
    banner->Enable();
    engine::Time::SetTimeScale(0.1f);
    Frames(10);
    EXPECT_EQ(banner->currentY, -235 + 40);
}

TEST_F(ArenaManagerTest, BannerIsSilentWithSoundOff) {
    GlobalData::SetInt("Sound", 0);
    ArenaManager& a = Arena(1);
    EXPECT_EQ(banner->audio_s.get(), nullptr);
    Random::ScriptInts({15});
    Frames(1);
    UntilNextWave(a);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(Played("Wave"), 0);
    Frames(10);
    EXPECT_GT(banner->currentY, -235) << "it rises all the same";
}

}  // namespace
}  // namespace game
