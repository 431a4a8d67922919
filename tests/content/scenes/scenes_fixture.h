#pragma once
// The game's real scenes on the headless backend with a store of their own: load a screen, tap
// its buttons by object name, and run frames until the scene flow has changed screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "content/scenes/scene_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/current_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/purchase/purchase_service.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/data/global_stats.h"
#include "game/menus/menu_notice.h"

namespace content::testing {

// Whether the screen's notice line is up, and its text.
inline bool NoticeShown() {
    const game::MenuNotice* n = game::MenuNotice::notice.get();
    const engine::GameObject* box = n ? n->box.get() : nullptr;
    return box && box->activeInHierarchy();
}
inline std::string NoticeText() {
    const game::MenuNotice* n = game::MenuNotice::notice.get();
    const engine::ui::Label* label = n ? n->txt.get() : nullptr;
    return label ? label->text : std::string();
}

class ScenesTest : public ::testing::Test {
protected:
    ScenesTest() {
        game::GlobalStats::ClearStatistics();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        content::RegisterScenes(eng.scenes());
    }
    ~ScenesTest() override {
        game::GlobalStats::ClearStatistics();
        engine::SetPurchaseService(nullptr);
        engine::Time::SetTimeScale(1);
        engine::Log::SetEcho(true);
    }

    engine::Scene& scene() { return *eng.scenes().activeScene(); }
    int sceneIndex() { return eng.scenes().activeIndex(); }

    // Builds the screen now and runs its first frame, so every behaviour has started.
    engine::Scene& Load(int index) {
        eng.scenes().LoadSceneNow(index);
        eng.Advance(1);
        return scene();
    }

    // Any object of the running scene by name, hidden ones included.
    engine::GameObject* FindAny(std::string_view name) {
        for (engine::GameObject* root : scene().roots())
            if (engine::GameObject* found = FindBelow(*root, name)) return found;
        return nullptr;
    }
    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* o = FindAny(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        if (!o) throw std::runtime_error("missing object");
        return *o;
    }
    template <class T>
    T& Get(std::string_view name) {
        T* t = Object(name).GetComponent<T>();
        EXPECT_NE(t, nullptr) << name << " lacks the component";
        if (!t) throw std::runtime_error("missing component");
        return *t;
    }
    engine::ui::Button& ButtonOf(std::string_view name) { return Get<engine::ui::Button>(name); }
    // Taps a button from code, then runs one frame so the click's effects settle.
    bool Click(std::string_view name) {
        const bool clicked = ButtonOf(name).Click();
        eng.Advance(1);
        return clicked;
    }
    std::string Text(std::string_view labelObject) { return Get<engine::ui::Label>(labelObject).text; }

    // Runs frames until the scene flow has loaded another scene (or `frames` have passed);
    // returns the running scene's index.
    int RunUntilSceneChanges(int frames = 120) {
        // A new scene may sit at the old one's address; its objects never share a handle. The
        // scene flow object is made anew by every scene (the menu music lives on).
        const engine::Ref<engine::GameObject> marker(FindAny("ScenesManager"));
        for (int i = 0; i < frames && marker.get(); ++i) eng.Advance(1);
        eng.Advance(1);
        return sceneIndex();
    }
    void Seconds(float s) { eng.Advance(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::PrefsStore store = engine::PrefsStore::InMemory();
    engine::ScopedCurrentPrefs scoped{store};
    engine::HeadlessPlatform platform;
    engine::Engine eng{platform, &store};

private:
    static engine::GameObject* FindBelow(engine::GameObject& o, std::string_view name) {
        if (o.name() == name) return &o;
        for (engine::GameObject* c : o.transform().children())
            if (engine::GameObject* found = FindBelow(*c, name)) return found;
        return nullptr;
    }
};

}  // namespace content::testing
