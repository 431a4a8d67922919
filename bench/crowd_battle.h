#pragma once
// The battle scene with the game's --units crowd fighting in it, on the headless backend: the
// battle the crowd benchmarks (native and WebAssembly) measure. The game's random draws are
// seeded and the listener silenced before the engine is made, so every run plays the same
// battle. The unit definitions must be loaded first (content::LoadShippedUnits).
#include "content/scenes/scene_registry.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/menus/scenes_manager.h"
#include "tools/sim/unit_crowd.h"

namespace bench {

class CrowdBattle {
public:
    explicit CrowdBattle(int units, engine::Vec2 screen = {1280, 720})
        : platform(screen), crowd(units, 1), units_(units) {
        content::RegisterScenes(eng.scenes());
        eng.scenes().LoadSceneNow(game::kBattleScene);
    }

    // Engine frames with the crowd refilled before each, until it stands at 95 % of its number
    // (at most a minute of battle): the crowd fills the lanes over its first seconds.
    void FillLanes() {
        const int wanted = units_ * 19 / 20;
        for (int frame = 0; frame < 60 * 60 && crowd.living() < wanted; ++frame) {
            crowd.BeforeFrame();
            eng.Advance(1);
        }
    }

private:
    struct Seeded {
        Seeded() {
            engine::Random::Seed(1);
            engine::AudioSystem::SetListenerVolume(0);
        }
    } seeded_;

public:
    engine::HeadlessPlatform platform;
    engine::Engine eng{platform, nullptr};
    game::sim::UnitCrowd crowd;

private:
    int units_;
};

}  // namespace bench
