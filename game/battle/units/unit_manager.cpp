#include "game/battle/units/unit_manager.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/battle/control/player_level_manager.h"
#include "game/battle/enemies/arena_manager.h"
#include "game/battle/unit_tags.h"
#include "game/battle/units/additional_units_spawner.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/battle/units/hit_slow_motion.h"
#include "game/battle/units/shell_manager.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_evasion_effect.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_kind_table.h"
#include "game/battle/units/unit_lane_swap.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/particles_manager.h"
#include "game/presentation/shuriken_spin_animation.h"

namespace game {
namespace {

// Strong enemies pay more when they die.
constexpr std::string_view kStrongEnemies[] = {"Yeti", "Ogre", "Viper", "Minotaur", "Giant Spider"};

bool IsStrongEnemy(UnitKind kind) {
    static const UnitKindTable strong(kStrongEnemies);
    return strong.Find(kind) != nullptr;
}

// Body tints: the five infection kinds and freezing; anything else (no effect, a web, an
// unknown infection kind) is plain white, which is also how a tint is cleared.
struct InfectionTint {
    int kind;
    int r, g, b;
};
constexpr InfectionTint kInfectionTints[] = {
    {1, 186, 255, 173}, {2, 173, 255, 217}, {3, 248, 255, 173}, {4, 225, 182, 255}, {5, 255, 172, 177},
};

engine::Color TintOf(Effect effect, int virus_kind) {
    if (effect == Effect::kFreezing) return engine::Color::FromBytes(173, 255, 249);
    if (effect == Effect::kVirus)
        for (const InfectionTint& t : kInfectionTints)
            if (t.kind == virus_kind) return engine::Color::FromBytes(t.r, t.g, t.b);
    return engine::Color::FromBytes(255, 255, 255);
}

// One step toward `target` of at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (gap <= maxDelta && gap >= -maxDelta) return target;
    return current + (gap > 0 ? maxDelta : -maxDelta);
}

// A unit template without a definition still runs, as a unit of the initial values.
const UnitData& DefinitionOf(const UnitData* data) {
    static const UnitData none;
    return data ? *data : none;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and first tick

void UnitManager::Awake() {
    engine::GameObject& root = gameObject();
    audio_s = root.GetComponent<engine::AudioSource>();
    fight_manager = root.GetComponent<UnitFightManager>();
    if (engine::GameObject* wrapper = unit_wrapper.get()) animator = wrapper->GetComponent<engine::Animator>();
    IsDead = false;
    if (root.CompareTag(AllyTag())) {
        isAlly = true;
        direction = 1;
    }
}

void UnitManager::Start() {
    audio_manager = AudioManager::instance;
    particles_manager = ParticlesManager::instance;
    cam_shake = CameraShake::instance;
    rb = gameObject().GetComponent<engine::RigidBody>();
    PrepareBasicStats();
    CalculateStats();
    if (engine::AudioSource* source = audio_s.get()) clip = source->clip;
}

void UnitManager::PrepareBasicStats() {
    const ::game::UnitData& data = DefinitionOf(UnitData);
    UnitFightManager* fm = fight_manager.get();

    UnitClass = data.unit_class;
    isMelee = data.isMelee;
    CanBePushed = data.canBePushed;
    dp_size = data.death_particles_size;
    shakeHits = data.shakeHits;
    shakeShoot = data.shakeShoot;
    canBleed = data.canBleed;
    canBePoisoned = data.canBePoisoned;
    canBeInfected = data.canBeInfected;
    canAlwaysMove = data.canAlwaysMove;

    if (engine::AudioSource* source = audio_s.get()) {
        source->clip = hit_sfx_clip;
        source->volume = data.hit_sfx_volume;
        source->pitch = data.hit_sfx_pitch;
    }

    MaxHealth = Health = data.health;
    Damage = data.damage;

    // Units of one kind do not walk in lockstep. A kind that does not walk keeps 0 (the draw is
    // still made, so the random sequence does not depend on the kind).
    BasicMS = MoveSpeed = engine::Random::Range(data.move_speed - 0.05f, data.move_speed + 0.05f);
    if (data.move_speed <= 0) BasicMS = MoveSpeed = 0;

    BasicAS = AttackSpeed = data.attack_speed;
    slow_strength = data.slow_strength;
    slow_frames = data.slow_frames;
    punch_strength = data.punch_strength;
    punch_chance = data.punch_chance;
    death_particles_colors = data.GetColors();

    if (!isMelee) {
        shell_prefab = shell_prefab_template;
        if (kind == TurretKind()) {
            BasicMS = MoveSpeed = 0;
            Invoke(40.0f, [this] { Destroy(); });
            GlobalData::SetInt("Turret", GlobalData::GetInt("Tinker"));
            AudioManager* sound = audio_manager.get();
            engine::AudioSource* source = audio_s.get();
            if (sound && sound->IsOn() && source) source->PlayOneShot(spawn_sfx_clip, data.spawn_sfx_volume);
        }
    }
    if (isAlly && kind == UndeadKind()) GlobalData::SetInt("Undead", GlobalData::GetInt("Necromancer"));

    // Allies always draw on one side of enemies; units of one side overlap in a random order.
    transform().localPosition.z =
        static_cast<float>(isAlly ? engine::Random::Range(1, 30) : engine::Random::Range(-50, -1));

    // A lane wanderer drifts between lanes at the speed it walks.
    if (data.canSwapLanes) gameObject().AddComponent<UnitLaneSwap>().MoveSpeed = MoveSpeed;

    if (!isAlly) {
        AudioManager* sound = audio_manager.get();
        engine::GameObject* wrapper = unit_wrapper.get();
        if (sound && wrapper && sound->PlaySpawnSound()) {
            auto& spawn = wrapper->AddComponent<engine::AudioSource>();
            spawn.playOnAwake = false;
            spawn.clip = spawn_sfx_clip;
            spawn.volume = data.spawn_sfx_volume;
            spawn.pitch = data.spawn_sfx_pitch;
            spawn.Play();
        }
    }

    if (!data.Perks.empty() && fm) {
        havePerks = true;
        for (const Perks& perk : data.Perks) {
            fm->PerksNames.push_back(perk.PerkName);
            fm->PerkCodes.push_back(perk.code);
            fm->PerksChances.push_back(perk.PerkChance);
            fm->PerksDurations.push_back(perk.PerkDuration);
            fm->PerksValues.push_back(perk.PerkValue);
        }
    }
}

void UnitManager::CalculateStats() {
    if (isAlly) {
        const int unit_lvl = GlobalData::GetInt(UnitClass);
        Damage = ClassicDifficultSystem::CalculateAllyStats(Damage, unit_lvl);
        MaxHealth = Health = ClassicDifficultSystem::CalculateAllyStats(MaxHealth, unit_lvl);
        return;
    }
    const ArenaManager* arena = ArenaManager::instance.get();
    if (arena && arena->isArenaOn) {
        const float a = ClassicDifficultSystem::ArenaFactor(arena->wave_num);
        Damage = Damage * a * 0.7f;
        MaxHealth = Health = MaxHealth * a;
        return;
    }
    Damage = ClassicDifficultSystem::CalculateEnemyStats(Damage) * 0.7f;
    MaxHealth = Health = ClassicDifficultSystem::CalculateEnemyStats(MaxHealth);
}

// ---------------------------------------------------------------------------------------------
// Frame tick

void UnitManager::Update() {
    // A dead unit stays readable for 4 seconds but takes part in nothing: speed changes that were
    // still running when it died may give it a speed again, and it must not walk off with it.
    // Nothing brings a unit back (only Awake clears IsDead), so its ticks end here.
    if (IsDead) {
        EndUpdates();
        return;
    }
    UnitFightManager* fm = fight_manager_found.Get(fight_manager, gameObject());
    if (!fm) return;
    // Whether an opponent is held needs only its handle checked; the opponent itself is read
    // only when an attack could start, which a fighting unit's cooldown rules out most frames.
    const bool engaged = enemy.alive();

    const auto foeAlive = [&] {
        const UnitManager* foe = enemy.get();
        return foe && !foe->IsDead;
    };
    if (engaged && !fm->attackCD && canAttack && !fm->IsStunned && foeAlive()) {
        AudioManager* sound = audio_manager.get();
        engine::AudioSource* source = audio_s.get();
        if (sound && sound->PlayHitSound() && source && clip) source->PlayOneShot(clip);
        if (engine::Animator* anim = animator.get()) anim->SetBool(animator_parameters.attacking, true);
        fm->attackCD = true;
        StartRoutine(fm->AttackCD(AttackSpeed));
    }

    if (!fm->IsStunned && (!engaged || canAlwaysMove)) Movement();

    if (Health <= 0) {
        Death();
        return;
    }
    if (Health > MaxHealth) Health = MaxHealth;
}

void UnitManager::PrefetchUpdate() const {
    if (IsDead) return;
    if (const UnitFightManager* fm = fight_manager_found.last()) engine::Prefetch(&fm->attackCD);
    engine::object_registry::PrefetchSlot(enemy.id());
}

void UnitManager::Movement() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    newX = MoveTowards(p.x, p.x + static_cast<float>(direction), MoveSpeed * engine::Time::deltaTime());
    p.x = newX;
    t.SetPosition(p);
}

// ---------------------------------------------------------------------------------------------
// Engagement

bool UnitManager::IsOpponent(const engine::GameObject& other) const {
    return other.CompareTag(isAlly ? EnemyTag() : AllyTag());
}

void UnitManager::TakeOpponent(engine::GameObject& other) {
    // Stays come every physics step for every touching pair, so this is the hot path of a big
    // fight: skip the lookup when the opponent is already the one held (the same live object, so
    // the ref resolves: no need to ask), and look where the templates put the unit (first
    // behaviour of the root) before searching.
    if (enemy.id() == other.id() && enemy.slot() >= 0) return;
    engine::Behaviour* first = other.behaviourAt(0);
    if (first && typeid(*first) == typeid(UnitManager))
        enemy = static_cast<UnitManager*>(first);
    else
        enemy = other.GetComponent<UnitManager>();
}

void UnitManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!IsOpponent(o)) return;
    TakeOpponent(o);
    if (isAlly && kind == NecromancerKind() && !necroSlow) {
        necroSlow = true;
        if (UnitFightManager* fm = fight_manager.get()) StartRoutine(fm->ChangeSpeed(SpeedChange::kSlowMS, 0.45f));
    }
}

