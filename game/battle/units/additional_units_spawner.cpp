#include "game/battle/units/additional_units_spawner.h"

#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace game {
namespace {

// The infection kind whose parasite comes in a brood rather than alone.
constexpr int kSpiderlingKind = 5;

}  // namespace

engine::GameObject* AdditionalUnitsSpawner::GetUnitPref(std::string_view code) const {
    struct Summon {
        std::string_view code;
        engine::Ref<engine::GameObject> AdditionalUnitsSpawner::*prefab;
    };
    static constexpr Summon kSummons[] = {
        {"Undead", &AdditionalUnitsSpawner::undead},
        {"Turret", &AdditionalUnitsSpawner::turret},
    };
    for (const Summon& s : kSummons)
        if (s.code == code) return (this->*s.prefab).get();
    return nullptr;
}

engine::GameObject* AdditionalUnitsSpawner::GetParasitePref(int code) const {
    // Index = infection kind; 0 is "not infected" and has no parasite.
    static constexpr engine::Ref<engine::GameObject> AdditionalUnitsSpawner::*kParasites[] = {
        nullptr,
        &AdditionalUnitsSpawner::zombie,
        &AdditionalUnitsSpawner::frozen_zombie,
        &AdditionalUnitsSpawner::desert_zombie,
        &AdditionalUnitsSpawner::dark_zombie,
        &AdditionalUnitsSpawner::spiderling,
    };
    if (code < 1 || code >= static_cast<int>(std::size(kParasites))) return nullptr;
    return (this->*kParasites[code]).get();
}

void AdditionalUnitsSpawner::Create(const engine::GameObject& prefab, float posX, float posY) {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    // Instantiate copies the template's rotation; summons and parasites always stand upright.
    engine::GameObject& unit = scene->Instantiate(prefab, engine::Vec3{posX, posY, 0}, units_trashcan.get());
    unit.transform().SetRotation(0);
}

void AdditionalUnitsSpawner::SpawnUnit(std::string_view code, float posX, float posY) {
    if (const engine::GameObject* prefab = GetUnitPref(code)) Create(*prefab, posX, posY);
}

void AdditionalUnitsSpawner::SpawnParasite(int code, float posX, float posY) {
    const engine::GameObject* prefab = GetParasitePref(code);
    if (!prefab) return;
    if (code != kSpiderlingKind) {
        Create(*prefab, posX, posY);
        return;
    }
    // A fresh bound at every test: the first always passes, a second spiderling comes with
    // chance 2/3 and a third with 1/3 of that, so a brood is 1, 2 or 3 with 1/3, 4/9 and 2/9.
    for (int i = 0; i < engine::Random::Range(1, 4); ++i)
        Create(*prefab, posX + engine::Random::Range(-0.17f, 0.23f), posY);
}

}  // namespace game
