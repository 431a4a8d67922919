#include "content/art/art_generator.h"

#include <chrono>

#include <vector>

#include "content/art/picture_jobs.h"

namespace game::art {
namespace {
bool generated = false;
double milliseconds = 0;
}  // namespace

void GenerateArt() {
    if (generated) return;
    // Set first: a picture that asks for another while being drawn must not start over.
    generated = true;
    const auto start = std::chrono::steady_clock::now();
    // Unit parts first, so they share the first atlas and a battle's units draw in few batches;
    // the big backgrounds last, where they take an atlas of their own.
    std::vector<PictureJob> jobs;
    for (auto&& group : {UnitPictureJobs(), AmbiencePictureJobs(), InterfacePictureJobs(), AvatarPictureJobs(),
                         BackgroundPictureJobs()})
        jobs.insert(jobs.end(), group.begin(), group.end());
    PaintAndRegister(jobs);
    milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool ArtGenerated() { return generated; }
double ArtGenerationMilliseconds() { return milliseconds; }

}  // namespace game::art
