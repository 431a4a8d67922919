/*
 * Turns a unit's arrival at an end of the lanes into damage to the base behind it. Awake settles
 * which end this object guards, OnTriggerEnter lets through only living units of the opposite
 * side, and the battle controller's DoDamage takes the loss. An ally's damage is looked up by its
 * kind, while every enemy that hurts the base costs the same constant.
 */
#include "game/battle/control/default_destroyers.h"


#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/unit_tags.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_kind_table.h"
#include "game/battle/units/unit_manager.h"
#include "game/presentation/audio_manager.h"

namespace game {
namespace {

struct ClassDamage {
    std::string_view unit_class;
    int damage;
};
constexpr ClassDamage kAllyDamages[] = {
    {"Warrior", 8},
    {"Tinker", 15},
    {"Paladin", 15},
    {"Ninja", 15},
    {"Knight", 15},
    {"QueenOfArchers", 20},
    {"Necromancer", 20},
    {"Berserk", 25},
};
constexpr int kDefaultAllyDamage = 10;

// Raised dead walk off the field without hurting the enemy base; spiderlings born of infected
// allies do not hurt the player's.
UnitKind HarmlessAlly() { return UndeadKind(); }
UnitKind HarmlessEnemy() { return SpiderlingKind(); }


}  // namespace

int DefaultDestroyers::AllyBaseDamage(UnitKind kind) {
    // Built on the first call and kept, so later hits only look up their kind.
    static const UnitKindTable damages(kAllyDamages);
    const ClassDamage* row = damages.Find(kind);
    return row ? row->damage : kDefaultAllyDamage;
}

void DefaultDestroyers::Awake() {
    isAlly = gameObject().name() == "Ally Destroyer";
    audio_s = gameObject().GetComponent<engine::AudioSource>();
    // Only the ally end takes a clip; at the enemy end hit_sfx stays null and is never played.
    if (isAlly)
        if (auto* source = audio_s.get()) hit_sfx = source->clip;
}

void DefaultDestroyers::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    const bool allyAtEnemyEnd = !isAlly && object.CompareTag(AllyTag());
    const bool enemyAtAllyEnd = isAlly && object.CompareTag(EnemyTag());
    if (!allyAtEnemyEnd && !enemyAtAllyEnd) return;
    UnitManager* unit = object.GetComponent<UnitManager>();
    // A unit that has already died or been removed hits nothing a second time.
    if (!unit || unit->IsDead) return;
    unit_manager = unit;
    DefaultGameController* controller = game_controller.get();

    // The second argument of DoDamage names the base that suffers: false for the enemy's, true for
    // the player's. A Knight takes 15, so an enemy base at 100 drops to 85.
    if (allyAtEnemyEnd) {
        if (unit->kind != HarmlessAlly()) {
            damage = AllyBaseDamage(unit->kind);
            if (controller) controller->DoDamage(damage, false);
        }
    } else if (unit->kind != HarmlessEnemy()) {
        const AudioManager* sound = AudioManager::instance.get();
        if (sound && sound->isOn)
            if (auto* source = audio_s.get()) source->PlayOneShot(hit_sfx);
        if (controller) controller->DoDamage(kEnemyBaseDamage, true);
    }
    // Reached by harmless kinds too, and without a controller: whoever crosses the end leaves the
    // field.
    unit->Destroy();
}

}  // namespace game
