#pragma once
// The battle's spawner of summons and parasites: the "Undead" a necromancer raises, the "Turret"
// a tinker places, and the enemies an infected ally turns into when it dies (a zombie of the
// infection kind, or spiderlings). Units reach it through `instance`; the battle scene sets the
// templates and the container.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class AdditionalUnitsSpawner : public engine::BehaviourOf<AdditionalUnitsSpawner> {
public:
    static inline engine::Ref<AdditionalUnitsSpawner> instance;

    // ---- Design-time references (set by the battle scene) ----
    engine::Ref<engine::GameObject> undead;         // "Undead", an ally
    engine::Ref<engine::GameObject> turret;         // "Turret", an ally
    engine::Ref<engine::GameObject> zombie;         // infection kind 1, an enemy
    engine::Ref<engine::GameObject> frozen_zombie;  // kind 2
    engine::Ref<engine::GameObject> desert_zombie;  // kind 3
    engine::Ref<engine::GameObject> dark_zombie;    // kind 4
    engine::Ref<engine::GameObject> spiderling;     // kind 5
    engine::Ref<engine::GameObject> units_trashcan;  // parent of every unit made here

    void Awake() override { instance = this; }

    // The summon named `code` ("Undead" or "Turret") at (posX, posY); any other code, or a code
    // whose template is not set, makes nothing.
    void SpawnUnit(std::string_view code, float posX, float posY);
    // The parasite(s) of infection kind `code` (1 to 5) at (posX, posY); any other kind makes
    // nothing. Kind 5 makes one to three spiderlings.
    void SpawnParasite(int code, float posX, float posY);

    engine::GameObject* GetUnitPref(std::string_view code) const;
    engine::GameObject* GetParasitePref(int code) const;

private:
    void Create(const engine::GameObject& prefab, float posX, float posY);
};

}  // namespace game
