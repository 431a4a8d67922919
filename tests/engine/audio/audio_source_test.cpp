// Sound sources over the null mixer: what reaches the mixer, how voices overlap, pause and end,
// and that no voice outlives its source.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_mixer.h"
#include "engine/core/object_api.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// A clip of `seconds` of silence at 44100 Hz.
std::shared_ptr<const AudioClip> Sound(const std::string& name, double seconds) {
    // Rounding keeps a product that falls just below a whole number from losing a sample. For
    // example, 0.5 seconds gives 22050 samples.
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * 44100)), 0.0f));
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource& Source(std::shared_ptr<const AudioClip> clip, const std::string& name = "Speaker") {
        return scene().CreateObject(name).AddComponent<AudioSource>(std::move(clip));
    }
    // In the null mixer, played() and PlayCount record starts, including voices that have since
    // ended or been cut, while activeVoices counts the voices still held, paused ones included.
    NullMixer& mixer() { return platform.nullMixer(); }
};

TEST_F(AudioSourceTest, VolumeAndPitchReachTheMixer) {
    AudioSource& s = Source(Sound("hit", 0.2));
    s.volume = 0.7f;
    s.pitch = 0.6f;
    s.Play();
    s.PlayOneShot(Sound("summon", 0.2), 0.5f);
    // Must hold before the entries are indexed. They are in starting order, the main voice first.
    ASSERT_EQ(mixer().played().size(), 2u);
    EXPECT_EQ(mixer().played()[0].clip, "hit");
    EXPECT_FLOAT_EQ(mixer().played()[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(mixer().played()[0].pitch, 0.6f);
    EXPECT_EQ(mixer().played()[1].clip, "summon");
    // A one-shot's own scale multiplies the source's volume, 0.7 * 0.5 = 0.35, while the pitch is
    // taken from the source unchanged.
    EXPECT_FLOAT_EQ(mixer().played()[1].volume, 0.35f);
    EXPECT_FLOAT_EQ(mixer().played()[1].pitch, 0.6f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayDoesNotCutThem) {
    auto death = Sound("death", 1);
    AudioSource& s = Source(Sound("theme", 2));
    s.PlayOneShot(death);
    s.PlayOneShot(death);
    EXPECT_EQ(mixer().activeVoices(), 2);
    EXPECT_EQ(mixer().PlayCount("death"), 2);
    s.Play();
    s.Play();  // restarts its main voice, never adds a second
    // Two one-shots and one main voice. The second Play replaced the first main voice, so
    // \"theme\" has two starts but holds one voice.
    EXPECT_EQ(mixer().activeVoices(), 3);
    EXPECT_EQ(mixer().PlayCount("theme"), 2);
    s.Stop();
    EXPECT_EQ(mixer().activeVoices(), 2);
    EXPECT_TRUE(s.isPlaying());  // the one-shots go on
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& s = Source(Sound("theme", 0.5));
    s.Play();
    Frames(20);
    s.Play();
    Frames(20);  // 40 frames since the first start: the first voice would have ended
    EXPECT_TRUE(s.isPlaying());
    // The restart at frame 20 gives the sound its full 30 frames again, so it ends at frame 50.
    Frames(10);
    EXPECT_FALSE(s.isPlaying());
}

struct LengthCase {
    const char* name;
    double seconds;
    float pitch;
    int framesToEnd;  // of 1/60 s
};

class SoundLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SoundLengthTest, IsPlayingTurnsFalseWhenTheClipHasPlayedAtItsPitch) {
    const LengthCase& k = GetParam();
    AudioSource& s = Source(Sound("clip", k.seconds));
    s.pitch = k.pitch;
    s.Play();
    Frames(k.framesToEnd - 1);
    EXPECT_TRUE(s.isPlaying());
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().activeVoices(), 0);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lengths, SoundLengthTest,
                         ::testing::Values(LengthCase{"HalfSecond", 0.5, 1, 30}, LengthCase{"DoublePitch", 0.5, 2, 15},
                                           LengthCase{"HalfPitch", 0.5, 0.5f, 60},
                                           LengthCase{"ShorterThanAFrame", 0.01, 1, 1}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

// Plays its clip from its first Update, as game behaviours do.
class PlaysInUpdate : public BehaviourOf<PlaysInUpdate> {
public:
    void Update() override {
        // Without this guard each Update would restart the main voice and the sound would never
        // end. The object must also carry an AudioSource, since the lookup's result is used
        // unchecked.
        if (played) return;
        played = true;
        gameObject().GetComponent<AudioSource>()->Play();
    }
    bool played = false;
};

TEST_F(AudioSourceTest, SoundStartedInAFramesUpdateEndsItsLengthLater) {
    AudioSource& s = Source(Sound("hit", 0.5));
    s.gameObject().AddComponent<PlaysInUpdate>();
    Frames(1);  // plays here
    ASSERT_TRUE(s.isPlaying());
    // The frame that started the sound does not count towards its length. After 30 frames in all,
    // only 29 have been played, and the sound ends on frame 31.
    Frames(29);
    EXPECT_TRUE(s.isPlaying());
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSoundWhereItIsAndStopEndsIt) {
    AudioSource& s = Source(Sound("theme", 0.5));
    s.Play();
    s.PlayOneShot(Sound("click", 0.5));
    Frames(10);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    Frames(100);
    // Pausing holds both the main voice and the one-shot. They stay in the mixer although
    // isPlaying is false.
    EXPECT_EQ(mixer().activeVoices(), 2);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // 10 of the 30 frames were used before the pause and the 100 paused frames used none, so 20
    // remain: still playing after 19, over after one more.
    Frames(19);
    EXPECT_TRUE(s.isPlaying());
    Frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.Play();
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    s.UnPause();  // nothing left to resume
    EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingSoundPlaysOnUntilStopped) {
    AudioSource& s = Source(Sound("theme", 0.25));
    s.loop = true;
    s.Play();
    // 200 frames are about 3.3 seconds, more than 13 passes of the quarter-second clip.
    Frames(200);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(mixer().played()[0].loop);
    s.Stop();
    EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, RemovingOrDisablingTheSourceStopsAllItsVoices) {
    AudioSource& s = Source(Sound("theme", 5));
    s.loop = true;
    s.Play();
    s.PlayOneShot(Sound("death", 5));
    AudioSource& other = Source(Sound("click", 5), "Other");
    other.Play();
    other.PlayOneShot(Sound("click", 5));
    ASSERT_EQ(mixer().activeVoices(), 4);

    Destroy(s.gameObject());
    // Destroy takes effect at the end of a frame, so one has to pass before the voices are gone.
    // Disabling below needs no frame. The five-second clips cannot have ended by themselves in
    // that time.
    Frames(1);
    EXPECT_EQ(mixer().activeVoices(), 2);
    other.SetEnabled(false);
    EXPECT_EQ(mixer().activeVoices(), 0);
    other.Play();  // a disabled source stays silent
    other.PlayOneShot(Sound("click", 5));
    EXPECT_EQ(mixer().activeVoices(), 0);
    EXPECT_FALSE(other.isPlaying());
}

TEST_F(AudioSourceTest, VolumePitchAndMuteChangesReachPlayingVoicesWithinTheFrame) {
    AudioSource& s = Source(Sound("theme", 5));
    s.Play();
    s.PlayOneShot(Sound("hit", 5), 0.5f);  // a fresh mixer numbers them 1 and 2
    s.volume = 0.4f;
    s.pitch = 1.5f;
    // Changed fields are passed to running voices by the per-frame sync, so a frame must run
    // before the mixer shows them.
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(1), 0.4f);
    EXPECT_FLOAT_EQ(mixer().VoicePitch(1), 1.5f);
    // The one-shot keeps the scale it was started with: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(2), 0.2f);
    s.mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(1), 0.0f);
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(2), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // muted voices run on
}

// A source whose voices ended leaves the frame's sync and comes back with its next voice, whose
// volume and pitch changes then reach the mixer as before.
TEST_F(AudioSourceTest, ASilentSourceLeavesTheSyncAndItsNextVoiceBringsItBack) {
    AudioSource& s = Source(Sound("hit", 0.1));
    s.Play();
    Frames(1);
    EXPECT_EQ(eng.audio().sourceCount(), 1u);
    // The clip lasts 6 frames, so these 10 take it well past its end.
    Frames(10);
    EXPECT_EQ(eng.audio().sourceCount(), 0u) << "its voice ended";
    s.volume = 0.5f;
    s.PlayOneShot(Sound("summon", 5));
    // This volume was set while the source was out of the sync. It arrives because starting a
    // voice reads the current volume.
    EXPECT_FLOAT_EQ(mixer().played().back().volume, 0.5f);
    EXPECT_EQ(eng.audio().sourceCount(), 1u);
    s.volume = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(mixer().VoiceVolume(2), 0.25f);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstActivationOnly) {
    // The template is outside the scene and plays nothing itself. The single start counted below
    // comes from the copy, during Instantiate and before any frame has run.
    GameObject prefab("Music");
    AudioSource& designed = prefab.AddComponent<AudioSource>(Sound("menu theme", 30));
    designed.playOnAwake = true;
    designed.loop = true;
    GameObject& music = Instantiate(prefab);
    EXPECT_EQ(mixer().PlayCount("menu theme"), 1);
    EXPECT_TRUE(music.GetComponent<AudioSource>()->isPlaying());
    music.SetActive(false);
    EXPECT_EQ(mixer().activeVoices(), 0);
    music.SetActive(true);
    // The count stays at 1, so reactivating does not bring back the loop that deactivation ended.
    // That is also why the mixer is empty at the end of the test.
    EXPECT_EQ(mixer().PlayCount("menu theme"), 1);
    // A source added in code with no clip yet plays nothing and does not fail.
    AudioSource& late = scene().CreateObject("Late").AddComponent<AudioSource>();
    late.Play();
    late.PlayOneShot(nullptr);
    EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsGameSoundsButNotMusicThatIgnoresIt) {
    AudioSource& hit = Source(Sound("hit", 0.5));
    AudioSource& music = Source(Sound("theme", 0.5), "Music");
    music.ignoreListenerPause = true;
    hit.Play();
    music.Play();
    AudioSystem::SetListenerPaused(true);
    AudioSystem::SetListenerVolume(0.25f);
    // Twice the length of either clip: the music runs out, while the held sound has used none of
    // its time. Unlike the source's own Pause, a listener pause leaves isPlaying true.
    Frames(60);
    EXPECT_TRUE(hit.isPlaying());
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(mixer().paused());
    EXPECT_FLOAT_EQ(mixer().masterVolume(), 0.25f);
    AudioSystem::SetListenerPaused(false);
    // The held sound still needs its whole 30 frames after the pause is lifted.
    Frames(30);
    EXPECT_FALSE(hit.isPlaying());
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileTheGameIsPaused) {
    AudioSource& s = Source(Sound("click", 0.5));
    Time::SetTimeScale(0);
    s.Play();
    // 30 frames of 1/60 s cover the half second in real time, while scaled time stands still.
    Frames(30);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace engine
