#include "content/art/picture_jobs.h"

#include <utility>

namespace game::art {

PicturePainter::PicturePainter(std::vector<PictureJob> jobs) : jobs_(std::move(jobs)), batches_(jobs_.size()) {}

bool PicturePainter::PaintNext() {
    if (done()) return false;
    const size_t i = next_++;
    jobs_[i](batches_[i]);
    return true;
}

void PicturePainter::RegisterPainted(engine::SpriteStore& store) {
    if (atlasesBefore_ < 0) atlasesBefore_ = store.atlasCount();
    for (; registered_ < next_; ++registered_) {
        PictureBatch& batch = batches_[registered_];
        for (Picture& p : batch) {
            store.Add(std::move(p.name), p.image, p.pivot, p.pixelsPerUnit);
            p.image = engine::Image();
        }
        PictureBatch().swap(batch);
        jobs_[registered_] = nullptr;
    }
}

void PicturePainter::ShrinkAtlases(engine::SpriteStore& store) const {
    // Nothing has handed out these sprites yet, so the atlases opened for them may still
    // shrink to what they hold (the last is mostly empty).
    if (atlasesBefore_ >= 0) store.ShrinkAtlasesSince(atlasesBefore_);
}

}  // namespace game::art
