#include "game/battle/units/shell_manager.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/battle/unit_tags.h"
#include "game/battle/units/collision_categories.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_kind_table.h"
#include "game/battle/units/unit_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/particles_manager.h"

namespace game {
namespace {

struct ShellSpeed {
    std::string_view unit_class;
    float speed;
};
// World units per second by shooter class; every class not listed flies at kDefaultSpeed.
constexpr ShellSpeed kShellSpeeds[] = {
    {"Dark Slime", 10},    {"Witch", 11},      {"Ninja", 11}, {"Mutant", 13},
    {"Snowguy Range", 13}, {"Elf Maiden", 13}, {"Turret", 16}, {"Gunman", 17},
};
constexpr float kDefaultSpeed = 15;

// Flight patterns by spike_id. A normal projectile (0) flies along its own direction; the three
// spikes of a "Dark Slime" fly forward (it faces -x), upward across the lanes and backward, and
// the last two are turned to point where they go. Any id past the table flies like the last.
struct Flight {
    float dx, dy;
    bool turns;
    float rotation;  // degrees, set every frame when `turns`
};
constexpr Flight kFlights[] = {
    {0, 0, false, 0},      // 0: dx is the projectile's direction
    {-1, 0, false, 0},     // 1: forward
    {0, 1, true, -90},     // 2: upward
    {1, 0, true, -180},    // 3: backward
};

// One step toward `target` of at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (gap <= maxDelta && gap >= -maxDelta) return target;
    return current + (gap > 0 ? maxDelta : -maxDelta);
}

// The unit on a touched root: the templates put UnitManager first, so look there before searching.
UnitManager* UnitOf(engine::GameObject& o) {
    engine::Behaviour* first = o.behaviourAt(0);
    if (first && typeid(*first) == typeid(UnitManager)) return static_cast<UnitManager*>(first);
    return o.GetComponent<UnitManager>();
}

}  // namespace

std::shared_ptr<const ShellManager::OwnerRecord> ShellManager::OwnerRecord::Of(const UnitManager& shooter) {
    auto r = std::make_shared<OwnerRecord>();
    r->UnitClass = shooter.UnitClass;
    r->kind = shooter.kind;
    r->Damage = shooter.Damage;
    r->slow_strength = shooter.slow_strength;
    r->punch_strength = shooter.punch_strength;
    r->slow_frames = shooter.slow_frames;
    r->punch_chance = shooter.punch_chance;
    r->direction = shooter.direction;
    r->shakeHits = shooter.shakeHits;
    r->havePerks = shooter.havePerks;
    r->isAlly = shooter.isAlly;
    if (const UnitFightManager* fm = shooter.fight_manager.get()) {
        r->PerksNames = fm->PerksNames;
        r->PerkCodes = fm->PerkCodes;
        r->PerksChances = fm->PerksChances;
        r->PerksDurations = fm->PerksDurations;
        r->PerksValues = fm->PerksValues;
    }
    r->cam_shake = shooter.cam_shake;
    r->particles_manager = shooter.particles_manager;
    return r;
}

float ShellManager::SpeedOf(UnitKind shooter) {
    static const UnitKindTable speeds(kShellSpeeds);
    const ShellSpeed* s = speeds.Find(shooter);
    return s ? s->speed : kDefaultSpeed;
}

void ShellManager::SetStats(bool ally, UnitKind shooter, UnitManager* owner) {
    isAlly = ally;
    shooter_kind = shooter;
    shell_owner = owner;
    Health = 1;
    if (owner) owner_record = OwnerRecord::Of(*owner);
    // The side decides what the projectile meets; the physics world takes the new filter before
    // its next step, so the shot is on its side before it can touch anything.
    if (auto* shape = gameObject().GetComponent<engine::Collider>()) {
        shape->categoryBits = ally ? collision::kAllyShell : collision::kEnemyShell;
        shape->maskBits = ally ? collision::kAllyShellMask : collision::kEnemyShellMask;
    }
    // Pictures point toward +x, the way ally shots fly.
    if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) picture->flipX = !ally;
}

void ShellManager::SetShellSpeed() { shell_speed = SpeedOf(shooter_kind); }

void ShellManager::CheckDeath() {
    if (Health > 0 || removed_) return;
    removed_ = true;
    if (engine::Scene* scene = gameObject().scene()) scene->Destroy(gameObject());
}

engine::Routine ShellManager::HitCD() {
    canHit = false;
    co_await engine::WaitSeconds(kHitCooldown);
    canHit = true;
}

void ShellManager::Start() {
    if (!isAlly) direction = -1;
    SetShellSpeed();
    if (engine::Scene* scene = gameObject().scene()) scene->Destroy(gameObject(), kLifetime);
}

