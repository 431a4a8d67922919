#pragma once
// The guild and inventory screens as a player meets them: a new player's store (plus whatever a
// test writes before loading), the real scene builders on the headless backend, and taps at the
// screen position of an element, so a panel lying over a button catches the tap as it would.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/guild_scene.h"
#include "content/scenes/inventory_scene.h"
#include "engine/audio/null_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/data/first_launch.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/menus/scenes_manager.h"

namespace game::testing {

class MenuSceneTest : public ::testing::Test {
protected:
    MenuSceneTest() {
        GlobalStats::ClearStatistics();
        const auto error = UnitDataRegistry::Shipped().LoadShipped();
        EXPECT_FALSE(error.has_value()) << (error ? error->Line() : "");
        eng.scenes().Register(kInventoryScene, "Inventory", content::BuildInventoryScene);
        eng.scenes().Register(kGuildScene, "Guild", content::BuildGuildScene);
        FirstLaunch();
    }
    ~MenuSceneTest() override {
        GlobalStats::ClearStatistics();
        engine::Time::SetTimeScale(1);
    }

    // Builds the screen and runs its first frame (every behaviour's first tick).
    engine::Scene& Load(int index) {
        eng.scenes().LoadSceneNow(index);
        Frames(1);
        return scene();
    }
    engine::Scene& scene() { return *eng.scenes().activeScene(); }
    void Frames(int n) { eng.Advance(n); }

    // The first active object of that name; fails the test when there is none.
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* o = scene().Find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return o ? *o : scene().CreateObject("missing " + name);
    }
    template <class T>
    T& Get(const std::string& name) {
        T* t = Object(name).GetComponent<T>();
        if (!t) ADD_FAILURE() << name << " lacks the component";
        return t ? *t : Object(name).AddComponent<T>();
    }
    // A finger down on the element's centre for one frame, lifted the next: the click lands in
    // the second frame.
    void Tap(const std::string& name) {
        const engine::Vec2 at = eng.ui().ScreenCentre(Object(name));
        eng.InjectFinger({engine::FingerEvent::Kind::Down, 0, at});
        Frames(1);
        eng.InjectFinger({engine::FingerEvent::Kind::Up, 0, at});
        Frames(1);
    }
    bool Interactable(const std::string& name) { return Get<engine::ui::Button>(name).interactable; }
    const engine::PlayedSound* LastSound() {
        const auto& played = platform.nullMixer().played();
        return played.empty() ? nullptr : &played.back();
    }

    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
    engine::HeadlessPlatform platform;
    engine::Engine eng{platform, nullptr};
};

}  // namespace game::testing