void UnitManager::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (IsOpponent(o)) TakeOpponent(o);
}

void UnitManager::OnTriggerExit(engine::Collider& other) {
    if (!IsOpponent(other.gameObject())) return;
    enemy.Reset();
    if (isAlly && kind == NecromancerKind() && necroSlow) {
        necroSlow = false;
        if (UnitFightManager* fm = fight_manager.get()) StartRoutine(fm->ChangeSpeed(SpeedChange::kBoostMS, 0.45f));
    }
}

// ---------------------------------------------------------------------------------------------
// The blow

void UnitManager::StartAttack() {
    if (shakeShoot) SmallShake();
    if (isMelee)
        Attack(false, enemy.get());
    else
        SpawnShell();
}

void UnitManager::Attack(bool isShell, UnitManager* victim) {
    if (!victim || victim->IsDead) return;

    float d = victim->CheckDefensivePerks(Damage, isShell, this);
    // Fully evaded or blocked: no shake, no attacking perks, no knock-back, no slow-motion.
    if (!(d > 0)) return;

    if (shakeHits) SmallShake();
    if (havePerks)
        if (UnitFightManager* fm = fight_manager.get()) d = fm->CheckAttackingPerks(d, isShell, victim);

    victim->Health -= d;

    if (punch_strength != 0) {
        const int r = engine::Random::Range(0, 99);
        if (r < punch_chance && victim->CanBePushed) {
            const float impulse = engine::Random::Range(punch_strength - 1.2f, punch_strength + 1.2f) *
                                  static_cast<float>(direction);
            if (engine::RigidBody* body = victim->rb.get()) body->AddImpulse({impulse, 0});
        }
    }

    if (engine::Time::timeScale() == 1.0f) {
        engine::Time::SetTimeScale(slow_strength);
        if (engine::Scene* scene = gameObject().scene()) HitSlowMotion::Run(*scene, ResumeTime());
    }

    if (isShell) {
        const engine::Vec3 at = victim->transform().position();
        const float dx = engine::Random::Range(-0.25f, 0.2f);
        const float dy = engine::Random::Range(-0.05f, 0.45f);
        SpawnParticles(ParticleCode::kShellHit, at.x + dx, at.y + dy);
    }
}

