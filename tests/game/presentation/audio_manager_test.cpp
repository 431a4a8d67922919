// The sound throttle: four families, each with its own limit inside a 0.2 s window of game time.
#include "game/presentation/audio_manager.h"

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "tests/game/presentation/services_fixture.h"

namespace game {
namespace {

// Fills a family's limit, asks once more, and moves game time to see when requests are granted
// again. A counter holds the grants still inside the window, and each grant is given back when its
// time is up. The table of families feeds the parameterised tests, which ask through one function
// and read the counter through a member pointer; the remaining tests cover what the families share
// or keep apart. Frames run at 60 per second, so 13 of them are about 0.217 s.
class AudioManagerTest : public testing::ServicesTest {
protected:
    // Builds a new manager on each call. Any change to the Sound setting has to come before it,
    // since the switch is read on creation. The two clips have different names so that Played can
    // tell the sides apart.
    AudioManager& Manager() {
        engine::GameObject& o = scene().CreateObject("Audio");
        o.AddComponent<engine::AudioSource>();
        auto& m = o.AddComponent<AudioManager>();
        m.ally_death_clip = Clip("Ally Death");
        m.enemy_death_clip = Clip("Enemy Death");
        return m;
    }
};

// One family, asked through its own operation; a death request counts as granted when its
// sound played.
struct FamilyCase {
    const char* name;
    int limit;
    std::function<bool(AudioManager&)> ask;
    // A pointer to member: m.*k.counter reads this family's own count on whichever manager the
    // test made.
    int AudioManager::*counter;
};

// The grant is read from the counter instead of a result: the seventh request moves it from 6 to 7
// and counts as granted, while a ninth leaves it at 8 and does not. Both reads fall in the same
// frame, so no release can come between them.
const auto kDeathSounds = [](AudioManager& m) {
    const int before = m.current_deaths;
    m.CheckDeathSound(false);
    return m.current_deaths > before;
};

const FamilyCase kFamilies[] = {
    {"Hits", 10, [](AudioManager& m) { return m.PlayHitSound(); }, &AudioManager::current_hits},
    {"Deaths", 8, kDeathSounds, &AudioManager::current_deaths},
    {"Spawns", 10, [](AudioManager& m) { return m.PlaySpawnSound(); }, &AudioManager::current_spawns},
    {"Value", 10, [](AudioManager& m) { return m.PlayValueSound(); }, &AudioManager::current_value},
};

class AudioFamilyTest : public AudioManagerTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(AudioFamilyTest, GrantsUpToTheLimitInAWindowThenReopensAfterIt) {
    const FamilyCase& k = GetParam();
    AudioManager& m = Manager();
    for (int i = 0; i < k.limit; ++i) EXPECT_TRUE(k.ask(m)) << "request " << i + 1;
    EXPECT_FALSE(k.ask(m)) << "one beyond the limit in the same frame";
    EXPECT_EQ(m.*k.counter, k.limit) << "a refused request is not counted";

    Frames(11);  // 0.183 s: the window still holds every grant
    EXPECT_FALSE(k.ask(m));
    Frames(2);  // past 0.2 s: every grant released
    // Zero, not merely below the limit: all grants were made in one frame, so all are released and
    // the full limit is open again.
    EXPECT_EQ(m.*k.counter, 0);
    for (int i = 0; i < k.limit; ++i) EXPECT_TRUE(k.ask(m)) << "second window, request " << i + 1;
    EXPECT_FALSE(k.ask(m));
}

TEST_P(AudioFamilyTest, PauseFreezesTheWindow) {
    const FamilyCase& k = GetParam();
    AudioManager& m = Manager();
    for (int i = 0; i < k.limit; ++i) k.ask(m);
    engine::Time::SetTimeScale(0);
    // 120 frames are two seconds, ten windows long if paused time counted.
    Frames(120);
    EXPECT_EQ(m.*k.counter, k.limit);
    EXPECT_FALSE(k.ask(m));
    engine::Time::SetTimeScale(1);
    // Enough for a whole window after the pause, wherever the frozen one had stopped.
    Frames(13);
    EXPECT_TRUE(k.ask(m));
}

TEST_P(AudioFamilyTest, SoundSwitchedOffRefusesEverything) {
    const FamilyCase& k = GetParam();
    GlobalData::SetInt("Sound", 0);
    AudioManager& m = Manager();
    EXPECT_FALSE(m.IsOn());
    EXPECT_FALSE(k.ask(m));
    EXPECT_EQ(m.*k.counter, 0);
    GlobalData::SetInt("Sound", 1);
    // Switching sound on later does not wake this manager; a new one would have to be created.
    EXPECT_FALSE(k.ask(m)) << "the switch is read once, on creation";
}

INSTANTIATE_TEST_SUITE_P(Families, AudioFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, FamiliesAreCountedApart) {
    AudioManager& m = Manager();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(m.PlayHitSound());
    EXPECT_FALSE(m.PlayHitSound());
    EXPECT_TRUE(m.PlaySpawnSound());
    EXPECT_TRUE(m.PlayValueSound());
    // Hits are full at 10, yet a death is still granted, and its counter shows only that one.
    m.CheckDeathSound(true);
    EXPECT_EQ(m.current_deaths, 1);
}

TEST_F(AudioManagerTest, NineDeathsInAWindowPlayEightOverlappingDeathSounds) {
    AudioManager& m = Manager();
    for (int i = 0; i < 5; ++i) m.CheckDeathSound(true);
    // Both sides share the limit of 8: five ally deaths leave room for three of these four.
    for (int i = 0; i < 4; ++i) m.CheckDeathSound(false);
    EXPECT_EQ(Played("Ally Death"), 5);
    EXPECT_EQ(Played("Enemy Death"), 3) << "the ninth death is silent";
    EXPECT_EQ(platform.nullMixer().activeVoices(), 8) << "one-shots overlap";
}

TEST_F(AudioManagerTest, SoundOffPlaysNoDeathSound) {
    GlobalData::SetInt("Sound", 0);
    AudioManager& m = Manager();
    m.CheckDeathSound(true);
    m.CheckDeathSound(false);
    EXPECT_EQ(Played("Ally Death") + Played("Enemy Death"), 0);
}

TEST_F(AudioManagerTest, DeactivationDoesNotLeaveGrantsCountedForever) {
    AudioManager& m = Manager();
    for (int i = 0; i < 10; ++i) m.PlayHitSound();
    // Without a reset on deactivation the ten hits would stay counted, and the next request would
    // be refused for good.
    m.gameObject().SetActive(false);  // ends the release routines
    m.gameObject().SetActive(true);
    EXPECT_TRUE(m.PlayHitSound());
    Frames(13);
    // Exactly zero also shows that the ten old grants are not given back a second time, which
    // would push the count negative.
    EXPECT_EQ(m.current_hits, 0);
}

TEST_F(AudioManagerTest, UnknownReleaseCodeChangesNothing) {
    AudioManager& m = Manager();
    m.PlayHitSound();
    // Code 7 belongs to no family. The hit is still released by its own routine, so the count ends
    // at 0, not -1.
    m.StartRoutine(m.RemoveSound(7));
    Frames(13);
    EXPECT_EQ(m.current_hits, 0);
    EXPECT_EQ(m.current_deaths + m.current_spawns + m.current_value, 0);
}

}  // namespace
}  // namespace game
