#pragma once
// The wave banner of the Arena: "WAVE " and the new wave's number rise across the screen, on a
// glowing label and a plain one, and hide once past the top.
//
// The banner object's first child is its visible part (with the glow label); that child's first
// child carries the plain label. Heights are in the coordinates of the banner's parent.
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

class NewWaveAnimation : public engine::BehaviourOf<NewWaveAnimation> {
public:
    static constexpr float kStartY = -235;
    static constexpr float kEndY = 210;

    int wave_num = 1;  // set by the arena manager before each showing
    float speed = 5;
    float currentY = 0;

    // Taken on creation.
    engine::Ref<engine::AudioSource> audio_s;  // none with "Sound" 0: the banner is silent
    engine::Ref<engine::GameObject> glow_obj;
    engine::Ref<engine::ui::Label> txt_wave_glow;
    engine::Ref<engine::ui::Label> txt_wave;

    void Awake() override;
    void Update() override;
    void Enable();
    void Stop();
};

}  // namespace game
