// The browser's mixer against a fake page: what it asks the page to play, at which gain and rate,
// what it holds under a pause, and how it follows the page's clock ending voices.
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/web/web_mixer.h"

namespace engine {
namespace {

// What the page would hold: buffers by clip id and one voice per slot.
struct FakePage {
    struct Voice {
        int clip = 0;
        float gain = 0;
        float rate = 0;
        bool loop = false;
        bool held = false;
        bool sounding = false;
    };
    bool canOpen = true;
    bool uploadsFail = false;
    std::map<int, size_t> buffers;  // clip id -> frames
    int uploads = 0;
    int releases = 0;
    int calls = 0;  // every call after Open
    std::vector<Voice> slots = std::vector<Voice>(kMaxVoices);

    // The page's clock reaching the end of a slot's clip.
    void End(int slot) { slots[slot].sounding = false; }
};

class FakeOutput final : public WebMixerOutput {
public:
    explicit FakeOutput(FakePage& page) : page_(page) {}
    bool Open() override { return page_.canOpen; }
    bool Upload(int clip, const float*, size_t frames, int) override {
        ++page_.calls;
        if (page_.uploadsFail) return false;
        ++page_.uploads;
        page_.buffers[clip] = frames;
        return true;
    }
    void Release(int clip) override {
        ++page_.calls;
        ++page_.releases;
        page_.buffers.erase(clip);
    }
    void Start(int slot, int clip, float gain, float rate, bool loop, bool held) override {
        ++page_.calls;
        page_.slots[slot] = {clip, gain, rate, loop, held, true};
    }
    void Stop(int slot) override {
        ++page_.calls;
        page_.slots[slot] = {};
    }
    void Hold(int slot, bool held) override {
        ++page_.calls;
        page_.slots[slot].held = held;
    }
    void SetGain(int slot, float gain) override {
        ++page_.calls;
        page_.slots[slot].gain = gain;
    }
    void SetRate(int slot, float rate) override {
        ++page_.calls;
        page_.slots[slot].rate = rate;
    }
    bool Sounding(int slot) const override { return page_.slots[slot].sounding; }

private:
    FakePage& page_;
};

std::shared_ptr<const AudioClip> Sound(const char* name, double seconds = 1) {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * 44100)), 0.25f));
}

int SlotOf(VoiceId voice) { return static_cast<int>(voice & 0xff); }

class WebMixerTest : public ::testing::Test {
protected:
    FakePage page;
    WebMixer mixer{std::make_unique<FakeOutput>(page)};
    const FakePage::Voice& On(VoiceId voice) { return page.slots[SlotOf(voice)]; }
};

TEST_F(WebMixerTest, EachClipIsUploadedOnceAndADeadClipsBufferIsReleased) {
    auto hit = Sound("hit");
    const VoiceId a = mixer.Play(hit, 1, 1, false);
    const VoiceId b = mixer.Play(hit, 1, 1.5f, false);
    ASSERT_NE(a, kNoVoice);
    ASSERT_NE(b, kNoVoice);
    EXPECT_EQ(page.uploads, 1);
    EXPECT_EQ(On(a).clip, On(b).clip);
    EXPECT_EQ(page.buffers.at(On(a).clip), 44100u);

    // The clip goes away (its scene was unloaded); the next new clip takes its buffer's place.
    const int deadId = On(a).clip;
    mixer.StopAll();
    hit.reset();
    const VoiceId c = mixer.Play(Sound("theme"), 1, 1, true);
    ASSERT_NE(c, kNoVoice);
    EXPECT_EQ(page.buffers.count(deadId), 0u);
    EXPECT_EQ(page.buffers.size(), 1u);
    EXPECT_EQ(mixer.uploadedClips(), 1u);
    EXPECT_TRUE(On(c).loop);

    // An empty clip, or one the page could not keep, plays nothing instead of a broken voice.
    EXPECT_EQ(mixer.Play(Sound("empty", 0), 1, 1, false), kNoVoice);
    page.uploadsFail = true;
    EXPECT_EQ(mixer.Play(Sound("too big"), 1, 1, false), kNoVoice);
    EXPECT_EQ(mixer.activeVoices(), 1);
}

