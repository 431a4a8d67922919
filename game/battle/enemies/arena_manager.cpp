#include "game/battle/enemies/arena_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/enemies/new_wave_animation.h"
#include "game/data/global_data.h"

namespace game {
namespace {

constexpr int kMinWaveSeconds = 15;  // whole seconds, upper bound excluded
constexpr int kMaxWaveSeconds = 25;

bool BattleFinished() {
    const DefaultGameController* controller = DefaultGameController::default_controller.get();
    return controller && controller->isGameFinished;
}

}  // namespace

void ArenaManager::Awake() {
    instance = this;
    if (GlobalData::GetInt("GameMode") != 1) {
        SetEnabled(false);
        return;
    }
    isArenaOn = true;
    wave_record = GlobalData::GetInt("MaxWave");
}

void ArenaManager::Start() {
    if (engine::GameObject* slider = enemy_slider.get()) slider->SetActive(false);
    StartRoutine(WaveTimer(NextWaveDelay()));
    if (DefaultGameController* controller = DefaultGameController::default_controller.get())
        controller->isArenaOn = true;
}

void ArenaManager::OnDisable() { StopAllRoutines(); }

float ArenaManager::NextWaveDelay() {
    return static_cast<float>(engine::Random::Range(kMinWaveSeconds, kMaxWaveSeconds));
}

engine::Routine ArenaManager::WaveTimer(float time) {
    // Each wave schedules the next; a loop does that without a new routine per wave.
    for (;;) {
        co_await engine::WaitSeconds(time);
        if (BattleFinished()) co_return;
        NextWave();
        time = NextWaveDelay();
    }
}

void ArenaManager::NextWave() {
    ++wave_num;
    if (NewWaveAnimation* banner = wave_anim.get()) {
        banner->wave_num = wave_num;
        banner->Enable();
    }
    // Written at once, so the record survives a battle that is never finished.
    if (wave_record < wave_num) {
        wave_record = wave_num;
        GlobalData::SetInt("MaxWave", wave_record);
    }
}

}  // namespace game
