#pragma once
// Generated pictures are painted by independent jobs on worker threads and only then added to
// engine::Sprites, on the calling thread and in job order: painting is most of the start-up
// cost, and the order keeps the atlases the same on every run whatever the threads do.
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

void PaintAndRegister(const std::vector<PictureJob>& jobs);

// The jobs of each kind of art.
std::vector<PictureJob> UnitPictureJobs();
std::vector<PictureJob> AvatarPictureJobs();
std::vector<PictureJob> BackgroundPictureJobs();
std::vector<PictureJob> AmbiencePictureJobs();
std::vector<PictureJob> InterfacePictureJobs();

}  // namespace game::art
