// The browser paints the art a job at a time between frames and adds each as it is painted;
// the desktop paints on worker threads and adds everything at the end. The atlases must come
// out the same either way, picture for picture and texel for texel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/art/picture_jobs.h"
#include "engine/render/sprite_store.h"

namespace game::art {
namespace {

bool SamePixels(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.pitch()) * static_cast<size_t>(a.height())) == 0;
}

TEST(PicturePainter, OneAtATimeAndOnThreadsMakeTheSameAtlases) {
    std::vector<PictureJob> jobs = UnitPictureJobs();
    for (auto&& more : {InterfacePictureJobs(), AvatarPictureJobs()}) jobs.insert(jobs.end(), more.begin(), more.end());
    ASSERT_GT(jobs.size(), 8u);
    // Small atlases, so the art needs several and the last is left part empty.
    constexpr int kAtlasSize = 1024;

    // Every job on its own step, added as soon as it is painted, as the browser's loading does.
    engine::SpriteStore stepped(kAtlasSize);
    PicturePainter one(jobs);
    size_t steps = 0;
    for (; one.PaintNext(); ++steps) one.RegisterPainted(stepped);
    EXPECT_EQ(steps, jobs.size());
    EXPECT_TRUE(one.done());
    one.ShrinkAtlases(stepped);

    // A few steps, then the rest on the desktop's worker threads and added at the end.
    engine::SpriteStore threaded(kAtlasSize);
    PicturePainter mixed(jobs);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(mixed.PaintNext());
    mixed.PaintAndRegisterRest(threaded);
    EXPECT_TRUE(mixed.done());
    mixed.ShrinkAtlases(threaded);

    ASSERT_GT(stepped.atlasCount(), 2);
    ASSERT_EQ(stepped.atlasCount(), threaded.atlasCount());
    for (int i = 0; i < stepped.atlasCount(); ++i)
        EXPECT_TRUE(SamePixels(stepped.atlas(i).image(), threaded.atlas(i).image())) << "atlas " << i;
    // The last atlas holds only what it needs.
    const engine::TextureAtlas& last = stepped.atlas(stepped.atlasCount() - 1);
    EXPECT_LT(last.width() * last.height(), kAtlasSize * kAtlasSize);
    EXPECT_EQ(stepped.spriteCount(), threaded.spriteCount());
    EXPECT_GT(stepped.spriteCount(), jobs.size() / 2);
    for (const std::string name : {"White", "UI/Button", "Avatar/Warrior", "Avatar/Archer"}) {
        if (!stepped.Has(name)) continue;
        EXPECT_EQ(stepped.Get(name), threaded.Get(name)) << name;
    }
}

}  // namespace
}  // namespace game::art
