// The music objects: the menu music lives on across scene loads without restarting, the battle
// music removes it, and the battle themes play on the battle music object when asked.
#include "game/presentation/music_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

constexpr int kMenu = 2;
constexpr int kBattle = 3;

class MusicManagerTest : public testing::ServicesTest {
protected:
    MusicManagerTest() {
        GlobalData::SetInt("Music", 1);
        eng.scenes().Register(kMenu, "Menu", [this](engine::Scene& s) { Music(s, "Menu Music", "Menu Theme"); });
        eng.scenes().Register(kBattle, "Battle", [this](engine::Scene& s) {
            battle = &Music(s, "MusicController", "");
            battle->default_battle_theme = Clip("Battle Theme");
            battle->arena_theme = Clip("Arena Theme");
        });
    }

    // A music object as a scene sets it up: tagged, with its source, active at the end.
    MusicManager& Music(engine::Scene& s, const std::string& name, const std::string& clip) {
        engine::GameObject& o = s.CreateObject(name);
        o.SetActive(false);
        o.SetTag("SoundManager");
        auto& source = o.AddComponent<engine::AudioSource>();
        if (!clip.empty()) source.clip = Clip(clip);
        source.loop = true;
        auto& m = o.AddComponent<MusicManager>();
        o.SetActive(true);
        return m;
    }
    int Tagged() { return static_cast<int>(scene().FindGameObjectsWithTag("SoundManager").size()); }
    void Load(int index) {
        eng.scenes().LoadSceneNow(index);
        Frames(1);
    }

    MusicManager* battle = nullptr;
};

TEST_F(MusicManagerTest, MenuThemeKeepsPlayingThroughMenuReloads) {
    Load(kMenu);
    EXPECT_EQ(Played("Menu Theme"), 1);
    for (int reload = 0; reload < 3; ++reload) {
        Load(kMenu);
        EXPECT_EQ(Tagged(), 1) << "the new copy steps aside";
    }
    EXPECT_EQ(Played("Menu Theme"), 1) << "not restarted";
    ASSERT_NE(scene().FindWithTag("SoundManager"), nullptr);
    EXPECT_TRUE(scene().FindWithTag("SoundManager")->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(MusicManagerTest, BattleMusicRemovesTheMenuMusicAndWaitsForTheGenerator) {
    Load(kMenu);
    Load(kBattle);
    ASSERT_EQ(Tagged(), 1);
    EXPECT_EQ(scene().FindWithTag("SoundManager")->name(), "MusicController") << "never removes itself";
    EXPECT_EQ(Played("Battle Theme") + Played("Arena Theme"), 0);

    // Back to the menu: a new menu music object starts the theme again.
    Load(kMenu);
    EXPECT_EQ(Tagged(), 1);
    EXPECT_EQ(Played("Menu Theme"), 2);
}

TEST_F(MusicManagerTest, BattleMusicWithoutMenuMusicKeepsItself) {
    Load(kBattle);
    EXPECT_EQ(Tagged(), 1);
    EXPECT_NE(battle, nullptr);
}

struct ThemeCase {
    const char* code;
    const char* played;
};

TEST_F(MusicManagerTest, PlayMusicPicksTheThemeByCodeAndRestartsOtherwise) {
    Load(kBattle);
    const ThemeCase cases[] = {
        {"Default", "Battle Theme"},
        {"Arena", "Arena Theme"},
        {"Boss", "Arena Theme"},  // keeps the sound already set and plays it from the start
        {"Default", "Battle Theme"},
        {"default", "Battle Theme"},
    };
    for (const ThemeCase& c : cases) {
        const int before = Played(c.played);
        battle->PlayMusic(c.code);
        Frames(1);
        EXPECT_EQ(Played(c.played), before + 1) << c.code;
    }
}

TEST_F(MusicManagerTest, MusicOffStartsNoMenuTheme) {
    GlobalData::SetInt("Music", 0);
    Load(kMenu);
    EXPECT_EQ(Played("Menu Theme"), 0);
    EXPECT_EQ(Tagged(), 1) << "the object still exists for the music switch to find";
}

}  // namespace
}  // namespace game