// The desktop sets SDL_mixer's volume in 128 steps and resamples per 0.01 of pitch; the page
// gets the same steps, so a sound is as loud and as high in both builds.
TEST_F(WebMixerTest, GainAndRateAreSteppedAsOnTheDesktop) {
    struct Case {
        float volume, master, pitch;
        float gain, rate;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1},
        {0.5f, 0.5f, 1.234f, 0.25f, 1.23f},
        {0.3f, 1, 0.996f, 38.0f / 128, 1.0f},
        {2, 1, 10, 1, kMaxPitch},          // out of range: clamped
        {0.5f, 1, 0, 0.5f, kMinPitch},
        {NAN, 1, NAN, 0, 1},               // garbage: silent, at its own speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master << " pitch " << c.pitch);
        mixer.SetMasterVolume(c.master);
        const VoiceId v = mixer.Play(Sound("hit"), c.volume, c.pitch, false);
        ASSERT_NE(v, kNoVoice);
        EXPECT_FLOAT_EQ(On(v).gain, c.gain);
        EXPECT_FLOAT_EQ(On(v).rate, c.rate);
        mixer.Stop(v);
    }

    // The listener's volume reaches voices already playing; a new pitch is heard at once.
    mixer.SetMasterVolume(1);
    const VoiceId v = mixer.Play(Sound("music"), 0.5f, 1, true);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(On(v).gain, 0.25f);
    mixer.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(On(v).gain, 0);
    mixer.SetPitch(v, 2.004f);
    EXPECT_FLOAT_EQ(On(v).rate, 2.0f);
}

TEST_F(WebMixerTest, APauseHoldsVoicesButMusicMarkedToIgnoreItAndKeepsOwnPauses) {
    const VoiceId music = mixer.Play(Sound("theme"), 1, 1, true, /*ignorePause=*/true);
    const VoiceId hit = mixer.Play(Sound("hit"), 1, 1, false);
    const VoiceId paused = mixer.Play(Sound("step"), 1, 1, false);
    mixer.Pause(paused);

    mixer.SetPaused(true);
    EXPECT_FALSE(On(music).held);
    EXPECT_TRUE(On(hit).held);
    EXPECT_TRUE(mixer.IsPlaying(hit));  // a mixer-wide pause does not count as the voice's own
    // A sound started under the pause starts held, never sounding for a moment first.
    const VoiceId late = mixer.Play(Sound("click"), 1, 1, false);
    EXPECT_TRUE(On(late).held);
    // Resuming a voice the pause still holds keeps it held.
    mixer.Resume(paused);
    EXPECT_TRUE(On(paused).held);
    mixer.Pause(paused);

    mixer.SetPaused(false);
    EXPECT_FALSE(On(hit).held);
    EXPECT_FALSE(On(late).held);
    EXPECT_TRUE(On(paused).held);
    EXPECT_TRUE(mixer.IsPaused(paused));
    EXPECT_FALSE(mixer.IsPlaying(paused));
    mixer.Resume(paused);
    EXPECT_FALSE(On(paused).held);
    EXPECT_TRUE(mixer.IsPlaying(paused));
}

TEST_F(WebMixerTest, ThePagesClockEndsVoicesAndTheirIdsNeverComeBack) {
    const VoiceId first = mixer.Play(Sound("hit", 0.1), 1, 1, false);
    mixer.Advance(10);  // the engine's time does not end voices: the page does
    ASSERT_TRUE(mixer.IsPlaying(first));
    page.End(SlotOf(first));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.activeVoices(), 0);

    // The slot is free again; the old id must not reach the new voice there.
    const VoiceId second = mixer.Play(Sound("hit"), 0.5f, 1, false);
    ASSERT_EQ(SlotOf(second), SlotOf(first));
    ASSERT_NE(second, first);
    mixer.Stop(first);
    mixer.Pause(first);
    mixer.SetVolume(first, 1);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_FLOAT_EQ(On(second).gain, 0.5f);
    EXPECT_FALSE(On(second).held);

    for (int i = 1; i < kMaxVoices; ++i) ASSERT_NE(mixer.Play(Sound("hit"), 1, 1, false), kNoVoice);
    EXPECT_EQ(mixer.Play(Sound("hit"), 1, 1, false), kNoVoice);
    EXPECT_EQ(mixer.activeVoices(), kMaxVoices);
    EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), kNoVoice);
}

TEST(WebMixerSilentTest, APageWithoutAudioRunsLikeTheNullMixer) {
    FakePage page;
    page.canOpen = false;
    WebMixer mixer(std::make_unique<FakeOutput>(page));
    EXPECT_FALSE(mixer.deviceOpen());
    const VoiceId v = mixer.Play(Sound("hit", 0.5), 1, 1, false);
    ASSERT_NE(v, kNoVoice);
    mixer.Advance(0);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.SetPaused(true);
    EXPECT_TRUE(mixer.paused());
    mixer.SetPaused(false);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.5f);
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(page.calls, 0);
}

}  // namespace
}  // namespace engine
