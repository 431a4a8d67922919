// The battle scene (index 1). The world and the interface come from their parts; here the
// battle's services and the battle controller object are made and everything is wired to them,
// as a designer would set the fields in an editor.
//
// Objects a player (or the simulator's bot) works with, by name: the cards "Slot1".."Slot6",
// the lane buttons "SpawnBtn0".."SpawnBtn2" (top to bottom), "ManaButton" with its "TxtCurrentMana"
// and "TxtBoostPrice", "BtnPause", "BtnResume" and "BtnMenu" in "PausePanel", and on "EndScreen"
// "BtnContinue", "BtnRestart" and "BtnMenu"; units are the children of "Units".
#include "content/scenes/battle_scene.h"

#include <array>
#include <memory>
#include <string_view>

#include "content/art/avatar_art.h"
#include "content/effects/effect_templates.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/battle_unit_kinds.h"
#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "content/units/unit_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/battle/control/default_ally_spawn_manager.h"
#include "game/battle/control/default_destroyers.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_mana_button.h"
#include "game/battle/control/default_reward_system.h"
#include "game/battle/control/default_spawn_buttons.h"
#include "game/battle/control/player_level_manager.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/enemies/classic_generator.h"
#include "game/battle/enemies/default_enemy_spawn_manager.h"
#include "game/battle/enemies/enemy_units_selector.h"
#include "game/battle/enemies/new_wave_animation.h"
#include "game/battle/units/additional_units_spawner.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/music_manager.h"
#include "game/presentation/battle_tutorial.h"
#include "game/presentation/particles_manager.h"
#include "game/texts/translate_system.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
namespace ui = engine::ui;

Ref<GameObject> TemplateRef(std::string_view unit_class) {
    // Templates live outside every scene and are only ever copied; the lists hold them as refs.
    return Ref<GameObject>(const_cast<GameObject*>(FindUnitTemplate(unit_class)));
}

game::MusicManager& BuildMusic(engine::Scene& scene) {
    GameObject& music = scene.CreateObject(std::string(game::MusicManager::kBattleObjectName));
    music.SetTag(std::string(game::MusicManager::kTag));
    auto& source = music.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.volume = 0.5f;
    auto& manager = music.AddComponent<game::MusicManager>();
    manager.default_battle_theme = SoundLibrary::Theme("battle");
    manager.arena_theme = SoundLibrary::Theme("arena");
    return manager;
}

void BuildServices(engine::Scene& scene, const battle::World& world) {
    GameObject& sound = scene.CreateObject("AudioManager");
    sound.AddComponent<engine::AudioSource>();
    auto& audio = sound.AddComponent<game::AudioManager>();
    audio.ally_death_clip = SoundLibrary::Get("death_ally");
    audio.enemy_death_clip = SoundLibrary::Get("death_enemy");

    // Summons (a necromancer's undead, a tinker's turret) and the parasites of infected allies.
    GameObject& extras = scene.CreateObject("AdditionalUnitsSpawner");
    auto& spawner = extras.AddComponent<game::AdditionalUnitsSpawner>();
    spawner.units_trashcan = Ref<GameObject>(world.units);
    for (const SpawnedKind& kind : kSpawnedKinds) spawner.*kind.slot = TemplateRef(kind.unit_class);

    GameObject& effects = scene.CreateObject("ParticlesManager");
    WireParticlesManager(effects.AddComponent<game::ParticlesManager>(), SharedEffectTemplates(), world.particles);
}

