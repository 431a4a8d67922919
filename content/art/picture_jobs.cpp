/*
 * Worker threads and the calling thread take job indexes from one atomic counter, each job filling
 * the batch slot of its own index, so batches need no lock; registration starts after the join.
 */
#include "content/art/picture_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/render/sprite_store.h"

namespace game::art {

void PaintAndRegister(const std::vector<PictureJob>& jobs) {
    std::vector<PictureBatch> batches(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i](batches[i]);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The caller paints too, so it takes one core's share: 4 cores give 3 helpers, 16 give 7.
    const size_t helpers = std::min<size_t>(std::min(cores, 8u) - 1, jobs.size());
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    threads.clear();  // joins
    for (PictureBatch& batch : batches)
        for (Picture& p : batch) engine::Sprites::Add(std::move(p.name), p.image, p.pivot, p.pixelsPerUnit);
}

}  // namespace game::art
