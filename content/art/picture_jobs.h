#pragma once
// Generated pictures are painted by independent jobs and only then added to engine::Sprites, on
// the calling thread and in job order: painting is most of the start-up cost, and the order
// keeps the atlases the same on every run however the jobs were run. The desktop paints them on
// worker threads; the browser, which has none, paints them a few per frame behind the loading
// bar. Either way the same pictures land in the same places.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace game::art {

struct Picture {
    std::string name;
    engine::Image image;
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

using PictureBatch = std::vector<Picture>;
// A job paints into its own batch and touches nothing shared.
using PictureJob = std::function<void(PictureBatch&)>;

// One list of jobs and the batches they paint.
class PicturePainter {
public:
    explicit PicturePainter(std::vector<PictureJob> jobs);

    size_t size() const { return jobs_.size(); }
    // Jobs painted so far (in order when painted one at a time).
    size_t painted() const { return next_; }
    bool done() const { return next_ >= jobs_.size(); }

    // Paints the next job on this thread; false when none was left.
    bool PaintNext();
    // Paints every job left: on worker threads on the desktop (picture_jobs_threads.cpp), one
    // after another in the browser build (picture_jobs_one_thread.cpp).
    void PaintRest();
    // What the jobs painted, in job order (empty once registered).
    const std::vector<PictureBatch>& batches() const { return batches_; }
    // Adds every painted picture to engine::Sprites in job order and frees the batches. Every
    // job must have been painted.
    void Register();

private:
    std::vector<PictureJob> jobs_;
    std::vector<PictureBatch> batches_;
    size_t next_ = 0;
};

// The jobs of each kind of art.
std::vector<PictureJob> UnitPictureJobs();
std::vector<PictureJob> AvatarPictureJobs();
std::vector<PictureJob> BackgroundPictureJobs();
std::vector<PictureJob> AmbiencePictureJobs();
std::vector<PictureJob> InterfacePictureJobs();

}  // namespace game::art