void ShellManager::Update() {
    SettleContacts();
    if (removed_) return;
    const float s = shell_speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    const size_t pattern = std::min(static_cast<size_t>(std::max(spike_id, 0)), std::size(kFlights) - 1);
    const Flight& f = kFlights[pattern];
    const float dx = pattern == 0 ? static_cast<float>(direction) : f.dx;
    newX = dx != 0 ? MoveTowards(p.x, p.x + dx, s) : p.x;
    newY = f.dy != 0 ? MoveTowards(p.y, p.y + f.dy, s) : p.y;
    t.SetPosition({newX, newY, 0});
    if (f.turns) t.SetRotation(f.rotation);
}

void ShellManager::OnTriggerEnter(engine::Collider& other) {
    if (removed_) return;
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag(ShieldTag())) {
        if (!pending_shield.get()) pending_shield = o;
    } else if (o.CompareTag(isAlly ? EnemyTag() : AllyTag())) {
        if (UnitManager* unit = UnitOf(o)) pending_hits.emplace_back(*unit);
    }
    // Anything else (other projectiles, own side, scenery) passes.
}

void ShellManager::SettleContacts() {
    if (!pending_shield.get() && pending_hits.empty()) return;
    const engine::Ref<engine::GameObject> shield = pending_shield;
    std::vector<engine::Ref<UnitManager>> hits;
    hits.swap(pending_hits);
    pending_shield.Reset();

    // Shields stop enemy shots that have not struck anyone yet; ally shots pass them.
    if (engine::GameObject* s = shield.get(); s && !isAlly && !enemy.get() && canHit) {
        Health = 0;
        const engine::Vec3 at = s->transform().position();
        const float dx = engine::Random::Range(-0.25f, 0.2f);
        const float dy = engine::Random::Range(-0.05f, 0.45f);
        if (ParticlesManager* particles = ParticlesManager::instance.get())
            particles->SpawnParticles(ParticleCode::kShellHit, at.x + dx, at.y + dy);
        if (CameraShake* shake = CameraShake::instance.get()) shake->SmallShake();
        CheckDeath();
        return;
    }

    for (const engine::Ref<UnitManager>& hit : hits) {
        // After a hit, contacts are ignored for a moment: the rest of this frame's are dropped.
        if (!canHit || removed_) return;
        UnitManager* victim = hit.get();
        if (!victim) continue;
        const engine::ObjectId id = victim->gameObject().id();
        if (std::find(struck.begin(), struck.end(), id) != struck.end()) continue;
        enemy = victim;
        struck.push_back(id);
        // A dead victim takes nothing from the blow, and an evaded or blocked one nothing either,
        // but each spends one hit all the same.
        if (UnitManager* striker = Striker()) striker->Attack(true, victim);
        Health -= 1;
        CheckDeath();
        StartRoutine(HitCD());
    }
}

UnitManager* ShellManager::Striker() {
    if (UnitManager* owner = shell_owner.get()) return owner;
    if (UnitManager* standIn = owner_stand_in.get()) return standIn;
    const OwnerRecord* r = owner_record.get();
    engine::Scene* scene = gameObject().scene();
    if (!r || !scene) return nullptr;

    // Inactive from birth, so its behaviours never wake, start or tick: it only lends the blow
    // pipeline the shooter's values, and goes with the projectile.
    engine::GameObject& holder = scene->CreateObject("Shooter Record", &gameObject());
    holder.SetActive(false);
    auto& unit = holder.AddComponent<UnitManager>();
    auto& fight = holder.AddComponent<UnitFightManager>();
    unit.UnitClass = r->UnitClass;
    unit.kind = r->kind;
    unit.Damage = r->Damage;
    unit.slow_strength = r->slow_strength;
    unit.punch_strength = r->punch_strength;
    unit.slow_frames = r->slow_frames;
    unit.punch_chance = r->punch_chance;
    unit.direction = r->direction;
    unit.shakeHits = r->shakeHits;
    unit.havePerks = r->havePerks;
    unit.isAlly = r->isAlly;
    unit.cam_shake = r->cam_shake;
    unit.particles_manager = r->particles_manager;
    unit.fight_manager = fight;
    fight.PerksNames = r->PerksNames;
    fight.PerkCodes = r->PerkCodes;
    fight.PerksChances = r->PerksChances;
    fight.PerksDurations = r->PerksDurations;
    fight.PerksValues = r->PerksValues;
    fight.unit_manager = unit;
    owner_stand_in = unit;
    return &unit;
}

}  // namespace game
