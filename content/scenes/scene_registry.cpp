/*
 * Hands the scene manager a builder function for each scene, paired with its index constant and a
 * name. The inventory and guild entries depend on their headers being found at compile time, so a
 * build without them still compiles and simply leaves those two indices unregistered here.
 */
#include "content/scenes/scene_registry.h"

#include "content/scenes/battle_scene.h"
#include "content/scenes/donation_scene.h"
#include "content/scenes/menu_scene.h"
#include "content/scenes/stats_scene.h"
#include "game/menus/scenes_manager.h"

#if __has_include("content/scenes/inventory_scene.h")
#include "content/scenes/inventory_scene.h"
// Defined only next to the include, so the registration below cannot name an undeclared builder.
#define LANEBOUND_HAS_INVENTORY_SCENE 1
#endif
#if __has_include("content/scenes/guild_scene.h")
#include "content/scenes/guild_scene.h"
#define LANEBOUND_HAS_GUILD_SCENE 1
#endif

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(game::kMenuScene, "Menu", BuildMenuScene);
    scenes.Register(game::kBattleScene, "Battle", BuildBattleScene);
#ifdef LANEBOUND_HAS_INVENTORY_SCENE
    scenes.Register(game::kInventoryScene, "Inventory", BuildInventoryScene);
#endif
#ifdef LANEBOUND_HAS_GUILD_SCENE
    scenes.Register(game::kGuildScene, "Guild", BuildGuildScene);
#endif
    scenes.Register(game::kStatsScene, "Stats", BuildStatsScene);
    scenes.Register(game::kDonationScene, "Donation", BuildDonationScene);
}

}  // namespace content
