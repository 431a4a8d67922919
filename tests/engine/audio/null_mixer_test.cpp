// The null mixer on its own: stale ids, the voice limit and sanitized input.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/null_mixer.h"

namespace engine {
namespace {

// Drives a NullMixer by hand, with no engine around it. Tests play silent clips from Sound, move
// the clock with Advance and read the result back through the ids Play returned. Sound turns
// seconds into samples at 44100 a second, rounded to nearest, so 0.1 s gives 4410.
std::shared_ptr<const AudioClip> Sound(double seconds) {
    return std::make_shared<AudioClip>("beep", std::vector<float>(static_cast<size_t>(std::lround(seconds * 44100)), 0.0f));
}

TEST(NullMixerTest, EndedVoiceIdsNeverComeBackAndAreIgnored) {
    NullMixer m;
    const VoiceId first = m.Play(Sound(0.1), 1, 1, false);
    m.Advance(0);    // the frame it started in
    m.Advance(0.2);  // it ends
    ASSERT_FALSE(m.IsPlaying(first));
    const VoiceId second = m.Play(Sound(1), 1, 1, false);
    EXPECT_NE(second, first);
    // These calls carry the ended id; if it still matched a voice, second would be stopped or
    // muted and the checks below would fail.
    m.Stop(first);
    m.Pause(first);
    m.SetVolume(first, 0);
    EXPECT_TRUE(m.IsPlaying(second));
    EXPECT_FLOAT_EQ(m.VoiceVolume(second), 1);
    m.Stop(kNoVoice);
    EXPECT_EQ(m.activeVoices(), 1);
}

TEST(NullMixerTest, RefusesVoicesBeyondTheLimitWithoutDisturbingOthers) {
    NullMixer m;
    // No Advance here, so no voice ends and makes room while the limit fills.
    for (int i = 0; i < kMaxVoices; ++i) ASSERT_NE(m.Play(Sound(1), 1, 1, false), kNoVoice);
    EXPECT_EQ(m.Play(Sound(1), 1, 1, false), kNoVoice);
    EXPECT_EQ(m.activeVoices(), kMaxVoices);
    EXPECT_EQ(m.Play(nullptr, 1, 1, false), kNoVoice);
}

TEST(NullMixerTest, OutOfRangeVolumeAndPitchAreClampedAndBadSamplesSilenced) {
    NullMixer m;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const VoiceId loud = m.Play(Sound(1), 3, 0, false);
    EXPECT_FLOAT_EQ(m.VoiceVolume(loud), 1);
    EXPECT_FLOAT_EQ(m.VoicePitch(loud), kMinPitch);
    // NaN has no nearest bound, so each setting has its own fallback: silence for volume, 1 for
    // pitch.
    const VoiceId bad = m.Play(Sound(1), nan, nan, false);
    EXPECT_FLOAT_EQ(m.VoiceVolume(bad), 0);
    EXPECT_FLOAT_EQ(m.VoicePitch(bad), 1);
    m.SetPitch(bad, 100);
    EXPECT_FLOAT_EQ(m.VoicePitch(bad), kMaxPitch);

    const AudioClip clip("synth", {0.5f, 2.0f, -7.0f, nan});
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(AudioClip("second", std::vector<float>(44100)).length(), 1.0);
}

}  // namespace
}  // namespace engine