float UnitManager::CheckDefensivePerks(float damage, bool isShell, UnitManager* attacking_unit) {
    if (!havePerks) return damage;
    UnitFightManager* fm = fight_manager.get();
    if (!fm) return damage;
    if (!isShell) fm->attacking_unit = attacking_unit;
    return fm->CheckDefensivePerks(damage, isShell);
}

void UnitManager::DoDamage(float damage) { Health -= damage; }

engine::Routine UnitManager::ResumeTime() {
    // Runs on the battle's slow-motion keeper and never touches this unit after its first wait:
    // the unit may be removed before the frames have passed.
    const int frames = slow_frames;
    if (frames > 0) co_await engine::WaitFrames(frames);
    engine::Time::SetTimeScale(1);
    HitSlowMotion::Restored();
}

// A ranged unit's strike: what leaves the unit, by kind and side. Most kinds fire one projectile
// from their first fire point; the kinds in the table below shoot in their own way. A shot leaves
// whether or not an opponent is still there.
namespace {

// Copies of the unit's projectile, as one strike fires them.
class Volley {
public:
    Volley(UnitManager& unit, engine::Scene& scene, const engine::GameObject& prefab)
        : unit(unit), scene_(scene), prefab_(prefab), at_(unit.transform().position()) {}

    // A copy of the projectile at fire point `index` (the unit's own position if its template
    // has no such point), unrotated, at the top level, on the unit's side.
    ShellManager* Fire(int index) const {
        engine::Vec3 from = at_;
        if (index >= 0 && static_cast<size_t>(index) < unit.fire_points.size())
            if (engine::GameObject* point = unit.fire_points[static_cast<size_t>(index)].get())
                from = point->transform().position();
        engine::GameObject& shot = scene_.Instantiate(prefab_, from);
        shot.transform().SetRotation(0);
        ShellManager* shell = shot.GetComponent<ShellManager>();
        if (shell) shell->SetStats(unit.isAlly, unit.kind, &unit);
        return shell;
    }
    // The unit's perks that ride on a projectile.
    void WithPerks(ShellManager* shell) const {
        if (!unit.havePerks || !shell) return;
        if (UnitFightManager* fm = unit.fight_manager.get()) fm->CheckShellPerks(*shell);
    }

