#pragma once
// The scene-flow object every scene carries: a top canvas holding the ScenesManager, the
// scene-change fade (its animator; the fade's end starts the load) and the loading screen with
// its progress bar, shown only while the battle loads. Every scene builder calls it once:
//
//   void BuildGuildScene(engine::Scene& scene) {
//       content::BuildSceneFlow(scene);
//       ...
//   }
#include "engine/core/scene.h"
#include "game/menus/scenes_manager.h"

namespace content {

// Seconds of the fade out of a scene (after LoadLevel) and into a new one.
inline constexpr float kFadeOutSeconds = 0.3f;
inline constexpr float kFadeInSeconds = 0.25f;

// Creates "ScenesManager" (a canvas drawn over everything else) with children "Fade" and
// "Loading" ("LoadingBar", "LoadingText") and returns its manager.
game::ScenesManager& BuildSceneFlow(engine::Scene& scene);

}  // namespace content
