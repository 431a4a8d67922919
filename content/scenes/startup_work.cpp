/*
 * Makes the start-up pictures and then the sounds in time slices: Step finishes the art before its
 * first sound step, and Progress and Done combine the art's state with the static sound members.
 */
#include "content/scenes/startup_work.h"

#include <chrono>
#include <cstddef>

#include "content/art/art_generator.h"
#include "content/sound/sound_library.h"

namespace content {
namespace {

// Pictures are most of the work: the bar gives them most of its length.
constexpr float kArtShare = 0.75f;

}  // namespace

bool StartupWork::Step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(budgetSeconds));
    do {
        // In a do-while, continue jumps to the clock test, so the budget also bounds the picture
        // jobs.
        if (!game::art::GenerateArtStep()) continue;
        if (soundsDone_) return true;
        ++soundSteps_;
        soundsDone_ = SoundLibrary::PrepareStep();
    } while (Clock::now() < until);
    return Done();
}

float StartupWork::Progress() {
    const size_t total = SoundLibrary::PrepareSteps();
    // The flag is needed besides the count because Join sets it without counting steps. With the
    // art complete and 10 of 40 steps made, Progress gives 0.75 + 0.25 * 0.25 = 0.8125.
    const float sounds =
        soundsDone_ || total == 0 ? 1.0f : static_cast<float>(soundSteps_) / static_cast<float>(total);
    return kArtShare * game::art::ArtProgress() + (1 - kArtShare) * sounds;
}

bool StartupWork::Done() { return game::art::ArtGenerated() && soundsDone_; }

}  // namespace content