    UnitManager& unit;

private:
    engine::Scene& scene_;
    const engine::GameObject& prefab_;
    engine::Vec3 at_;
};

void OneShell(const Volley& volley) { volley.WithPerks(volley.Fire(0)); }

struct StrikeKind {
    std::string_view unit_class;
    bool ally;  // the side whose units of this kind strike this way
    // Raised units instead of projectiles: runs without a scene's projectile copy.
    void (*raise)(UnitManager& unit);
    void (*shoot)(const Volley& volley);
};

constexpr StrikeKind kStrikeKinds[] = {
    // An ally necromancer raises two undead instead of shooting.
    {"Necromancer", true,
     [](UnitManager& unit) {
         const engine::Vec3 at = unit.transform().position();
         if (AdditionalUnitsSpawner* spawner = AdditionalUnitsSpawner::instance.get()) {
             spawner->SpawnUnit("Undead", at.x - 1, at.y);
             spawner->SpawnUnit("Undead", at.x + 2, at.y);
         }
     },
     nullptr},
    // A gunslinger fires from its two guns in turn, and every second shot is heard again.
    {"Gunslinger", true, nullptr,
     [](const Volley& volley) {
         UnitManager& unit = volley.unit;
         ShellManager* shell = volley.Fire(unit.gunslinger_shot);
         if (++unit.gunslinger_shot >= 2) {
             unit.gunslinger_shot = 0;
             AudioManager* sound = unit.audio_manager.get();
             engine::AudioSource* source = unit.audio_s.get();
             if (sound && sound->PlayHitSound() && source && unit.clip) source->PlayOneShot(unit.clip);
         }
         volley.WithPerks(shell);
     }},
    // A ninja throws three spinning shurikens per attack for three attacks, then draws its blade
    // for the rest of its life and strikes in melee with its own damage.
    {"Ninja", true, nullptr,
     [](const Volley& volley) {
         UnitManager& unit = volley.unit;
         for (int id = 0; id < 3; ++id)
             if (ShellManager* shell = volley.Fire(unit.gunslinger_shot))
                 shell->gameObject().AddComponent<ShurikenSpinAnimation>().shuriken_id = id;
         if (--unit.ninja_throws > 0) return;
         unit.isMelee = true;
         unit.enemy.Reset();  // the next contact report takes the opponent again
         if (engine::AudioSource* source = unit.audio_s.get()) source->volume = 1;
         for (const engine::Ref<engine::GameObject>& shuriken : unit.shurikens)
             if (engine::GameObject* piece = shuriken.get()) piece->SetActive(false);
         if (engine::Animator* anim = unit.animator.get()) anim->SetBool(unit.animator_parameters.range, false);
     }},
    // A dark slime's three spikes: forward, upward across the lanes and backward.
    {"Dark Slime", false, nullptr,
     [](const Volley& volley) {
         for (int k = 0; k < 3; ++k)
             if (ShellManager* shell = volley.Fire(k)) shell->spike_id = k + 1;
     }},
};

constexpr StrikeKind kOneShell{"", false, nullptr, OneShell};

const StrikeKind& StrikeKindOf(UnitKind kind, bool ally) {
    static const UnitKindTable strikes(kStrikeKinds);
    const StrikeKind* strike = strikes.Find(kind, [&](const StrikeKind& s) { return s.ally == ally; });
    return strike ? *strike : kOneShell;
}

}  // namespace

