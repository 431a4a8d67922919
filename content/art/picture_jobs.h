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
#include "engine/render/sprite_store.h"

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

// One list of jobs and the batches they paint, added to a sprite store in job order.
class PicturePainter {
public:
    explicit PicturePainter(std::vector<PictureJob> jobs);

    size_t size() const { return jobs_.size(); }
    // Jobs painted so far.
    size_t painted() const { return next_; }
    bool done() const { return next_ >= jobs_.size(); }

    // Paints the next job on this thread; false when none was left.
    bool PaintNext();
    // Adds what has been painted and not yet added to `store`, in job order, letting go of each
    // painted copy as soon as the atlas holds it. Painting one job and adding it straight away
    // places every picture where adding them all at the end would, and never holds the whole
    // art twice (the browser's memory only ever grows to its highest mark).
    void RegisterPainted(engine::SpriteStore& store);
    // Paints and adds every job left: painted on worker threads, then added, on the desktop
    // (picture_jobs_threads.cpp); one after another in the browser build
    // (picture_jobs_one_thread.cpp).
    void PaintAndRegisterRest(engine::SpriteStore& store);
    // Once everything is added: shrinks the atlases the art opened to what they hold.
    void ShrinkAtlases(engine::SpriteStore& store) const;

private:
    std::vector<PictureJob> jobs_;
    std::vector<PictureBatch> batches_;
    size_t next_ = 0;
    size_t registered_ = 0;
    int atlasesBefore_ = -1;  // the store's atlas count when the first picture was added
};

// The jobs of each kind of art.
std::vector<PictureJob> UnitPictureJobs();
std::vector<PictureJob> AvatarPictureJobs();
std::vector<PictureJob> BackgroundPictureJobs();
std::vector<PictureJob> AmbiencePictureJobs();
std::vector<PictureJob> InterfacePictureJobs();

}  // namespace game::art
