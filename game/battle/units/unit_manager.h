#pragma once
// One fighter on the battlefield, ally or enemy, from its first tick to its removal: it copies
// and scales its definition, walks along its lane, engages the first opponent it touches, starts
// attacks whose blows land on the strike event of the attack animation, runs the blow pipeline
// (victim's defence, attacker's perks, damage, knock-back, hit slow-motion), takes status
// effects, and dies with a burst and a reward, or is removed without one.
//
// The unit's template has this shape (content/units/unit_templates.h builds it):
//   root, tagged "Ally" or "Enemy": UnitManager, UnitFightManager, BoxCollider (sensor),
//         RigidBody (knock-back only), AudioSource
//     visual root: Animator, AttackStarter, WeaponSwing for swinging kinds; its children are
//         the body parts (tagged "BodyPart"), a paladin's heal aura, a "Tinker"'s turret, a
//         "Ninja"'s shurikens in hand, and the stun indicator
//     fire points
// The template names the parts the unit's code reaches for (the design-time references below),
// so nothing looks a part up by its place among its siblings.
//
// Every reference to another object is a Ref: a unit that is removed reads as none, so an
// opponent, an attacker or a routine never reaches freed memory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/battle/units/effect_codes.h"
#include "game/battle/units/unit_animator_parameters.h"
#include "game/battle/units/unit_kind.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class RigidBody;
}  // namespace engine

namespace game {

class AudioManager;
class CameraShake;
class ParticlesManager;
enum class ParticleCode : uint8_t;
class UnitData;
class UnitEvasionEffect;
class UnitFightManager;

class UnitManager : public engine::BehaviourOf<UnitManager> {
public:
    // ---- What a tick and a contact read, first: a frame of thousands of units reads a line or
    //      two of each (properties and state, as below) ----
    engine::Ref<UnitFightManager> fight_manager;
    engine::Ref<UnitManager> enemy;
    // fight_manager as the tick last found it on this unit (see OwnBehaviourCache).
    engine::OwnBehaviourCache<UnitFightManager> fight_manager_found;
    float MaxHealth = 0;
    float Health = 0;
    float MoveSpeed = 0;
    float newX = 0;
    int direction = -1;
    bool IsDead = false;
    bool canAttack = true;
    bool canAlwaysMove = false;
    bool isAlly = false;

    // ---- Design-time references (set by the template) ----
    // The kind's definition. Definitions live for the whole process (the shipped registry, or a
    // test's own record that outlives its scene), so a plain pointer is safe here.
    const ::game::UnitData* UnitData = nullptr;
    // The definition's class as a handle: what battle code compares (a unit spawned into contact
    // has it before its first tick copies UnitClass).
    UnitKind kind;
    engine::Ref<engine::GameObject> unit_wrapper;    // the visual root
    engine::Ref<engine::GameObject> stun_particles;  // none: this unit cannot be stunned
    engine::Ref<engine::GameObject> heal_aura;       // the glow "Paladin Heal" lights, if any
    engine::AnimatorParameterId heal_aura_activate;  // its state machine's trigger "activate"
    engine::Ref<engine::GameObject> turret;          // a "Tinker"'s turret, on its back
    // A "Ninja"'s shurikens in hand, gone when it turns to its blade.
    std::array<engine::Ref<engine::GameObject>, 2> shurikens;
    std::vector<engine::Ref<engine::GameObject>> fire_points;
    // The parameters of the visual root's state machine that this code sets.
    UnitAnimatorParameters animator_parameters;
    // The definition names its sounds and its projectile; the template holds what the names stand
    // for, since content owns the clips and the projectile templates.
    std::shared_ptr<const engine::AudioClip> hit_sfx_clip;
    std::shared_ptr<const engine::AudioClip> spawn_sfx_clip;
    engine::Ref<engine::GameObject> shell_prefab_template;

    // ---- Filled at run time ----
    engine::Ref<ParticlesManager> particles_manager;  // first tick
    engine::Ref<engine::Animator> animator;           // creation, from the visual root
    engine::Ref<engine::RigidBody> rb;                // first tick

    // ---- Properties ----
    std::string UnitClass;
    float Damage = 0;
    float BasicMS = 0;
    float BasicAS = 0;
    float AttackSpeed = 0;
    int VirusType = 0;
    bool CanBePushed = false;

    // ---- Unit state (read by the fight manager, projectiles, abilities and tests) ----
    engine::Ref<AudioManager> audio_manager;
    engine::Ref<engine::AudioSource> audio_s;
    std::shared_ptr<const engine::AudioClip> clip;
    engine::Ref<CameraShake> cam_shake;
    engine::Ref<engine::GameObject> shell_prefab;
    std::vector<engine::Ref<UnitEvasionEffect>> body_parts;
    float slow_strength = 0;
    float punch_strength = 0;
    std::array<float, 9> death_particles_colors{};
    int dp_size = 0;
    int turrets = 1;
    int slow_frames = 0;
    int punch_chance = 0;
    int ninja_throws = 3;
    int gunslinger_shot = 0;
    bool necroSlow = false;
    bool canBleed = false;
    bool canBePoisoned = false;
    bool canBeInfected = false;
    bool shakeHits = false;
    bool shakeShoot = false;
    bool havePerks = false;
    bool isMelee = false;

    // ---- Engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void PrefetchUpdate() const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // ---- Stats ----
    void PrepareBasicStats();
    void CalculateStats();

    // ---- Walking and fighting ----
    void Movement();
    // The strike event of the attack animation: a melee blow on the current opponent, or a shot.
    void StartAttack();
    // One blow of this unit on `enemy` (none or dead: nothing happens).
    void Attack(bool isShell, UnitManager* enemy);
    // What this unit actually takes from a blow of `damage` after its defensive perks.
    float CheckDefensivePerks(float damage, bool isShell, UnitManager* attacking_unit);
    // Health loss that bypasses every perk.
    void DoDamage(float damage);
    // Ends the hit slow-motion after slow_frames frames.
    engine::Routine ResumeTime();
    // Fires the unit's projectiles (ranged kinds); comes with the projectiles.
    void SpawnShell();
    // The tap ability of the unit's class; comes with the special abilities.
    void TouchAbilities();

    // ---- Status effects ----
    void AddEffect(Effect effect) { AddEffect(effect, 0, 0); }
    void AddEffect(Effect effect, float time) { AddEffect(effect, time, 0); }
    void AddEffect(Effect effect, float time, float value);
    // Tints every body part (the direct children of the visual root tagged "BodyPart") in the
    // colour of `effect`: the infection `virus_kind` for "Virus", white for kNone.
    void ChangeColor(Effect effect, int virus_kind = 0);

    // ---- The end ----
    void Death();
    void Destroy();
    void Execution();
    void DisableUnit();

private:
    bool IsOpponent(const engine::GameObject& other) const;
    void TakeOpponent(engine::GameObject& other);
    void SmallShake();
    void SpawnParticles(ParticleCode code, float x, float y);
};

}  // namespace game
