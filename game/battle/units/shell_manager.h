#pragma once
// One projectile in flight: it flies straight at its shooter class's speed, strikes opposing
// units through its shooter's blow pipeline (UnitManager::Attack with isShell true), may be
// stopped by a raised shield, and goes when its hits are spent or 7 seconds after it started.
//
// The projectile template (content/units/projectile_templates.h) is the same for both sides:
// SetStats, called by the shooter right after creating the copy, gives it its side, which sets
// the contact filter (ally shells meet enemy units; enemy shells meet ally units and shields)
// and mirrors its picture for enemies, whose shots fly toward -x.
//
// The shooter may die, and its record may be removed 4 seconds later, while its projectiles
// still fly for up to 7. So SetStats copies what a blow of the shooter needs (OwnerRecord). While
// the shooter's record exists its live values are used; once it is gone the projectile lends
// the copy to a stand-in shooter, an inactive child that never ticks, and lands the blow with
// it. Nothing here keeps a pointer to the shooter across frames.
//
// Contacts are settled at the projectile's next tick, all those of one frame together and a
// shield before any unit: a shot that reaches a raised shield and the body behind it within one
// physics step is stopped, whatever order the physics reports the two contacts in.
//
// Further hits of a projectile that has hits left ("Piercing Shell"): it may strike any opposing
// unit it has not struck before, never the same unit twice. (Requiring that no struck unit be
// recorded at all would let a piercing shot strike again only once its first victim's record is
// gone, which almost never happens in 7 seconds.) A shield still stops only a projectile that has
// not struck yet.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/battle/units/perk_codes.h"
#include "game/battle/units/unit_kind.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CameraShake;
class ParticlesManager;
class UnitManager;

class ShellManager : public engine::BehaviourOf<ShellManager> {
public:
    // What a blow of the shooter reads from the shooter, as it was when the shot left.
    struct OwnerRecord {
        std::string UnitClass;
        UnitKind kind;
        float Damage = 0;
        float slow_strength = 0;
        float punch_strength = 0;
        int slow_frames = 0;
        int punch_chance = 0;
        int direction = -1;
        bool shakeHits = false;
        bool havePerks = false;
        bool isAlly = false;
        std::vector<std::string> PerksNames;
        std::vector<Perk> PerkCodes;
        std::vector<float> PerksChances;
        std::vector<float> PerksDurations;
        std::vector<float> PerksValues;
        engine::Ref<CameraShake> cam_shake;
        engine::Ref<ParticlesManager> particles_manager;

        static std::shared_ptr<const OwnerRecord> Of(const UnitManager& shooter);
    };

    static constexpr float kLifetime = 7.0f;  // seconds of game time from the first tick
    static constexpr float kHitCooldown = 0.01f;

    int Health = 0;  // hits left
    bool isAlly = false;
    int spike_id = 0;  // 0 a normal projectile; 1, 2, 3 the spikes of a "Dark Slime"
    engine::Ref<UnitManager> shell_owner;
    engine::Ref<UnitManager> enemy;  // the unit struck last
    UnitKind shooter_kind;
    float shell_speed = 0;
    float newX = 0;
    float newY = 0;
    int direction = 1;
    bool canHit = true;

    // The shooter as it was at firing, shared by the projectiles of one shot.
    std::shared_ptr<const OwnerRecord> owner_record;
    // Units struck so far: a piercing projectile never strikes one twice.
    std::vector<engine::ObjectId> struck;
    // The stand-in shooter, made on the first hit after the shooter's record has gone.
    engine::Ref<UnitManager> owner_stand_in;
    // Contacts begun since the last frame tick, settled together by SettleContacts.
    engine::Ref<engine::GameObject> pending_shield;
    std::vector<engine::Ref<UnitManager>> pending_hits;

    // The projectile speed of a shooter class, world units per second.
    static float SpeedOf(UnitKind shooter);

    // Called by the shooter right after creating the projectile, before its first tick.
    void SetStats(bool isAlly, UnitKind shooter, UnitManager* shell_owner);
    void SetShellSpeed();
    // Removes the projectile once its hits are spent.
    void CheckDeath();
    engine::Routine HitCD();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Settles the contacts begun since the last tick (run first thing every tick): a shield
    // first, then the units in the order they were touched.
    void SettleContacts();

    // The unit whose blow pipeline lands this projectile's hits: the shooter while its record
    // exists, else a stand-in built from owner_record; none without either.
    UnitManager* Striker();

private:
    bool removed_ = false;  // removal asked for: later contacts of this frame are ignored
};

}  // namespace game
