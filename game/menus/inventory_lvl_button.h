#pragma once
// The level panel's two buttons: role "Next" raises "CurrentLevel" up to the highest unlocked
// level, any other role lowers it down to 1. Each accepted click is stored at once.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class InventoryManager;

class InventoryLvlButton : public engine::BehaviourOf<InventoryLvlButton> {
public:
    engine::Ref<InventoryManager> inventory_manager;
    engine::Ref<engine::AudioSource> audio_s;
    int32_t current_level = 0;
    int32_t max_level = 0;  // "MaxLevel" at first tick; it only grows through battles
    bool isOn = false;

    void Start() override;
    void TaskOnClick();
};

}  // namespace game