// The battle controller object: [0] the ally spawn manager, [1] the enemy spawn manager and
// unit selector; then the controller, the generator and the reward system. Built inactive and
// switched on last, so each behaviour wakes with every field set.
GameObject& BuildController(engine::Scene& scene, const battle::World& world, const battle::Hud& hud,
                            const battle::Menus& menus, game::MusicManager& music) {
    GameObject& root = scene.CreateObject("BattleController");
    root.SetActive(false);

    GameObject& allySide = scene.CreateObject("AllySpawner", &root);
    auto& allies = allySide.AddComponent<game::DefaultAllySpawnManager>();
    allies.units_trashcan = Ref<GameObject>(world.units);
    for (std::string_view kind : kPlayerKinds)
        if (Ref<GameObject> t = TemplateRef(kind)) allies.AllyUnits.push_back(t);

    GameObject& enemySide = scene.CreateObject("EnemySpawner", &root);
    auto& enemies = enemySide.AddComponent<game::DefaultEnemySpawnManager>();
    enemies.units_trashcan = Ref<GameObject>(world.units);
    enemySide.AddComponent<game::EnemyUnitsSelector>().FillFromRosters(&FindUnitTemplate);

    auto& summon = root.AddComponent<engine::AudioSource>(SoundLibrary::Get("summon"));
    summon.volume = 0.8f;

    auto& c = root.AddComponent<game::DefaultGameController>();
    c.cam = Ref<engine::Camera>(world.camera);
    c.destroyers = {Ref<GameObject>(world.ally_end), Ref<GameObject>(world.enemy_end)};
    for (size_t lane = 0; lane < 3; ++lane) {
        c.spawn_buttons.emplace_back(&hud.lane_buttons[lane]->gameObject());
        c.lane.emplace_back(world.ally_lanes[lane]);
        c.enemies_lane.emplace_back(world.enemy_lanes[lane]);
    }
    c.mana_button = Ref<game::DefaultManaButton>(hud.mana_button);
    for (std::string_view kind : kPlayerKinds)
        c.units_avatars.push_back(kit::ArtSprite(game::art::AvatarSpriteName(kind)));
    c.damage_indicator = Ref<engine::Animator>(hud.damage_indicator);
    if (const engine::Animator* indicator = hud.damage_indicator) {
        c.enemy_base_hit = indicator->RequireParameter("enemy", engine::AnimatorParameterType::Trigger);
        c.ally_base_hit = indicator->RequireParameter("ally", engine::AnimatorParameterType::Trigger);
    }
    c.fade_effect = Ref<engine::Animator>(hud.fade_effect);
    if (const engine::Animator* fade = hud.fade_effect)
        c.fade_activate = fade->RequireParameter("activate", engine::AnimatorParameterType::Trigger);
    c.ally_slider = Ref<ui::Slider>(hud.ally_slider);
    c.enemy_slider = Ref<ui::Slider>(hud.enemy_slider);
    c.txt_ally_hp = Ref<ui::Label>(hud.txt_ally_hp);
    c.txt_enemy_hp = Ref<ui::Label>(hud.txt_enemy_hp);
    c.txt_boost_price = Ref<ui::Label>(hud.txt_boost_price);
    c.txt_current_mana = Ref<ui::Label>(hud.txt_current_mana);
    c.victory_sfx = SoundLibrary::Get("victory");
    c.defeat_sfx = SoundLibrary::Get("defeat");
    for (GameObject* end : {world.ally_end, world.enemy_end})
        end->GetComponent<game::DefaultDestroyers>()->game_controller = Ref<game::DefaultGameController>(&c);

    auto& g = root.AddComponent<game::ClassicGenerator>();
    g.clouds_obj = Ref<GameObject>(world.clouds);
    g.snow_obj = Ref<GameObject>(world.snow);
    for (GameObject* background : world.backgrounds) g.backgrounds.emplace_back(background);
    // The controller's enemy start points, which it moves to the edge of the view.
    g.top_lane = Ref<GameObject>(world.enemy_lanes[0]);
    g.middle_lane = Ref<GameObject>(world.enemy_lanes[1]);
    g.bottom_lane = Ref<GameObject>(world.enemy_lanes[2]);
    g.music_manager = Ref<game::MusicManager>(&music);

    auto& r = root.AddComponent<game::DefaultRewardSystem>();
    r.music_obj = Ref<GameObject>(&music.gameObject());
    r.gems_obj = Ref<GameObject>(menus.gems_line);
    r.end_game_menu = Ref<GameObject>(menus.end_screen);
    r.next_button = Ref<GameObject>(menus.continue_button);
    r.repeat_button = Ref<GameObject>(menus.restart_button);
    r.txt_title = Ref<ui::Label>(menus.txt_title);
    r.txt_enemies_killed = Ref<ui::Label>(menus.txt_enemies_killed);
    r.txt_health = Ref<ui::Label>(menus.txt_health);
    r.txt_gold = Ref<ui::Label>(menus.txt_gold);
    r.txt_gems = Ref<ui::Label>(menus.txt_gems);
    r.txt_round_time = Ref<ui::Label>(menus.txt_round_time);
    r.txt_compliment = Ref<ui::Label>(menus.txt_compliment);
    r.txt_tip = Ref<ui::Label>(menus.txt_tip);
    return root;
}

}  // namespace

void BuildBattleScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    // Back resumes a paused battle, leaves a finished one for the menu, and pauses a running one.
    // Sent to the background (a hidden page, the home button), a running battle pauses.
    kit::AddBackButton(scene, {"BtnResume", "BtnMenu", "BtnPause"}, {"BtnPause"});
    game::MusicManager& music = BuildMusic(scene);
    const battle::World world = battle::BuildWorld(scene);
    BuildServices(scene, world);

    GameObject& canvas = kit::MakeCanvas(scene, "BattleCanvas");
    battle::Translated texts;
    const battle::Hud hud = battle::BuildHud(scene, canvas);
    battle::BuildTutorial(scene, canvas, *hud.cards[0], texts);
    const battle::Menus menus = battle::BuildMenus(scene, canvas, music.gameObject(), texts);

    GameObject& level = scene.CreateObject("PlayerLevelManager");
    auto& player = level.AddComponent<game::PlayerLevelManager>();
    player.slider = Ref<ui::Slider>(hud.xp_slider);
    player.txt_player_lvl = Ref<ui::Label>(hud.txt_player_lvl);
    player.txt_player_xp = Ref<ui::Label>(hud.txt_player_xp);

    GameObject& arenaObject = scene.CreateObject("ArenaManager");
    auto& arena = arenaObject.AddComponent<game::ArenaManager>();
    arena.enemy_slider = Ref<GameObject>(hud.enemy_base);
    arena.wave_anim = Ref<game::NewWaveAnimation>(hud.wave_banner);

    GameObject& translator = scene.CreateObject("TranslateSystem");
    auto& translate = translator.AddComponent<game::TranslateSystem>();
    translate.txt_short = std::move(texts.short_texts);
    translate.txt_long = std::move(texts.long_texts);
    translate.txt_guide = std::move(texts.guide_texts);

    GameObject& controller = BuildController(scene, world, hud, menus, music);
    // A new player's first battle waits for the first summon while the tutorial speaks.
    controller.GetComponent<game::DefaultGameController>()->holdUntilFirstSummon = game::BattleTutorial::IsFirstBattle();
    controller.SetActive(true);
}

}  // namespace content
