// Stands in for the battle scene until its builder lands: a scene with the scene flow and a way
// back to the menu, so every other screen can be reached and tested.
#include "content/scenes/battle_scene.h"
#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "game/menus/default_menu_buttons.h"

namespace content {

void BuildBattleScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    engine::GameObject& canvas = kit::MakeCanvas(scene, "BattleCanvas");
    kit::Fill(kit::MakeImage(scene, canvas, "Background", kit::kCentre, {0, 0}, {0, 0}, kit::kBackdrop).gameObject());
    engine::ui::Button& menu = kit::MakeButton(scene, canvas, "BtnMenu", "Menu", kit::kCentre, {0, 0});
    menu.gameObject().AddComponent<game::DefaultMenuButtons>();
}

}  // namespace content
