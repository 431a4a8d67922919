#include "game/battle/control/default_game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/battle/control/decimal_text.h"
#include "game/battle/control/default_ally_spawn_manager.h"
#include "game/battle/control/default_mana_button.h"
#include "game/battle/control/default_reward_system.h"
#include "game/battle/control/default_unit_button.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/enemies/classic_generator.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/button_click_animation.h"
#include "game/presentation/camera_shake.h"

namespace game {
namespace {

constexpr float kBoostBonus = 0.27f;
// See Awake: the largest stored level the stat scaling can take without an int overflow.
constexpr int kHighestMapLevel = std::numeric_limits<int>::max() - 6;
// Base-end triggers sit 1 unit beyond the visible edge, the start points 0.7: units appear
// 0.3 units inside their own side's trigger, which ignores them, and walk into view.
constexpr float kDestroyerOffset = 1.0f;
constexpr float kLaneOffset = 0.7f;

void Show(engine::Ref<engine::ui::Label> label, int value) {
    if (auto* l = label.get()) l->text = std::to_string(value);
}
void Show(engine::Ref<engine::ui::Slider> slider, int value) {
    if (auto* s = slider.get()) s->SetValue(static_cast<float>(value));
}
void Fire(engine::Ref<engine::Animator> animator, engine::AnimatorParameterId trigger) {
    if (auto* a = animator.get()) a->SetTrigger(trigger);
}

}  // namespace

void DefaultGameController::Awake() {
    default_controller = this;
    if (engine::GameObject* first = transform().GetChild(0))
        spawn_manager = first->GetComponent<DefaultAllySpawnManager>();
    UpgradeCost = 10;
    AllyHealth = 100;
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    // The Arena stores it as well; its enemies scale by the wave instead.
    // The scaling adds up to 6 to the level in int, so a level edited to within 6 of the int32
    // limit would overflow. It is held 6 below the limit instead: in float the scaling gives the
    // same stats there as at the limit itself, so no result changes.
    ClassicDifficultSystem::map_lvl = std::min(GlobalData::GetInt("CurrentLevel"), kHighestMapLevel);
}

void DefaultGameController::Start() {
    audio_manager = AudioManager::instance;
    cam_shake = CameraShake::instance;
    // A scene builder may add the first child's spawn manager after this behaviour.
    if (!spawn_manager)
        if (engine::GameObject* first = transform().GetChild(0))
            spawn_manager = first->GetComponent<DefaultAllySpawnManager>();
    PlaceLanes();
}

void DefaultGameController::PlaceLanes() {
    const engine::Camera* camera = cam.get();
    if (!camera) return;
    const float right = camera->ViewportToWorldPoint({1, 0, 0}).x;
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
    const auto place = [](const engine::Ref<engine::GameObject>& point, float x) {
        if (engine::GameObject* o = point.get()) o->transform().SetPosition({x, o->transform().position().y, 0});
    };
    if (destroyers.size() > 1)
        if (engine::GameObject* enemyEnd = destroyers[1].get()) enemyEnd->transform().SetPosition({right + kDestroyerOffset, 0, 0});
    for (const auto& point : enemies_lane) place(point, right + kLaneOffset);
    if (!destroyers.empty())
        if (engine::GameObject* allyEnd = destroyers[0].get()) allyEnd->transform().SetPosition({left - kDestroyerOffset, 0, 0});
    for (const auto& point : lane) place(point, left - kLaneOffset);
}

void DefaultGameController::Update() {
    if (isGameFinished) return;
    const float dt = engine::Time::deltaTime();
    if (!holdUntilFirstSummon) CurrentRoundTime += dt;
    // A lerp toward one more mana: at most 1 in a single frame, however long the frame.
    const float factor = std::clamp(dt * (mana_regen_speed + mana_regen_speed * mana_regen_bonus), 0.0f, 1.0f);
    const float target = CurrentMana + 1;
    CurrentMana = CurrentMana + (target - CurrentMana) * factor;
    if (auto* label = txt_current_mana.get()) label->text = WholeNumber(CurrentMana);
}

bool DefaultGameController::SoundOn() const {
    const AudioManager* sound = audio_manager.get();
    return sound && sound->isOn;
}

void DefaultGameController::PrepareAllyUnit(std::string_view unit_name, int cost, DefaultUnitButton& card) {
    ChoosedUnit = unit_name;
    unit_cost = static_cast<float>(cost);
    if (DefaultUnitButton* previous = unit_button.get())
        if (engine::GameObject* outline = previous->outline.get()) outline->SetActive(false);
    unit_button = &card;
    if (auto* spawner = spawn_manager.get()) spawner->PrepareAllyUnit(unit_name);
}

void DefaultGameController::CreateAllyyUnit(uint8_t lane_id) {
    DefaultAllySpawnManager* spawner = spawn_manager.get();
    engine::GameObject* start = lane_id < lane.size() ? lane[lane_id].get() : nullptr;
    // A unit that cannot be created (no template of its class, an unknown lane) costs nothing.
    if (!spawner || !spawner->GetAllyUnit() || !start) return;

    CurrentMana -= unit_cost;
    if (DefaultUnitButton* card = unit_button.get()) card->PlayAnim();
    if (DefaultManaButton* mana = mana_button.get()) mana->AnimateText(unit_cost);
    spawner->SpawnUnit(start->transform().position().xy());
    holdUntilFirstSummon = false;
    GlobalStats::AddToStats("Units Summoned");
    if (SoundOn())
        if (auto* source = audio_s.get()) source->Play();
    if (CurrentMana < unit_cost) SpawnButtonsCondition(false);
}

void DefaultGameController::SpawnButtonsCondition(bool enable) {
    for (const auto& button : spawn_buttons)
        if (engine::GameObject* o = button.get()) o->SetActive(enable);
}

void DefaultGameController::BoostMana() {
    CurrentMana -= UpgradeCost;
    UpgradeCost = 2 * UpgradeCost;
    if (auto* label = txt_boost_price.get()) label->text = "BOOST " + ShortestDecimal(UpgradeCost);
    mana_regen_bonus += kBoostBonus;
    Fire(fade_effect, fade_activate);
    if (CurrentMana < unit_cost) SpawnButtonsCondition(false);
}

void DefaultGameController::AddMana() { CurrentMana += 100; }

void DefaultGameController::StopEnemySide() {
    if (auto* generator = gameObject().GetComponent<ClassicGenerator>()) {
        generator->StopAllRoutines();
        generator->SetEnabled(false);
    }
    // The wave timer runs for exactly as long as the battle: an ally reaching the enemy end
    // leaves it alone, and the fall of the player's base stops it, so neither the waves nor the
    // record rise under the end screen.
    if (ArenaManager* arena = ArenaManager::instance.get()) {
        arena->StopAllRoutines();
        arena->SetEnabled(false);
    }
}

void DefaultGameController::DoDamage(int damage, bool isAllyBase) {
    if (isGameFinished) {
        if (enabled()) {
            StopEnemySide();
            SetEnabled(false);
        }
        return;
    }
    if (CameraShake* shake = cam_shake.get()) shake->Shake();

    // One base's fall: health shown as 0, the jingle once, the enemy side stopped, the rewards.
    const auto hit = [&](int& health, const std::shared_ptr<const engine::AudioClip>& jingle, bool won) {
        if (health >= 1) {
            // Widened: a huge damage from a bad scene must not wrap the health around.
            const int64_t left = static_cast<int64_t>(health) - damage;
            health = static_cast<int>(std::max<int64_t>(left, INT32_MIN));
            if (health > 0) return;
        }
        if (SoundOn())
            if (auto* source = audio_s.get()) source->PlayOneShot(jingle);
        health = 0;
        isGameFinished = true;
        StopEnemySide();
        if (auto* rewards = gameObject().GetComponent<DefaultRewardSystem>()) rewards->CalculateReward(won, CurrentRoundTime);
    };

    if (isAllyBase) {
        hit(AllyHealth, defeat_sfx, false);
        Fire(damage_indicator, enemy_base_hit);
        Show(txt_ally_hp, AllyHealth);
        Show(ally_slider, AllyHealth);
        return;
    }
    Fire(damage_indicator, ally_base_hit);
    // The enemy base has no health in the Arena.
    if (isArenaOn) return;
    hit(enemy_health, victory_sfx, true);
    Show(txt_enemy_hp, enemy_health);
    Show(enemy_slider, enemy_health);
}

}  // namespace game
