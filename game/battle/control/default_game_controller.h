#pragma once
// The battle controller: the battle clock, the player's mana and its boost, both bases, and the
// summoning of ally units. It sits on the battle controller object beside the enemy generator and
// the reward system; its first child carries the ally spawn manager.
//
// What the scene sets: units_avatars, destroyers ([0] the ally base-end trigger, [1] the enemy
// one), spawn_buttons (three lane buttons), enemies_lane and lane (three start points each, top to
// bottom), mana_button, cam, damage_indicator, fade_effect, the two sliders, the four labels,
// victory_sfx and defeat_sfx, and the summon sound as the clip of the object's own AudioSource.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_parameter_id.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

namespace game {

class AudioManager;
class CameraShake;
class DefaultAllySpawnManager;
class DefaultManaButton;
class DefaultUnitButton;

class DefaultGameController : public engine::BehaviourOf<DefaultGameController> {
public:
    static inline engine::Ref<DefaultGameController> default_controller;

    // ---- Set by the scene ----
    std::vector<engine::Sprite> units_avatars;
    std::vector<engine::Ref<engine::GameObject>> destroyers;     // [0] ally end (left), [1] enemy end (right)
    std::vector<engine::Ref<engine::GameObject>> spawn_buttons;  // the three lane buttons
    std::vector<engine::Ref<engine::GameObject>> enemies_lane;   // enemy start points, top to bottom
    std::vector<engine::Ref<engine::GameObject>> lane;           // ally start points by lane number 0, 1, 2
    engine::Ref<DefaultManaButton> mana_button;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Animator> damage_indicator;  // triggers "enemy" (player's base hit) and "ally"
    engine::AnimatorParameterId enemy_base_hit, ally_base_hit;  // those two, set with it
    engine::Ref<engine::Animator> fade_effect;       // trigger "activate" on each boost
    engine::AnimatorParameterId fade_activate;       // that one, set with it
    engine::Ref<engine::ui::Slider> ally_slider;
    engine::Ref<engine::ui::Slider> enemy_slider;
    engine::Ref<engine::ui::Label> txt_ally_hp;
    engine::Ref<engine::ui::Label> txt_enemy_hp;
    engine::Ref<engine::ui::Label> txt_boost_price;
    engine::Ref<engine::ui::Label> txt_current_mana;
    std::shared_ptr<const engine::AudioClip> victory_sfx;
    std::shared_ptr<const engine::AudioClip> defeat_sfx;

    // ---- Battle state ----
    bool isArenaOn = false;  // set by the arena manager on its first tick
    // The unit class of the card chosen last; empty until the first choice.
    std::string ChoosedUnit;
    float CurrentMana = 0;
    float CurrentRoundTime = 0;  // game seconds since the battle began; stops at its end
    float UpgradeCost = 10;
    int AllyHealth = 100;

    engine::Ref<DefaultAllySpawnManager> spawn_manager;  // first child, taken on creation
    engine::Ref<DefaultUnitButton> unit_button;          // the card chosen last
    engine::Ref<AudioManager> audio_manager;             // first tick
    engine::Ref<engine::AudioSource> audio_s;            // own source: summon sound and jingles
    engine::Ref<CameraShake> cam_shake;                  // first tick
    float unit_cost = 0;
    float mana_regen_speed = 1.95f;  // mana per second
    float mana_regen_bonus = 0;      // each boost adds 0.27
    int enemy_health = 100;
    bool isGameFinished = false;
    // The first battle teaches before it tests: while set, the enemy side waits and the battle
    // clock stands still (the mana grows); the first summon clears it and every timing then runs
    // from that moment as in any other battle. Set by the scene for a new player's first battle.
    bool holdUntilFirstSummon = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PrepareAllyUnit(std::string_view unit_name, int unit_cost, DefaultUnitButton& unit_button);
    void CreateAllyyUnit(uint8_t lane_id);
    void SpawnButtonsCondition(bool enable);
    void BoostMana();
    void AddMana();
    void DoDamage(int damage, bool isAllyBase);

private:
    bool SoundOn() const;
    void PlaceLanes();
    // The end of the battle: no more enemies, and no more waves or record in the Arena.
    void StopEnemySide();
};

}  // namespace game
