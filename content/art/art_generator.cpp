#include "content/art/art_generator.h"

#include <chrono>
#include <optional>
#include <vector>

#include "content/art/picture_jobs.h"
#include "engine/render/sprite_store.h"

namespace game::art {
namespace {

bool generated = false;
bool making = false;  // inside a job or its adding: a nested call returns at once
double milliseconds = 0;
// The art being made a job at a time (GenerateArtStep), until it is registered.
std::optional<PicturePainter> painter;

using Clock = std::chrono::steady_clock;

std::vector<PictureJob> ArtJobs() {
    // Unit parts first, so they share the first atlas and a battle's units draw in few batches;
    // the big backgrounds last, where they take an atlas of their own.
    std::vector<PictureJob> jobs;
    for (auto&& group : {UnitPictureJobs(), AmbiencePictureJobs(), InterfacePictureJobs(), AvatarPictureJobs(),
                         BackgroundPictureJobs()})
        jobs.insert(jobs.end(), group.begin(), group.end());
    return jobs;
}

PicturePainter& Painter() {
    if (!painter) painter.emplace(ArtJobs());
    return *painter;
}

void Finish(Clock::duration spent) {
    generated = true;
    painter->ShrinkAtlases(engine::Sprites::store());
    painter.reset();
    milliseconds += std::chrono::duration<double, std::milli>(spent).count();
}

}  // namespace

void GenerateArt() {
    if (generated || making) return;
    // Set first: a picture that asks for another while being added must not start over.
    making = true;
    const auto start = Clock::now();
    Painter().PaintAndRegisterRest(engine::Sprites::store());
    Finish(Clock::now() - start);
    making = false;
}

bool GenerateArtStep() {
    if (generated) return true;
    if (making) return false;
    making = true;
    const auto start = Clock::now();
    PicturePainter& p = Painter();
    p.PaintNext();
    p.RegisterPainted(engine::Sprites::store());
    making = false;
    if (!p.done()) {
        milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return false;
    }
    Finish(Clock::now() - start);
    return true;
}

float ArtProgress() {
    if (generated) return 1;
    if (!painter || painter->size() == 0) return 0;
    return static_cast<float>(painter->painted()) / static_cast<float>(painter->size());
}

bool ArtGenerated() { return generated; }
double ArtGenerationMilliseconds() { return milliseconds; }

}  // namespace game::art
