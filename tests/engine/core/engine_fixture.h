#pragma once
// A running engine with one empty scene, for tests over real objects.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/time/time.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        eng.scenes().Register(0, "Test", [](Scene&) {});
        eng.scenes().Register(1, "Other", [](Scene&) {});
        eng.scenes().LoadSceneNow(0);
    }
    ~EngineTest() override { Random::ClearScript(); }
    Scene& scene() { return *eng.scenes().activeScene(); }
    // Frames of exactly 1/60 s real time.
    void Frames(int n) { eng.Advance(n); }

    HeadlessPlatform platform;
    Engine eng{platform, nullptr};
};

}  // namespace engine::testing
