#pragma once
// The level-up banner: rises across the screen while its text flashes through five colours.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Label;
}

namespace game {

class NewLvlAnimation : public engine::BehaviourOf<NewLvlAnimation> {
public:
    static inline engine::Ref<NewLvlAnimation> new_lvl_animation;

    engine::Ref<engine::GameObject> glow_obj;  // set by the scene
    float speed = 6;
    float currentY = 0;
    bool isOn = false;
    uint8_t color = 0;

    void Awake() override;
    void Update() override;
    void Enable();
    void Stop();

private:
    engine::Routine ColorRoutine();
    engine::Ref<engine::AudioSource> audio_s;
    engine::Ref<engine::ui::Label> txt;
    std::vector<engine::RoutineId> colorRoutines_;  // running colour routines, stopped together
};

}  // namespace game
