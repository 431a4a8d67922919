// lanebound-sim: headless battles on the real scenes, for balance, determinism and soak runs.
#include <cstdio>

#include "app/command_line.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs_store.h"
#include "game/battle/units/unit_data_loader.h"

int main(int argc, char** argv) {
    const app::CommandLine cl = app::ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "lanebound-sim: %s\nusage: lanebound-sim [--data-dir DIR] [--seed N] [--frames N]\n",
                     cl.error.c_str());
        return 2;
    }
    if (auto error = game::UnitDataRegistry::Shipped().LoadDirectory(game::UnitDataRegistry::ContentUnitsDir())) {
        std::fprintf(stderr, "lanebound-sim: %s\n", error->Line().c_str());
        return 1;
    }
    engine::Random::Seed(cl.seed.value_or(1));
    // Without --data-dir the simulator never touches the player's progress.
    engine::PrefsStore prefs = cl.dataDir ? engine::PrefsStore::Open(*cl.dataDir) : engine::PrefsStore::InMemory();
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, &prefs);
    eng.scenes().Register(0, "Empty", [](engine::Scene&) {});
    eng.scenes().LoadSceneNow(0);
    const int frames = cl.frames >= 0 ? cl.frames : 600;
    eng.Advance(frames);
    std::printf("simulated %d frames\n", frames);
    return 0;
}
