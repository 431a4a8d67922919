// lanebound: the desktop game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/default_data_dir.h"
#include "engine/prefs/prefs_store.h"

int main(int argc, char** argv) {
    std::filesystem::path dataDir = engine::DefaultDataDir();
    int maxFrames = -1;  // --frames N: quit after N frames (smoke runs)
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
        else if (a == "--frames" && i + 1 < argc) maxFrames = std::stoi(argv[++i]);
    }
    engine::SdlPlatform platform;
    if (!platform.ok()) return 1;
    engine::PrefsStore prefs = engine::PrefsStore::Open(dataDir);
    engine::Engine eng(platform, &prefs);
    eng.scenes().Register(0, "Menu", [](engine::Scene&) {});
    eng.scenes().LoadSceneNow(0);
    if (maxFrames >= 0) {
        for (int i = 0; i < maxFrames && !eng.quitRequested(); ++i) eng.Tick(1.0 / 60);
    } else {
        eng.Run();
    }
    return 0;
}
