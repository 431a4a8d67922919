/*
 * Turns a unit's perk lists into the outcome of a blow and runs the timers that repeat or end its
 * status effects. The two perk checks walk the lists, return the changed damage and leave the
 * caller to subtract it; status effects go through UnitManager::AddEffect, which starts the timers
 * kept here. Speed changes add to shared slow and bonus sums, from which CalcSpeed rebuilds the
 * unit's speeds out of its base values. Awake must have found the UnitManager first: without it
 * the checks return the damage unchanged.
 */
#include "game/battle/units/unit_fight_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/shell_manager.h"
#include "game/battle/units/unit_kind_table.h"
#include "game/battle/units/unit_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/particles_manager.h"

namespace game {
namespace {

struct Infection {
    std::string_view unit_class;
    int kind;
};
// These numbers also pick the body tint in unit_manager.cpp and the parasite an infected ally
// leaves at death. 0 stays reserved for no infection.
constexpr Infection kInfections[] = {
    {"Zombie", 1}, {"Frozen Zombie", 2}, {"Desert Zombie", 3}, {"Dark Zombie", 4}, {"Giant Spider", 5},
};

void SmallShakeOf(UnitManager& unit) {
    if (CameraShake* shake = unit.cam_shake.get()) shake->SmallShake();
}

void ParticlesAt(UnitManager& unit, ParticleCode code, float x, float y) {
    if (ParticlesManager* particles = unit.particles_manager.get()) particles->SpawnParticles(code, x, y);
}

}  // namespace

int InfectionKindOf(UnitKind kind) {
    // The table keeps a reference to kInfections, so the rows must live as long as it does; the
    // names are interned on the first call only.
    static const UnitKindTable infections(kInfections);
    const Infection* i = infections.Find(kind);
    return i ? i->kind : 0;
}

void UnitFightManager::Awake() { unit_manager = gameObject().GetComponent<UnitManager>(); }

// A chance of 25 wins on draws 0 to 24, a chance of 0 never wins and 99 wins on every draw. The
// index is shared by the parallel perk lists, so they must stay equally long.
bool UnitFightManager::Roll(size_t i) { return PerksChances[i] > static_cast<float>(engine::Random::Range(0, 99)); }

int UnitFightManager::RandomChance() { return engine::Random::Range(0, 99); }

// ---------------------------------------------------------------------------------------------
// Perks

float UnitFightManager::CheckDefensivePerks(float damage, bool isShell) {
    final_damage = damage;
    UnitManager* self = unit_manager.get();
    if (!self) return final_damage;
    // Every entry runs, in list order, also once the damage is 0: a blocked blow still grows
    // "Damage Reduce" and still starts "Paladin Heal".
    for (size_t i = 0; i < PerkCodes.size(); ++i) {
        switch (PerkCodes[i]) {
            case Perk::kEvasion:
                if (Roll(i)) {
                    // This only spawns the afterimages; the blow is cancelled by zeroing the
                    // damage below.
                    self->AddEffect(Effect::kEvasion);
                    final_damage = 0;
                }
                break;
            case Perk::kShellReduce:
                if (isShell) final_damage -= final_damage * PerksValues[i];
                break;
            // UnitManager::CheckDefensivePerks records attacking_unit just before a melee blow, so
            // the stun reaches the current striker. The blow is cancelled even if that unit no
            // longer exists, and a stunned unit cannot parry.
            case Perk::kParryStun:
                if (!isShell && Roll(i) && !IsStunned) {
                    if (UnitManager* attacker = attacking_unit.get()) attacker->AddEffect(Effect::kStunned, PerksDurations[i]);
                    final_damage = 0;
                }
                break;
            // The reduction is applied before it grows. With a value of 0.3 and a bonus of 0.05, a
            // blow of 100 leaves 70 and the next one leaves 65, until the value stops at 0.8. The
            // unit's own Damage rises by 5 percent on each of those blows too.
            case Perk::kDamageReduce:
                final_damage -= final_damage * PerksValues[i];
                PerksValues[i] += ftg_srt_bonus;
                if (PerksValues[i] > 0.8f) PerksValues[i] = 0.8f;
                self->Damage += self->Damage * ftg_srt_bonus;  // no ceiling on this growth
                break;
            // The jump lands 1 to 4 units toward +x in a random lane, but the blow that caused it
            // still hurts.
            case Perk::kTpOut:
                if (Roll(i)) {
                    const int k = engine::Random::Range(0, 3);
                    const engine::Vec3 at = self->transform().position();
                    const float x = engine::Random::Range(at.x + 1, at.x + 4);
                    self->transform().SetPosition({x, kLaneHeights[k], 0});
                }
                break;
            case Perk::kPaladinHeal:
                // The heal timer restarts itself, so the flag keeps later blows from starting a
                // second one beside it.
                if (!paladinHealOn) {
                    paladinHealOn = true;
                    if (engine::GameObject* aura = self->heal_aura.get())
                        if (auto* anim = aura->GetComponent<engine::Animator>()) anim->SetTrigger(self->heal_aura_activate);
                    StartRoutine(EffectsTimer(Effect::kPaladinHeal, PerksDurations[i], PerksValues[i]));
                }
                break;
            case Perk::kShellBlock:
                if (isShell && Roll(i)) {
                    final_damage = 0;
                    const engine::Vec3 at = self->transform().position();
                    // The two draws are separate statements because C++ leaves the evaluation
                    // order of function arguments open, which would make the random sequence vary.
                    const float dx = engine::Random::Range(-0.15f, 0.2f);
                    const float dy = engine::Random::Range(-0.1f, 0.5f);
                    ParticlesAt(*self, ParticleCode::kShellBlock, at.x + dx, at.y + dy);
                }
                break;
            case Perk::kFightingSpirit:
                // The first nonzero value is kept for good. If this perk is listed after "Damage
                // Reduce", the first blow still sees a bonus of 0 and growth starts with the
                // second.
                if (ftg_srt_bonus == 0) ftg_srt_bonus = PerksValues[i];
                break;
            default: break;  // attacking perks and unknown names do nothing here
        }
    }
    return final_damage;
}

float UnitFightManager::CheckAttackingPerks(float damage, bool isShell, UnitManager* enemy) {
    final_damage = damage;
    UnitManager* self = unit_manager.get();
    if (!self || !enemy) return final_damage;
    for (size_t i = 0; i < PerkCodes.size(); ++i) {
        switch (PerkCodes[i]) {
            case Perk::kCriticalHit:
                if (Roll(i)) {
                    final_damage *= PerksValues[i];
                    SmallShakeOf(*self);
                    const engine::Vec3 at = enemy->transform().position();
                    ParticlesAt(*self, ParticleCode::kCritical, at.x, at.y + 1.2f);
                }
                break;
            // Needs a projectile, and then acts exactly as "Deep Cut", which works for both kinds
            // of blow.
            case Perk::kSharpProjectile:
                if (!isShell) break;
                [[fallthrough]];
            case Perk::kDeepCut:
                // The duration and value given here shape only the slows; AddEffect derives the
                // bleeding damage from the victim's MaxHealth. Poison works the same way.
                if (Roll(i)) enemy->AddEffect(Effect::kBleeding, PerksDurations[i], PerksValues[i]);
                break;
            case Perk::kPoisonHit:
                if (Roll(i)) enemy->AddEffect(Effect::kPoisoned, PerksDurations[i], PerksValues[i]);
                break;
            case Perk::kStun:
                if (Roll(i)) enemy->AddEffect(Effect::kStunned, PerksDurations[i]);
                break;
            case Perk::kVirus:
                if (Roll(i)) {
                    // Must be set before AddEffect, which reads VirusType to choose the tint.
                    if (enemy->canBeInfected) enemy->VirusType = InfectionKindOf(self->kind);
                    enemy->AddEffect(Effect::kVirus, PerksDurations[i], PerksValues[i]);
                }
                break;
            case Perk::kStickyWeb:
                if (Roll(i)) enemy->AddEffect(Effect::kStickyWeb, PerksDurations[i], PerksValues[i]);
                break;
            case Perk::kFreezing:
                if (Roll(i)) enemy->AddEffect(Effect::kFreezing, PerksDurations[i], PerksValues[i]);
                break;
            case Perk::kExecution:
                if (Roll(i)) {
                    // Disables the victim at once, without the gold and experience of Death.
                    // Effects from later perks in the list are then ignored, since AddEffect
                    // returns for a dead unit.
                    enemy->Execution();
                    const engine::Vec3 at = enemy->transform().position();
                    ParticlesAt(*self, ParticleCode::kExecution, at.x, at.y + 0.2f);
                }
                break;
            default: break;  // defensive perks and unknown names do nothing here
        }
    }
    return final_damage;
}

void UnitFightManager::CheckShellPerks(ShellManager& shell) {
    // "Piercing Shell" is looked up on its own: it is the only perk of a shot, and it runs
    // once per shot, not once per blow. The hit count is the value truncated toward zero; a
    // value out of all reason is held to a sane count instead of overflowing the integer.
    constexpr float kMostShellHits = 1000;
    for (size_t i = 0; i < PerkCodes.size(); ++i)
        if (PerkCodes[i] == Perk::kPiercingShell && Roll(i))
            shell.Health = static_cast<int>(std::clamp(PerksValues[i], 0.0f, kMostShellHits));
}

// ---------------------------------------------------------------------------------------------
// Effect steps and speed changes

engine::Routine UnitFightManager::EffectsTimer(Effect effect, float time) {
    // For effects whose end needs no value; the real timer runs on as a routine of its own.
    StartRoutine(EffectsTimer(effect, time, 0));
    co_await engine::WaitFrames(1);
}

engine::Routine UnitFightManager::EffectsTimer(Effect effect, float time, float value) {
    co_await engine::WaitSeconds(time);
    // DisableUnit stops this behaviour's routines, but UnitManager starts many timers through its
    // own StartRoutine, and those may still wake while the dead unit waits for removal.
    if (IsDead) co_return;
    UnitManager* unit = unit_manager.get();
    if (!unit) co_return;

    switch (effect) {
        case Effect::kStunned:
            IsStunned = false;
            if (engine::Animator* anim = unit->animator.get()) anim->SetBool(unit->animator_parameters.stunned, false);
            if (engine::GameObject* indicator = unit->stun_particles.get()) indicator->SetActive(false);
            break;
        case Effect::kBleeding:
        case Effect::kPoisoned: {
            const bool bleeding = effect == Effect::kBleeding;
            float& counter = bleeding ? IsBleeding : IsPoisoned;
            if (counter > 0) {
                // Each tick takes the same amount and books the next. Bleeding starts at 20 ticks
                // of 1 percent of MaxHealth, so a unit with 200 loses 2 every 0.2 seconds, 40 in
                // all. Death is not decided here: UnitManager::Update acts once Health reaches 0.
                counter -= 1;
                unit->Health -= value;
                StartRoutine(EffectsTimer(effect, time, value));
                const engine::Vec3 at = unit->transform().position();
                if (bleeding) {
                    const float dx = engine::Random::Range(-0.2f, 0.2f);
                    const float dy = engine::Random::Range(-0.1f, 0.22f);
                    ParticlesAt(*unit, ParticleCode::kBlood, at.x + dx, at.y + dy);
                } else {
                    const float dx = engine::Random::Range(-0.23f, 0.21f);
                    const float dy = engine::Random::Range(-0.1f, 0.27f);
                    ParticlesAt(*unit, ParticleCode::kPoison, at.x + dx, at.y + dy);
                }
            } else {
                counter = 0;  // the effect may be applied again
            }
            break;
        }
        case Effect::kFreezing: unit->ChangeColor(Effect::kNone); break;
        case Effect::kVirus:
            // An ally that dies after this point leaves no parasite.
            unit->VirusType = 0;
            unit->ChangeColor(Effect::kNone);
            break;
        case Effect::kPaladinHeal:
            // May overshoot; UnitManager::Update cuts Health back to MaxHealth. The timer renews
            // itself until the unit dies.
            unit->Health += unit->MaxHealth * value;
            StartRoutine(EffectsTimer(effect, time, value));
            break;
        case Effect::kStickyWeb:
        case Effect::kEvasion:
        case Effect::kNone: break;  // only its slows end, in their own routines
    }
}

engine::Routine UnitFightManager::ChangeSpeed(SpeedChange change, float value) {
    StartRoutine(ChangeSpeed(change, 0, value));
    co_await engine::WaitFrames(1);
}

engine::Routine UnitFightManager::ChangeSpeed(SpeedChange change, float time, float value) {
    float* modifier = SpeedModifier(change);
    // Changes add up, so they may overlap and end in any order: slows of 0.3 and 0.2 make 0.5, and
    // 0.2 remains when the first ends.
    if (modifier) *modifier += value;
    CalcSpeed();
    co_await engine::WaitSeconds(time);
    // A lasting change (time 0) is taken back only by an opposite change of the same size.
    if (time > 0 && modifier) *modifier -= value;
    CalcSpeed();
}

// The caller sets attackCD before starting this. The wait is fixed at that moment, so a later
// speed change affects only the next attack.
engine::Routine UnitFightManager::AttackCD(float time) {
    co_await engine::WaitSeconds(time);
    attackCD = false;
}

float* UnitFightManager::SpeedModifier(SpeedChange change) {
    switch (change) {
        case SpeedChange::kSlowMS: return &ms_slow;
        case SpeedChange::kBoostMS: return &ms_bonus;
        case SpeedChange::kSlowAS: return &as_slow;
        case SpeedChange::kBoostAS: return &as_bonus;
        case SpeedChange::kNone: break;
    }
    return nullptr;
}

void UnitFightManager::CalcSpeed() {
    UnitManager* unit = unit_manager.get();
    if (!unit) return;
    // Lasting opposites cancel here: a slow and a boost of 0.75 give 1 + 0.75 - 0.75, the base
    // speed again.
    final_ms = unit->BasicMS * (1 + ms_bonus - ms_slow);
    // The walking floor keeps slowed walkers walking; a unit that does not walk at all (a
    // "Turret", BasicMS 0) must stay where it was put.
    if (unit->BasicMS > 0 && final_ms < 0.1f) final_ms = 0.1f;
    if (unit->BasicMS <= 0) final_ms = 0;
    // AttackSpeed is the wait between attacks in seconds, so the signs are reversed: a base of 1
    // with a slow of 0.3 gives 1.3, and with a bonus of 0.9 it is held at 0.2.
    final_as = unit->BasicAS * (1 - as_bonus + as_slow);
    if (final_as < 0.2f) final_as = 0.2f;
    unit->MoveSpeed = final_ms;
    unit->AttackSpeed = final_as;
}

}  // namespace game
