#pragma once
// The scene flow: one ScenesManager lives in every scene and every screen change goes through the
// published `scenes_manager`. A change has two phases. LoadLevel only plays the transition (a
// fade on this object's animator); the transition's last frame sends "LoadAsynchronously", and
// that routine starts the actual load and feeds the loading bar while it runs.
//
// Its creation also keeps the store sane for every scene: the very first run writes the starting
// values before anything reads them, the language is copied for the text catalogue, and the
// world runs at normal speed (a scene loaded from a paused battle must not start frozen).
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace game {

// Scene indices in the order the scenes are registered.
enum SceneIndex : int {
    kMenuScene = 0,
    kBattleScene = 1,
    kInventoryScene = 2,
    kGuildScene = 3,
    kStatsScene = 4,
    kDonationScene = 5,
};

class ScenesManager : public engine::BehaviourOf<ScenesManager> {
public:
    // The manager of the current scene, published on its first tick.
    static inline engine::Ref<ScenesManager> scenes_manager;

    // Set in the scene: the loading screen (shown only while the battle loads), its bar (range 0
    // to 100) and its caption.
    engine::Ref<engine::GameObject> loading_obj;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> loading_text;
    // The transition animation on this object and its trigger "Start"; found on the first tick.
    engine::Ref<engine::Animator> anim;
    engine::AnimatorParameterId start_transition;
    int scene_index = 0;

    // Starts a scene change: plays the transition; the load starts when it has played. A second
    // call before then only replaces the scene to load.
    void LoadLevel(int sceneIndex);

    // The routine the transition's end starts: loads `scene_index` and shows the progress.
    engine::Routine LoadAsynchronously();

    // The starting values of a new player's store.
    static void FirstLaunch();

    // The slider value for a load progress: 0.9 (the end of preparation) fills the bar.
    static float SliderValueFor(float progress) { return progress / 0.9f * 100.0f; }

    void Awake() override;
    void Start() override;
    bool OnMessage(engine::Message message) override;
};

}  // namespace game
