#include "content/scenes/loading_screen.h"

#include <memory>

#include "content/scenes/scene_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_condition.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/slider.h"

namespace content {

namespace {

// Drawn above every other canvas of a scene, so the fade and the loading screen cover it all.
constexpr int kFlowSortingOrder = 1000;

// The transition: the new scene fades in from black; the trigger "Start" fades the scene out to
// black, and the last frame of the fade asks the manager to load.
std::shared_ptr<const engine::AnimatorController> TransitionController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto fadeIn = std::make_shared<engine::AnimationClip>("FadeIn", kFadeInSeconds, false);
        fadeIn->AddTrack("Fade", engine::AnimatedProperty::ColorA).Key(0, 1).Key(kFadeInSeconds, 0);
        auto fadeOut = std::make_shared<engine::AnimationClip>("FadeOut", kFadeOutSeconds, false);
        fadeOut->AddTrack("Fade", engine::AnimatedProperty::ColorA).Key(0, 0).Key(kFadeOutSeconds, 1);
        fadeOut->AddEvent(kFadeOutSeconds, "LoadAsynchronously");

        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("Start");
        c->AddState("FadeIn", fadeIn);
        c->AddState("FadeOut", fadeOut);
        c->AddAnyStateTransition(engine::AnimatorTransition("FadeOut", {engine::AnimatorCondition::Trigger("Start")}));
        return c;
    }();
    return controller;
}

}  // namespace

game::ScenesManager& BuildSceneFlow(engine::Scene& scene) {
    using namespace kit;
    engine::GameObject& root = MakeCanvas(scene, "ScenesManager", kFlowSortingOrder);

    engine::ui::Image& fade = MakeImage(scene, root, "Fade", kCentre, {0, 0}, {0, 0}, {0, 0, 0, 1});
    Fill(fade.gameObject());
    // The fade never catches a touch: the scene stays usable while it plays.
    fade.raycastTarget = false;

    // The loading screen lies over the fade: asked for the battle, it covers the screen at once
    // and its bar shows the load once the fade beneath has played.
    engine::GameObject& loading = scene.CreateObject("Loading", &root);
    Fill(loading);
    loading.AddComponent<engine::ui::Image>().color = kBackdrop;
    MakeLabel(scene, loading, "TxtTitle", "LANEBOUND", kCentre, {0, 150}, {900, 110}, kTitleFont, kGold).bold = true;
    engine::ui::Label& caption = MakeLabel(scene, loading, "LoadingText", "", kCentre, {0, -10}, {600, 50}, kHeaderFont);
    MakeImage(scene, loading, "LoadingFrame", kCentre, {0, -80}, {648, 36}, kPanelEdge);
    engine::ui::Image& track = MakeImage(scene, loading, "LoadingBar", kCentre, {0, -80}, {640, 28}, kPanel);
    engine::ui::Image& fill = MakeImage(scene, track.gameObject(), "Fill", kCentre, {0, 0}, {640, 28}, kButton);
    fill.type = engine::ui::ImageType::Filled;
    fill.fillAmount = 0;
    auto& bar = track.gameObject().AddComponent<engine::ui::Slider>();
    bar.fillImage = engine::Ref<engine::ui::Image>(&fill);
    bar.SetMinValue(0);
    bar.SetMaxValue(100);
    bar.SetValue(0);
    loading.SetActive(false);

    auto& animator = root.AddComponent<engine::Animator>(TransitionController());
    // The battle is left from the pause panel at time scale 0; the fade must still play.
    animator.updateUnscaled = true;

    auto& manager = root.AddComponent<game::ScenesManager>();
    manager.loading_obj = engine::Ref<engine::GameObject>(&loading);
    manager.slider = engine::Ref<engine::ui::Slider>(&bar);
    manager.loading_text = engine::Ref<engine::ui::Label>(&caption);
    return manager;
}

}  // namespace content
