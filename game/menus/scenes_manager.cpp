#include "game/menus/scenes_manager.h"

#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/data/first_launch.h"
#include "game/data/global_data.h"
#include "game/texts/global_translate_system.h"

namespace game {

void ScenesManager::Awake() {
    // The very first scene writes the starting values before anything reads "Language", so a
    // new player's first screen is already in English.
    if (NeedsFirstLaunch()) FirstLaunch();
    GlobalTranslateSystem::language = GlobalData::GetString("Language");
    engine::Time::SetTargetFrameRate(60);
    // A scene left from the pause panel was left at time scale 0; whatever loads next must not
    // start frozen, whichever button led here.
    engine::Time::SetTimeScale(1);
}

void ScenesManager::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    if (const engine::Animator* transition = anim.get())
        start_transition = transition->RequireParameter("Start", engine::AnimatorParameterType::Trigger);
    scenes_manager = this;
    if (auto* caption = loading_text.get())
        caption->text = GlobalTranslateSystem::TranslateShortText("Loading").value_or("");
}

void ScenesManager::FirstLaunch() { game::FirstLaunch(); }

void ScenesManager::LoadLevel(int sceneIndex) {
    scene_index = sceneIndex;
    if (auto* transition = anim.get(); transition && transition->isActiveAndEnabled()) {
        transition->SetTrigger(start_transition);
    } else {
        // A scene built without a transition still changes scene: load straight away.
        StartRoutine(LoadAsynchronously());
    }
    if (sceneIndex == kBattleScene) {
        if (auto* screen = loading_obj.get()) screen->SetActive(true);
    }
}

bool ScenesManager::OnMessage(engine::Message message) {
    static const engine::Message kLoad = engine::Message::Of("LoadAsynchronously");
    if (message != kLoad) return false;
    StartRoutine(LoadAsynchronously());
    return true;
}

engine::Routine ScenesManager::LoadAsynchronously() {
    std::shared_ptr<engine::AsyncOperation> operation =
        engine::Engine::current().scenes().LoadSceneAsync(scene_index);
    while (!operation->isDone) {
        if (auto* bar = slider.get()) bar->SetValue(SliderValueFor(operation->progress));
        co_await engine::WaitFrames(1);
    }
}

}  // namespace game
