#pragma once
// The Arena's wave counter. The battle starts at wave 1 and a new wave begins every 15 to 24
// whole seconds, announced by the wave banner; units read `isArenaOn` and `wave_num` to scale
// enemies by the wave, and the record "MaxWave" is written the moment a wave beats it.
//
// It exists in every battle scene; in Classic mode it switches itself off when it is created and
// does nothing. The waves run for as long as the battle lasts: the battle controller ends them
// when the battle ends (StopAllRoutines and SetEnabled(false)), and an ally reaching the enemy
// end does not touch them. Should that stop come late, a wave that falls due after the battle
// has finished is not counted, so the record never rises under the end screen.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class NewWaveAnimation;

class ArenaManager : public engine::BehaviourOf<ArenaManager> {
public:
    static inline engine::Ref<ArenaManager> instance;

    // Set by the scene.
    engine::Ref<engine::GameObject> enemy_slider;  // the enemy base's health bar, hidden here
    engine::Ref<NewWaveAnimation> wave_anim;

    int wave_num = 1;
    bool isArenaOn = false;
    int wave_record = 0;  // "MaxWave" as read at creation, raised as waves beat it

    // Publishes itself; outside Arena mode ("GameMode" not 1) disables itself so it gets no
    // first tick and does nothing for the rest of the scene.
    void Awake() override;
    void Start() override;
    // A disabled arena manager counts no more waves.
    void OnDisable() override;

    // The next wave after `time` seconds, and every 15 to 24 seconds after it.
    engine::Routine WaveTimer(float time);

private:
    static float NextWaveDelay();
    void NextWave();
};

}  // namespace game
