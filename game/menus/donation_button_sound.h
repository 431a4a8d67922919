#pragma once
// The tap sound of the donation screen's purchase buttons.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class DonationButtonSound : public engine::BehaviourOf<DonationButtonSound> {
public:
    engine::Ref<engine::AudioSource> audio_s;

    void Start() override;
    void TaskOnClick();
};

}  // namespace game