void UnitManager::SpawnShell() {
    const StrikeKind& strike = StrikeKindOf(kind, isAlly);
    if (strike.raise) {
        strike.raise(*this);
        return;
    }
    engine::Scene* scene = gameObject().scene();
    const engine::GameObject* prefab = shell_prefab.get();
    if (!scene || !prefab) return;
    strike.shoot(Volley(*this, *scene, *prefab));
}

void UnitManager::TouchAbilities() {
    if (IsDead) return;
    // The tap ability of each kind that has one; any other kind ignores taps.
    struct TouchAbility {
        std::string_view unit_class;
        void (*run)(UnitManager& unit);
    };
    static constexpr TouchAbility kTouchAbilities[] = {
        // One turret in the unit's life: the charge is spent and the pack on its back is gone.
        {"Tinker",
         [](UnitManager& unit) {
             if (unit.turrets <= 0) return;
             unit.turrets -= 1;
             if (engine::GameObject* pack = unit.turret.get()) pack->SetActive(false);
             const engine::Vec3 at = unit.transform().position();
             if (AdditionalUnitsSpawner* spawner = AdditionalUnitsSpawner::instance.get())
                 spawner->SpawnUnit("Turret", at.x - 0.217f, at.y + 0.12f);
         }},
        // Shield up: no attacks, walks on through contact at a quarter speed, cannot be pushed.
        // Shield down undoes each of these; the lasting slow and boost of 0.75 cancel exactly.
        {"Shieldman",
         [](UnitManager& unit) {
             const bool raise = unit.canAttack;
             if (engine::Animator* anim = unit.animator.get()) anim->SetBool(unit.animator_parameters.block, raise);
             unit.canAlwaysMove = raise;
             unit.canAttack = !raise;
             unit.CanBePushed = !raise;
             if (UnitFightManager* fm = unit.fight_manager.get())
                 unit.StartRoutine(fm->ChangeSpeed(raise ? SpeedChange::kSlowMS : SpeedChange::kBoostMS, 0.75f));
         }},
    };
    static const UnitKindTable abilities(kTouchAbilities);
    if (const TouchAbility* ability = abilities.Find(kind)) ability->run(*this);
}

// ---------------------------------------------------------------------------------------------
// Status effects

void UnitManager::AddEffect(Effect effect, float time, float value) {
    if (IsDead) return;
    UnitFightManager* fm = fight_manager.get();
    if (!fm) return;
    switch (effect) {
        case Effect::kEvasion: {
            if (body_parts.empty())
                if (engine::GameObject* wrapper = unit_wrapper.get())
                    for (engine::GameObject* part : wrapper->transform().children()) {
                        if (!part->CompareTag(BodyPartTag())) continue;
                        auto& afterimage = part->AddComponent<UnitEvasionEffect>();
                        afterimage.isNew = true;
                        body_parts.emplace_back(afterimage);
                    }
            for (const auto& part : body_parts)
                if (UnitEvasionEffect* e = part.get()) e->SpawnSprite();
            return;
        }
        case Effect::kPoisoned:
            if (!canBePoisoned || fm->IsPoisoned != 0) return;
            fm->IsPoisoned = 25;
            StartRoutine(fm->EffectsTimer(Effect::kPoisoned, 0.2f, MaxHealth * 0.25f / 25.0f));
            break;
        case Effect::kBleeding:
            if (!canBleed || fm->IsBleeding != 0) return;
            fm->IsBleeding = 20;
            StartRoutine(fm->EffectsTimer(Effect::kBleeding, 0.2f, MaxHealth * 0.2f / 20.0f));
            break;
        case Effect::kVirus:
            if (!canBeInfected) return;
            ChangeColor(Effect::kVirus, VirusType);
            StartRoutine(fm->EffectsTimer(Effect::kVirus, time));
            break;
        case Effect::kStunned: {
            engine::GameObject* indicator = stun_particles.get();
            if (!indicator || fm->IsStunned) return;
            SmallShake();
            fm->IsStunned = true;
            if (engine::Animator* anim = animator.get()) anim->SetBool(animator_parameters.stunned, true);
            indicator->SetActive(true);
            StartRoutine(fm->EffectsTimer(Effect::kStunned, time));
            return;  // a stun does not slow
        }
        case Effect::kStickyWeb:
        case Effect::kFreezing:
            ChangeColor(effect);
            StartRoutine(fm->EffectsTimer(effect, time));
            break;
        case Effect::kPaladinHeal:  // a timer's step, not an effect to take
        case Effect::kNone: return;
    }
    StartRoutine(fm->ChangeSpeed(SpeedChange::kSlowMS, time, value));
    StartRoutine(fm->ChangeSpeed(SpeedChange::kSlowAS, time, value));
}

