// lanebound: the desktop game.
#include <cstdio>

#include "app/command_line.h"
#include "content/art/art_generator.h"
#include "content/scenes/scene_registry.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/default_data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "game/battle/units/unit_data_loader.h"

int main(int argc, char** argv) {
    const app::CommandLine cl = app::ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "lanebound: %s\nusage: lanebound [--data-dir DIR] [--seed N] [--frames N]\n",
                     cl.error.c_str());
        return 2;
    }
    // A bad unit definition stops start-up with one line naming the file and the field.
    if (auto error = game::UnitDataRegistry::Shipped().LoadDirectory(game::UnitDataRegistry::ContentUnitsDir())) {
        std::fprintf(stderr, "lanebound: %s\n", error->Line().c_str());
        return 1;
    }
    if (cl.seed) engine::Random::Seed(*cl.seed);

    engine::SdlPlatform platform;
    if (!platform.ok()) return 1;
    engine::PrefsStore prefs = engine::PrefsStore::Open(cl.dataDir.value_or(engine::DefaultDataDir()));
    engine::Engine eng(platform, &prefs);
    // Pictures are drawn once, before the first scene asks for them.
    game::art::GenerateArt();
    content::RegisterScenes(eng.scenes());
    eng.scenes().LoadSceneNow(0);
    if (cl.frames >= 0) {
        for (int i = 0; i < cl.frames && !eng.quitRequested(); ++i) eng.Tick(1.0 / 60);
    } else {
        eng.Run();
    }
    return 0;
}
