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
        uint32_t serial = 0;
        float gain = 0;
        float rate = 0;
        float offset = 0;
        bool loop = false;
        bool held = false;
        bool sounding = false;
    };
    bool canOpen = true;
    bool uploadsFail = false;
    uint32_t* ended = nullptr;      // the mixer's table
    std::map<int, size_t> buffers;  // clip id -> frames
    int uploads = 0;
    int releases = 0;
    int calls = 0;  // every upload and command after Open
    int sends = 0;  // crossings with commands
    std::vector<Voice> slots = std::vector<Voice>(kMaxVoices);

    // The page's clock reaching the end of a slot's clip.
    void End(int slot) {
        slots[slot].sounding = false;
        ended[slot] = slots[slot].serial;
    }
};

class FakeOutput final : public WebMixerOutput {
public:
    explicit FakeOutput(FakePage& page) : page_(page) {}
    bool Open(uint32_t* ended) override {
        page_.ended = ended;
        return page_.canOpen;
    }
    bool Upload(int clip, const float*, size_t frames, int) override {
        ++page_.calls;
        if (page_.uploadsFail) return false;
        ++page_.uploads;
        page_.buffers[clip] = frames;
        return true;
    }
    void Send(const AudioCommand* commands, size_t count) override {
        ++page_.sends;
        for (size_t i = 0; i < count; ++i) Do(commands[i]);
    }

private:
    void Do(const AudioCommand& c) {
        ++page_.calls;
        FakePage::Voice& v = page_.slots[c.slot];
        switch (c.op) {
        case AudioCommand::kStart:
            v = {c.clip, c.serial, c.gain, c.rate, c.offset, (c.flags & AudioCommand::kLoop) != 0,
                 (c.flags & AudioCommand::kHeld) != 0, true};
            break;
        case AudioCommand::kStop: v = {}; break;
        case AudioCommand::kHold: v.held = (c.flags & AudioCommand::kHeld) != 0; break;
        case AudioCommand::kGain: v.gain = c.gain; break;
        case AudioCommand::kRate: v.rate = c.rate; break;
        case AudioCommand::kRelease:
            ++page_.releases;
            page_.buffers.erase(c.clip);
            break;
        }
    }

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
    // What the page holds once the frame's commands reached it.
    const FakePage::Voice& On(VoiceId voice) {
        mixer.Flush();
        return page.slots[SlotOf(voice)];
    }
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
    mixer.Flush();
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
        EXPECT_TRUE(mixer.IsPlaying(v));
        // A voice of gain 0 is not the page's business (see the silent voices below).
        EXPECT_EQ(On(v).sounding, c.gain > 0);
        if (c.gain > 0) {
            EXPECT_FLOAT_EQ(On(v).gain, c.gain);
            EXPECT_FLOAT_EQ(On(v).rate, c.rate);
        }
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

// A muted game (or a voice at volume 0) asks nothing of the page: the mixer keeps the voice's
// place by the engine's clock, ends it there, and starts it on the page where it would be once it
// can be heard.
TEST_F(WebMixerTest, VoicesNobodyCanHearStayHereUntilTheyCanBeHeard) {
    // The game keeps its clips; the mixer only looks at them.
    const auto hitClip = Sound("hit", 0.5), themeClip = Sound("theme", 2), stepClip = Sound("step", 1),
               windClip = Sound("wind", 4);
    mixer.SetMasterVolume(0);
    const VoiceId hit = mixer.Play(hitClip, 1, 1, false);
    const VoiceId theme = mixer.Play(themeClip, 1, 1.5f, true);
    const VoiceId step = mixer.Play(stepClip, 1, 1, true);
    mixer.Pause(step);
    mixer.Advance(0.3);
    EXPECT_EQ(page.sends, 0);
    EXPECT_TRUE(mixer.IsPlaying(hit));
    EXPECT_EQ(mixer.activeVoices(), 3);
    mixer.Advance(0.25);  // 0.55 s: the hit is over, as it would be on the page
    EXPECT_FALSE(mixer.IsPlaying(hit));
    EXPECT_EQ(mixer.activeVoices(), 2);

    // A pause holds the silent voices where they are, too.
    mixer.SetPaused(true);
    mixer.Advance(10);
    mixer.SetPaused(false);
    mixer.Advance(1);  // the theme: (0.55 + 1) s at rate 1.5 into a 2 s loop
    EXPECT_EQ(page.sends, 0);

    mixer.SetMasterVolume(1);
    EXPECT_TRUE(On(theme).sounding);
    EXPECT_TRUE(On(theme).loop);
    EXPECT_NEAR(On(theme).offset, 0.325, 1e-4);
    EXPECT_FLOAT_EQ(On(theme).rate, 1.5f);
    EXPECT_FLOAT_EQ(On(theme).gain, 1);
    // The voice paused on its own starts held, at its beginning (it never ran).
    EXPECT_TRUE(On(step).held);
    EXPECT_FLOAT_EQ(On(step).offset, 0);
    EXPECT_EQ(page.sends, 1);

    // A voice of its own volume 0 comes in the same way; gone quiet again, it stays on the page.
    const VoiceId quiet = mixer.Play(windClip, 0, 1, false);
    mixer.Advance(1);
    EXPECT_FALSE(On(quiet).sounding);
    mixer.SetVolume(quiet, 0.5f);
    EXPECT_NEAR(On(quiet).offset, 1, 1e-4);
    EXPECT_FLOAT_EQ(On(quiet).gain, 0.5f);
    mixer.SetVolume(quiet, 0);
    EXPECT_TRUE(On(quiet).sounding);
    EXPECT_FLOAT_EQ(On(quiet).gain, 0);
    mixer.Stop(quiet);
    EXPECT_FALSE(On(quiet).sounding);
}

TEST_F(WebMixerTest, AFramesVoicesReachThePageInOneCrossing) {
    const auto hit = Sound("hit");
    std::vector<VoiceId> voices;
    for (int i = 0; i < 10; ++i) voices.push_back(mixer.Play(hit, 1, 1, false));
    mixer.SetVolume(voices[3], 0.5f);
    mixer.SetVolume(voices[4], 0.5f);  // unchanged ones are not sent again
    mixer.SetVolume(voices[4], 0.5f);
    mixer.SetPitch(voices[5], 1);
    mixer.Stop(voices[6]);
    EXPECT_EQ(page.sends, 0);
    mixer.Advance(1.0 / 60);
    EXPECT_EQ(page.sends, 1);
    EXPECT_EQ(page.calls, 1 + 10 + 2 + 1);  // the upload, the starts, two gains, a stop
    EXPECT_FLOAT_EQ(page.slots[SlotOf(voices[3])].gain, 0.5f);
    EXPECT_FALSE(page.slots[SlotOf(voices[6])].sounding);
    mixer.Advance(1.0 / 60);
    EXPECT_EQ(page.sends, 1);  // nothing new, no crossing

    // The page tells of an ended voice by its serial: news of a slot's old voice arriving after
    // a new one took the slot does not end the new one.
    const int slot = SlotOf(voices[0]);
    const uint32_t oldSerial = page.slots[slot].serial;
    page.End(slot);
    const VoiceId next = mixer.Play(hit, 1, 1, false);
    ASSERT_EQ(SlotOf(next), slot);
    page.ended[slot] = oldSerial;
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_TRUE(On(next).sounding);
    page.End(slot);
    EXPECT_FALSE(mixer.IsPlaying(next));
}

// The page writes ended voices into the mixer's memory: a mixer that goes away first stops every
// voice it left there, and a stopped voice is never reported.
TEST(WebMixerLifeTest, AMixerGoingAwayStopsItsVoicesOnThePage) {
    FakePage page;
    const auto theme = Sound("theme"), hit = Sound("hit");
    {
        WebMixer mixer(std::make_unique<FakeOutput>(page));
        mixer.Play(theme, 1, 1, true);
        mixer.Play(hit, 1, 1, false);  // started in its last frame, never flushed
        mixer.Advance(0);
        mixer.Play(hit, 1, 1, false);
    }
    for (const FakePage::Voice& v : page.slots) EXPECT_FALSE(v.sounding);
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
