// lanebound-sim: headless battles on the real scenes, for balance, determinism and soak runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, nullptr);
    eng.scenes().Register(0, "Empty", [](engine::Scene&) {});
    eng.scenes().LoadSceneNow(0);
    eng.Advance(frames);
    std::printf("simulated %d frames\n", frames);
    return 0;
}
