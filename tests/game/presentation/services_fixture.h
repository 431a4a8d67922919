#pragma once
// A running battle-like scene with a store of its own: what the battle's presentation services
// need to be created (they read "Sound" on creation).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "game/data/global_data.h"
#include "tests/engine/core/engine_fixture.h"

namespace game::testing {

class ServicesTest : public engine::testing::EngineTest {
protected:
    ServicesTest() { GlobalData::SetInt("Sound", 1); }
    ~ServicesTest() override { engine::Time::SetTimeScale(1); }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, std::vector<float>(4410, 0.0f));
    }
    int Played(const std::string& clip) { return platform.nullMixer().PlayCount(clip); }

    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
};

}  // namespace game::testing
