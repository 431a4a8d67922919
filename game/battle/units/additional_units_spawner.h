#pragma once
// The battle's spawner of summons ("Undead", "Turret") and of the parasites an infected ally
// turns into when it dies. Units reach it through `instance`.
// (Only the entry points exist yet; the templates and the spawning come with the summons.)
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class AdditionalUnitsSpawner : public engine::BehaviourOf<AdditionalUnitsSpawner> {
public:
    static inline engine::Ref<AdditionalUnitsSpawner> instance;

    void Awake() override { instance = this; }

    // The summon named `code` at (posX, posY).
    void SpawnUnit(std::string_view code, float posX, float posY);
    // The parasite(s) of infection kind `code` at (posX, posY).
    void SpawnParasite(int code, float posX, float posY);
};

}  // namespace game
