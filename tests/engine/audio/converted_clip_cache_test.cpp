// The cache of converted clips a sound backend keeps: bounded over a long session, yet never
// dropping a copy a voice still plays from, and keeping the recently used ones.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/converted_clip_cache.h"

namespace engine {
namespace {

constexpr size_t kCopyBytes = 100 * 1024;  // about a quarter second of stereo sound
constexpr size_t kBudget = 4 * kCopyBytes + kCopyBytes / 2;

struct Copy {
    int id = 0;
};

class ConvertedClipCacheTest : public ::testing::Test {
protected:
    std::shared_ptr<const AudioClip> NewClip() {
        clips_.push_back(std::make_shared<AudioClip>("clip" + std::to_string(clips_.size()), std::vector<float>(8, 0.0f)));
        return clips_.back();
    }
    // Adds the copy `id` of `clip` at `step`; the copies in `playing` count as in use.
    void Add(const std::shared_ptr<const AudioClip>& clip, int step, int id) {
        cache.Add(clip, step, Copy{id}, kCopyBytes, [this](const Copy& c) { return playing.count(c.id) > 0; });
    }
    bool Has(const std::shared_ptr<const AudioClip>& clip, int step) { return cache.Find(clip.get(), step) != nullptr; }

    ConvertedClipCache<Copy> cache{kBudget};
    std::set<int> playing;
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

TEST_F(ConvertedClipCacheTest, SoundsAtEveryPitchOfALongSessionStayWithinTheBudget) {
    // One clip at a hundred pitch steps and a hundred clips at one: either way the copies of
    // sounds no longer playing must not pile up.
    const std::shared_ptr<const AudioClip> one = NewClip();
    for (int step = 0; step < 100; ++step) {
        Add(one, step, step);
        Add(NewClip(), 100, 1000 + step);
        ASSERT_LE(cache.bytes(), kBudget + kCopyBytes);
    }
    EXPECT_LE(cache.size(), 5u);
    // The newest copies are the ones kept, the first ones long gone.
    EXPECT_TRUE(Has(clips_.back(), 100));
    EXPECT_TRUE(Has(one, 99));
    EXPECT_FALSE(Has(one, 0));
    EXPECT_EQ(cache.Find(one.get(), 99)->id, 99);
}

TEST_F(ConvertedClipCacheTest, ACopyAVoicePlaysFromIsNeverDroppedWhateverTheBudget) {
    const std::shared_ptr<const AudioClip> music = NewClip(), ambience = NewClip();
    Add(music, 100, 1);
    Add(ambience, 100, 2);
    playing = {1, 2};
    const std::shared_ptr<const AudioClip> effect = NewClip();
    for (int step = 0; step < 50; ++step) Add(effect, step, 10 + step);
    EXPECT_TRUE(Has(music, 100));
    EXPECT_TRUE(Has(ambience, 100));
    // Once the music stops it is an idle copy like any other, and goes when newer ones fill
    // the budget.
    playing = {2};
    for (int step = 50; step < 55; ++step) Add(effect, step, 10 + step);
    EXPECT_FALSE(Has(music, 100));
    EXPECT_TRUE(Has(ambience, 100));
    EXPECT_LE(cache.bytes(), kBudget + 2 * kCopyBytes);
}

TEST_F(ConvertedClipCacheTest, TheLeastRecentlyUsedCopyGoesFirst) {
    const std::shared_ptr<const AudioClip> clip = NewClip();
    for (int step = 0; step < 4; ++step) Add(clip, step, step);  // four copies fit the budget
    ASSERT_EQ(cache.size(), 4u);
    ASSERT_TRUE(Has(clip, 0));  // step 0, the oldest, is played again
    Add(clip, 4, 4);
    Add(clip, 5, 5);
    EXPECT_TRUE(Has(clip, 0));
    EXPECT_FALSE(Has(clip, 1));
    EXPECT_TRUE(Has(clip, 3));
    EXPECT_TRUE(Has(clip, 5));
}

TEST_F(ConvertedClipCacheTest, ADroppedCopyLetsGoOfItsClipAndAReplacedOneIsCountedOnce) {
    std::weak_ptr<const AudioClip> gone;
    {
        const std::shared_ptr<const AudioClip> shortLived = NewClip();
        gone = shortLived;
        Add(shortLived, 100, 1);
        clips_.clear();  // only the cache holds it now
    }
    ASSERT_FALSE(gone.expired());
    const std::shared_ptr<const AudioClip> other = NewClip();
    for (int step = 0; step < 10; ++step) Add(other, step, 10 + step);
    EXPECT_TRUE(gone.expired());

    const size_t before = cache.bytes();
    Add(other, 9, 99);  // the same clip and step converted again replaces the old copy
    EXPECT_EQ(cache.bytes(), before);
    EXPECT_EQ(cache.Find(other.get(), 9)->id, 99);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace engine
