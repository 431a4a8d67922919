#pragma once
// The pieces the battle scene builder puts together: the world (camera, maps, ambience, lanes,
// base ends), the head-up display with the battle controls, the pause panel and end screen, and
// the first battle's story and tutorial. Each part creates its objects and hands back what the
// battle controller object and the services need to be wired to.
//
// The lanes stand at the game's lane heights (game/battle/lane_heights.h). The battle camera sees 12.8 x 7.2 world units at 16:9, so one world unit is 100 canvas pixels and
// the world's origin is the canvas centre.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/lane_heights.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine
namespace engine::ui {
class Slider;
}
namespace game {
class DefaultManaButton;
class DefaultSpawnButtons;
class DefaultUnitButton;
class NewWaveAnimation;
class TextTyper;
}  // namespace game

namespace content::battle {

inline constexpr std::array<float, 3> kLaneY = game::kLaneHeights;
inline constexpr float kCameraSize = 3.6f;        // half the visible height, world units
// The view's centre sits a little below the middle lane, so the bottom lane's units stand clear
// of the card bar and the top lane's still clear the base bars.
inline constexpr float kCameraY = -0.3f;
inline constexpr float kCanvasPerWorld = 100.0f;  // canvas pixels per world unit at 16:9

// The labels of the scene that the translate system fills, by table.
struct Translated {
    std::vector<engine::Ref<engine::ui::Label>> short_texts;
    std::vector<engine::Ref<engine::ui::Label>> long_texts;
    std::vector<engine::Ref<engine::ui::Label>> guide_texts;
};

// A picture that never catches a touch: decoration over the battlefield must let taps reach the
// units below (a tinker's turret, a shieldman's shield).
engine::ui::Image& Decor(engine::ui::Image& image);
engine::ui::Label& Decor(engine::ui::Label& label);

// ---- The world ----
struct World {
    engine::Camera* camera = nullptr;
    std::array<engine::GameObject*, 5> backgrounds{};  // by map type; the Arena's starts shown
    engine::GameObject* clouds = nullptr;              // with the wind's AudioSource
    engine::GameObject* snow = nullptr;
    engine::GameObject* units = nullptr;      // every unit's parent
    engine::GameObject* particles = nullptr;  // every effect's parent
    std::array<engine::GameObject*, 3> ally_lanes{};
    std::array<engine::GameObject*, 3> enemy_lanes{};
    engine::GameObject* ally_end = nullptr;   // "Ally Destroyer"
    engine::GameObject* enemy_end = nullptr;  // "Enemy Destroyer"
};
World BuildWorld(engine::Scene& scene);
// The spawners of a map's moving scenery on its scenery object: fog banks and fireflies in the
// dark forest (map type 3), tumbleweed in the desert (map type 2); nothing on the other maps.
void AddMapAmbience(engine::GameObject& scenery, int map_type);

// ---- The head-up display and the battle controls ----
struct Hud {
    engine::GameObject* canvas = nullptr;
    std::array<game::DefaultUnitButton*, 6> cards{};
    std::array<game::DefaultSpawnButtons*, 3> lane_buttons{};
    game::DefaultManaButton* mana_button = nullptr;
    engine::ui::Slider* ally_slider = nullptr;
    engine::ui::Slider* enemy_slider = nullptr;
    engine::GameObject* enemy_base = nullptr;  // the enemy bar's panel, hidden in the Arena
    engine::ui::Label* txt_ally_hp = nullptr;
    engine::ui::Label* txt_enemy_hp = nullptr;
    engine::ui::Label* txt_boost_price = nullptr;
    engine::ui::Label* txt_current_mana = nullptr;
    engine::Animator* damage_indicator = nullptr;  // "enemy": the player's base is hit; "ally"
    engine::Animator* fade_effect = nullptr;       // "activate": a boost
    engine::ui::Slider* xp_slider = nullptr;
    engine::ui::Label* txt_player_lvl = nullptr;
    engine::ui::Label* txt_player_xp = nullptr;
    game::NewWaveAnimation* wave_banner = nullptr;  // the level-up banner wires itself
};
Hud BuildHud(engine::Scene& scene, engine::GameObject& canvas);

// ---- Pause panel and end screen ----
struct Menus {
    engine::GameObject* pause_panel = nullptr;
    engine::GameObject* end_screen = nullptr;
    engine::GameObject* gems_line = nullptr;
    engine::GameObject* continue_button = nullptr;
    engine::GameObject* restart_button = nullptr;
    engine::ui::Label* txt_title = nullptr;
    engine::ui::Label* txt_enemies_killed = nullptr;
    engine::ui::Label* txt_health = nullptr;
    engine::ui::Label* txt_gold = nullptr;
    engine::ui::Label* txt_gems = nullptr;
    engine::ui::Label* txt_round_time = nullptr;
    engine::ui::Label* txt_compliment = nullptr;
    engine::ui::Label* txt_tip = nullptr;
};
// `music` is the object whose sound pauses with the game.
Menus BuildMenus(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& music, Translated& texts);

// ---- The first battle's story and tutorial ----
// Builds the Warrior's speech box and the three hints, all hidden, and the behaviour that shows
// them in the first battle.
void BuildTutorial(engine::Scene& scene, engine::GameObject& canvas, game::DefaultUnitButton& first_card,
                   Translated& texts);

}  // namespace content::battle
