#include "content/art/picture_jobs.h"

#include <utility>

#include "engine/render/sprite_store.h"

namespace game::art {

PicturePainter::PicturePainter(std::vector<PictureJob> jobs) : jobs_(std::move(jobs)), batches_(jobs_.size()) {}

bool PicturePainter::PaintNext() {
    if (done()) return false;
    const size_t i = next_++;
    jobs_[i](batches_[i]);
    return true;
}

void PicturePainter::Register() {
    for (PictureBatch& batch : batches_)
        for (Picture& p : batch) engine::Sprites::Add(std::move(p.name), p.image, p.pivot, p.pixelsPerUnit);
    // The atlases hold the pixels now; the painted copies would only double the memory.
    batches_.clear();
    batches_.shrink_to_fit();
    jobs_.clear();
    jobs_.shrink_to_fit();
    next_ = 0;
}

}  // namespace game::art
