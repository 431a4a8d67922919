// The desktop paints the jobs left on up to eight threads (this one included), then adds them.
#include <algorithm>
#include <atomic>
#include <thread>

#include "content/art/picture_jobs.h"

namespace game::art {

void PicturePainter::PaintAndRegisterRest(engine::SpriteStore& store) {
    const size_t first = next_;
    std::atomic<size_t> next{first};
    auto work = [&] {
        for (size_t i = next++; i < jobs_.size(); i = next++) jobs_[i](batches_[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>(std::min(cores, 8u) - 1, jobs_.size() - first);
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
    }  // joins
    next_ = jobs_.size();
    RegisterPainted(store);
}

}  // namespace game::art
