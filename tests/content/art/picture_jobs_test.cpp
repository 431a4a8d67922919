// The browser paints the art a job at a time between frames, the desktop on worker threads:
// the pictures must come out the same, in the same order, either way.
#include <gtest/gtest.h>

#include <cstring>

#include "content/art/picture_jobs.h"

namespace game::art {
namespace {

bool SamePixels(const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.pitch()) * static_cast<size_t>(a.height())) == 0;
}

TEST(PicturePainter, OneAtATimeAndOnThreadsPaintTheSamePictures) {
    std::vector<PictureJob> jobs = UnitPictureJobs();
    for (auto&& more : {InterfacePictureJobs(), AvatarPictureJobs()}) jobs.insert(jobs.end(), more.begin(), more.end());
    ASSERT_GT(jobs.size(), 8u);

    // Every job on its own step, as the browser's loading frames paint them.
    PicturePainter stepped(jobs);
    size_t steps = 0;
    while (stepped.PaintNext()) ++steps;
    EXPECT_EQ(steps, jobs.size());
    EXPECT_TRUE(stepped.done());
    EXPECT_FALSE(stepped.PaintNext());

    // A few steps, then the rest on the desktop's worker threads.
    PicturePainter mixed(jobs);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(mixed.PaintNext());
    mixed.PaintRest();
    EXPECT_TRUE(mixed.done());

    ASSERT_EQ(stepped.batches().size(), mixed.batches().size());
    size_t pictures = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const PictureBatch& a = stepped.batches()[i];
        const PictureBatch& b = mixed.batches()[i];
        ASSERT_EQ(a.size(), b.size()) << "job " << i;
        for (size_t k = 0; k < a.size(); ++k) {
            SCOPED_TRACE(a[k].name);
            EXPECT_EQ(a[k].name, b[k].name);
            EXPECT_EQ(a[k].pivot, b[k].pivot);
            EXPECT_EQ(a[k].pixelsPerUnit, b[k].pixelsPerUnit);
            EXPECT_TRUE(SamePixels(a[k].image, b[k].image));
            ++pictures;
        }
    }
    EXPECT_GT(pictures, jobs.size() / 2);
}

}  // namespace
}  // namespace game::art