void UnitManager::ChangeColor(Effect effect, int virus_kind) {
    engine::GameObject* wrapper = unit_wrapper.get();
    if (!wrapper) return;
    const engine::Color tint = TintOf(effect, virus_kind);
    for (engine::GameObject* part : wrapper->transform().children())
        if (part->CompareTag(BodyPartTag()))
            if (auto* sprite = part->GetComponent<engine::SpriteRenderer>()) sprite->color = tint;
}

// ---------------------------------------------------------------------------------------------
// The end

void UnitManager::Death() {
    if (IsDead) return;
    const engine::Vec3 at = transform().position();
    if (ParticlesManager* particles = particles_manager.get())
        particles->DeathParticles(dp_size, death_particles_colors, at.x, at.y + 0.7f);

    if (isAlly) {
        if (VirusType >= 1) {
            if (AdditionalUnitsSpawner* spawner = AdditionalUnitsSpawner::instance.get())
                spawner->SpawnParasite(VirusType, at.x, at.y);
            SpawnParticles(ParticleCode::kDeath, at.x, at.y + 0.35f);
        }
    } else {
        SmallShake();
        const bool strong = IsStrongEnemy(kind);
        // Gold is drawn before experience.
        const int gold = strong ? engine::Random::Range(2, 6) : engine::Random::Range(1, 4);
        const int experience = strong ? engine::Random::Range(8, 15) : engine::Random::Range(6, 11);
        GlobalStats::AddGold(gold);
        GlobalStats::AddToStats("Enemies Killed");
        if (PlayerLevelManager* level = PlayerLevelManager::player_level_manager.get()) level->AddXP(experience);
        if (ParticlesManager* particles = particles_manager.get()) particles->SpawnCoin(gold, at.x - 0.1f, at.y + 0.75f);
    }
    DisableUnit();
}

void UnitManager::Destroy() {
    if (IsDead) return;
    const engine::Vec3 at = transform().position();
    SpawnParticles(ParticleCode::kDeath, at.x, at.y + 0.35f);
    DisableUnit();
}

void UnitManager::Execution() {
    if (IsDead) return;
    DisableUnit();
}

void UnitManager::DisableUnit() {
    MoveSpeed = 0;
    if (AudioManager* sound = audio_manager.get()) sound->CheckDeathSound(isAlly);
    if (UnitFightManager* fm = fight_manager.get()) {
        fm->StopAllRoutines();
        fm->IsDead = true;
        fm->SetEnabled(false);
    }
    IsDead = true;
    // Ends every contact at once: opponents get their exit now and walk on.
    if (auto* shape = gameObject().GetComponent<engine::Collider>()) shape->SetEnabled(false);
    // The body goes too: its look went with the wrapper, and nothing meets or pushes it any more,
    // so the physics steps of its last seconds need not carry it (a big battle has thousands).
    if (engine::RigidBody* body = rb.get()) body->SetEnabled(false);
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    if (engine::GameObject* wrapper = unit_wrapper.get()) scene->Destroy(*wrapper);
    scene->Destroy(gameObject(), 4.0f);
}

// ---------------------------------------------------------------------------------------------

void UnitManager::SmallShake() {
    if (CameraShake* shake = cam_shake.get()) shake->SmallShake();
}

void UnitManager::SpawnParticles(ParticleCode code, float x, float y) {
    if (ParticlesManager* particles = particles_manager.get()) particles->SpawnParticles(code, x, y);
}

}  // namespace game
