#pragma once
// A unit's perks, status effects and speed modifiers. Asked twice in every blow: the victim's
// fight manager runs its defensive perks on the incoming damage, then, if damage is left, the
// attacker's runs its attacking perks, which may multiply it and put effects on the victim.
//
// Perks are kept as parallel lists copied from the definition on the unit's first tick. The
// codes are kept twice: PerksNames as the definition writes them, for reading and debugging,
// and PerkCodes as the loader resolved them, which is all a blow compares; an unknown code
// (kUnknown) never matches.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/battle/units/effect_codes.h"
#include "game/battle/units/perk_codes.h"
#include "game/battle/units/unit_kind.h"

namespace game {

class ShellManager;
class UnitManager;

class UnitFightManager : public engine::BehaviourOf<UnitFightManager> {
public:
    // First, what the unit's every tick reads.
    engine::Ref<UnitManager> attacking_unit;  // the last unit that struck this one in melee
    float IsBleeding = 0;  // bleeding ticks left
    float IsPoisoned = 0;  // poison ticks left
    bool attackCD = false;
    bool IsStunned = false;
    bool IsDead = false;

    std::vector<std::string> PerksNames;
    std::vector<Perk> PerkCodes;
    std::vector<float> PerksChances;
    std::vector<float> PerksDurations;
    std::vector<float> PerksValues;

    engine::Ref<UnitManager> unit_manager;
    float ftg_srt_bonus = 0;
    float ms_slow = 0;
    float ms_bonus = 0;
    float final_ms = 0;
    float as_slow = 0;
    float as_bonus = 0;
    float final_as = 0;
    float final_damage = 0;
    bool paladinHealOn = false;

    void Awake() override;

    float CheckDefensivePerks(float damage, bool isShell);
    float CheckAttackingPerks(float damage, bool isShell, UnitManager* enemy);
    // The projectile perks at firing ("Piercing Shell"); defined with the projectiles.
    void CheckShellPerks(ShellManager& shell);

    engine::Routine EffectsTimer(Effect effect, float time);
    engine::Routine EffectsTimer(Effect effect, float time, float value);
    engine::Routine ChangeSpeed(SpeedChange change, float value);
    engine::Routine ChangeSpeed(SpeedChange change, float time, float value);
    engine::Routine AttackCD(float time);
    void CalcSpeed();
    int RandomChance();

private:
    // A perk that rolls succeeds when its chance beats a fresh draw in [0, 99).
    bool Roll(size_t i);
    float* SpeedModifier(SpeedChange change);
};

// The parasite kind a "Virus" blow of a unit of `kind` gives: 1 to 5 for the zombies and the
// giant spider, 0 for any other kind.
int InfectionKindOf(UnitKind kind);

}  // namespace game
