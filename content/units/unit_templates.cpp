#include "content/units/unit_templates.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/sound/sound_library.h"
#include "content/art/unit_look.h"
#include "content/art/unit_fx_art.h"
#include "content/art/unit_rig.h"
#include "content/units/projectile_templates.h"
#include "content/units/unit_state_machine.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "game/battle/units/attack_starter.h"
#include "game/battle/units/collision_categories.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_manager.h"
#include "game/battle/units/unit_touch_events.h"
#include "game/battle/units/weapon_swing.h"
#include "game/presentation/slime_coloring.h"
#include "game/presentation/unit_health_bar.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The kinds that fight for the player: the thirteen recruits and the summons of the player's
// side. Every other kind is an enemy.
constexpr std::string_view kAllyKinds[] = {
    "Warrior", "Archer", "Thief",       "Knight",     "Paladin", "Dark Knight", "Steel Bat", "Elf Maiden",
    "Shieldman", "Tinker", "Necromancer", "Gunslinger", "Ninja", "Megumi",      "Undead",    "Turret",
};

bool IsAllyKind(std::string_view unit_class) {
    return std::find(std::begin(kAllyKinds), std::end(kAllyKinds), unit_class) != std::end(kAllyKinds);
}

// Sensor boxes in world units (the root stays at scale 1, mirrored for enemies: the art's rigs
// carry each kind's size). A melee kind meets what it touches, and a big one reaches a little
// farther; a ranged kind reaches kRangedReach world units ahead whatever its size.
constexpr Vec2 kMeleeBox{0.6f, 1.0f};
constexpr Vec2 kMeleeOffset{0.05f, 0.5f};
constexpr float kRangedBack = 0.3f;
constexpr float kMinBoxHeight = 0.6f;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// How much wider than a person a kind's contact box is.
float BoxFactor(std::string_view unit_class) { return Clamp(game::art::FindUnitLook(unit_class).scale, 0.85f, 1.6f); }

Vec2 PartPosition(const game::art::UnitRig& rig, std::string_view name, Vec2 otherwise) {
    for (const game::art::RigPart& part : rig.parts)
        if (part.name == name) return part.position;
    return otherwise;
}

bool HasPerk(const game::UnitData& data, game::Perk perk) {
    return std::any_of(data.Perks.begin(), data.Perks.end(), [&](const game::Perks& p) { return p.code == perk; });
}

// ---- clips --------------------------------------------------------------------------------

// A swing trail: sleeps (inactive, so its animator costs nothing) until WeaponSwing wakes it and
// fires "play"; the sweep ends by putting it back to sleep.
std::shared_ptr<const AnimatorController> SwingController() {
    static const auto controller = [] {
        constexpr float L = 0.18f;
        auto play = std::make_shared<AnimationClip>("Swing", L, false);
        play->AddTrack("", AnimatedProperty::ColorA).Key(0, 0.9f).Key(L, 0);
        play->AddTrack("", AnimatedProperty::Rotation).Key(0, 40).Key(L, -50);
        play->AddTrack("", AnimatedProperty::Active).Key(0, 1).Key(L, 0);
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("play");
        c->AddState("Idle", nullptr);
        c->AddState("Play", play);
        c->AddAnyStateTransition({"Play", {AnimatorCondition::Trigger("play")}, std::nullopt, true});
        c->AddTransition("Play", {"Idle", {}, 1.0f});
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// ---- the tree -----------------------------------------------------------------------------

GameObject& Sprite(GameObject& parent, std::string name, const engine::Sprite& sprite, Vec2 at, float sorting,
                   bool bodyPart) {
    GameObject& o = parent.AddChild(std::move(name));
    o.transform().localPosition = {at, 0};
    auto& r = o.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingOffset = sorting;
    if (bodyPart) o.SetTag("BodyPart");
    return o;
}

engine::Color Transparent() { return {1, 1, 1, 0}; }

}  // namespace

std::unique_ptr<GameObject> BuildUnitTemplate(const game::UnitData& data) {
    return BuildUnitTemplate(data, IsAllyKind(data.unit_class));
}

std::unique_ptr<GameObject> BuildUnitTemplate(const game::UnitData& data, bool ally) {
    const game::art::UnitRig& rig = game::art::GetUnitRig(data.unit_class);
    const float f = BoxFactor(data.unit_class);
    const float height = std::max(rig.height, kMinBoxHeight);

    auto root = std::make_unique<GameObject>(data.unit_class);
    root->SetTag(ally ? "Ally" : "Enemy");
    // Enemies face -x. Strong kinds are bigger in their rigs, not by the root's scale: the
    // evasion afterimage copies body parts at the root's scale.
    root->transform().localScale = {ally ? 1.0f : -1.0f, 1.0f};

    auto& unit = root->AddComponent<game::UnitManager>();
    unit.kind = game::UnitKind::Of(data.unit_class);
    root->AddComponent<game::UnitFightManager>();
    auto& box = root->AddComponent<engine::BoxCollider>();
    if (data.isMelee) {
        box.size = {kMeleeBox.x * f, height};
        box.offset = {kMeleeOffset.x * f, height / 2};
    } else {
        box.size = {kRangedReach + kRangedBack * f, height};
        box.offset = {(kRangedReach - kRangedBack * f) / 2, height / 2};
    }
    box.categoryBits = ally ? game::collision::kAllyUnit : game::collision::kEnemyUnit;
    box.maskBits = ally ? game::collision::kAllyUnitMask : game::collision::kEnemyUnitMask;
    // The default damping carries an impulse of 5 about half a world unit (see RigidBody).
    root->AddComponent<engine::RigidBody>();
    root->AddComponent<engine::AudioSource>();
    // The kinds with a tap ability listen for taps on themselves.
    if (data.unit_class == "Tinker" || data.unit_class == "Shieldman")
        root->AddComponent<game::UnitTouchEvents>().unit_class = data.unit_class;

    // The visual root and its rig: the art's parts, then the template's own pieces. The art's
    // state machine is swapped for the dressed one of the same shape.
    GameObject& visual = root->AddChild("Visual");
    unit.unit_wrapper = visual;
    auto& attackStarter = visual.AddComponent<game::AttackStarter>();
    game::art::BuildUnitVisual(data.unit_class, visual);
    engine::Animator& animator = *visual.GetComponent<engine::Animator>();
    animator.SetController(UnitStateMachine(data.unit_class));
    // The state machine's parameters the unit's code sets, found once here.
    unit.animator_parameters = game::UnitAnimatorParameters::Find(
        animator, {.block = data.unit_class == "Shieldman", .range = data.unit_class == "Ninja"});
    attackStarter.attacking = unit.animator_parameters.attacking;
    // The rig's parts the unit's code reaches for, named once here.
    if (GameObject* aura = visual.transform().Find("HealAura")) {
        unit.heal_aura = aura;
        engine::Animator& glow = *aura->GetComponent<engine::Animator>();
        const bool heals = HasPerk(data, game::Perk::kPaladinHeal);
        if (heals) glow.SetController(LastingAuraStateMachine());
        unit.heal_aura_activate = heals ? glow.RequireParameter("activate", engine::AnimatorParameterType::Trigger)
                                        : glow.ParameterId("activate", engine::AnimatorParameterType::Trigger);
    }
    if (data.unit_class == "Tinker") unit.turret = visual.transform().Find("Turret");
    // The ninja's shurikens are gear it drops when it turns melee, not its body: effects neither
    // tint them nor copy them into an afterimage.
    if (data.unit_class == "Ninja")
        for (size_t i = 0; i < unit.shurikens.size(); ++i)
            if (GameObject* piece = visual.transform().Find("Shuriken" + std::to_string(i + 1))) {
                piece->SetTag("Untagged");
                unit.shurikens[i] = piece;
            }
    // Every dark slime gets a tint of its own: its body is painted pale so the tint shows.
    if (data.unit_class == "Dark Slime")
        if (GameObject* body = visual.transform().Find("Torso")) body->AddComponent<game::SlimeColoring>();

    const float scale = game::art::FindUnitLook(data.unit_class).scale;
    const Vec2 shoulder = PartPosition(rig, "FrontArm", {0.04f * scale, 0.45f * scale});
    if (data.unit_class == "Shieldman") {
        // The shape that stops enemy projectiles, where the raised shield stands. Its front
        // reaches past the body's: a shot from ahead must meet the shield no later than the
        // bearer, or it strikes the bearer first.
        const Vec2 shield = PartPosition(rig, "Shield", shoulder);
        constexpr Vec2 kGuard{0.3f, 0.62f};
        const float bodyFront = box.offset.x + box.size.x / 2;
        GameObject& guard = visual.AddChild(std::string(kShieldGuardName));
        guard.transform().localPosition = {bodyFront + 0.04f - kGuard.x / 2, shield.y + 0.07f, 0};
        guard.SetTag("Shield");
        auto& shape = guard.AddComponent<engine::BoxCollider>();
        shape.size = kGuard;
        shape.categoryBits = game::collision::kShield;
        shape.maskBits = game::collision::kShieldMask;
        guard.SetActive(false);  // shown by the raised-shield clip, while the bool "block" holds
    }
    if (const std::string_view swingEvent = SwingEventOf(data.unit_class); !swingEvent.empty()) {
        auto& swing = visual.AddComponent<game::WeaponSwing>();
        const int trails = swingEvent == "PlayDoubleWingXF" ? 2 : 1;
        const engine::Sprite trail = game::art::SwingTrailSprite();
        for (int i = 0; i < trails; ++i) {
            GameObject& fx = Sprite(visual, i == 0 ? "SwingFX" : "SwingFX2", trail,
                                    {shoulder.x + 0.02f * scale, shoulder.y - (0.06f + 0.05f * static_cast<float>(i)) * scale},
                                    -0.005f, false);
            fx.transform().localScale = {scale, scale};
            fx.GetComponent<engine::SpriteRenderer>()->color = Transparent();
            auto& sweep = fx.AddComponent<engine::Animator>(SwingController());
            swing.swing_effect.emplace_back(sweep);
            if (i == 0) swing.play = sweep.RequireParameter("play", engine::AnimatorParameterType::Trigger);
            fx.SetActive(false);
        }
    }
    GameObject& stars = Sprite(visual, "StunStars", game::art::StunStarsSprite(), rig.stunIndicator, -0.006f, false);
    const float starScale = Clamp(scale, 0.8f, 1.6f);
    stars.transform().localScale = {starScale, starScale};
    stars.SetActive(false);

    // Fire points at the art's muzzles and hands, in the order the shots use them; only kinds
    // that shoot have them.
    if (!data.isMelee) {
        std::vector<Vec2> points = rig.firePoints;
        if (points.empty()) points = {{shoulder.x + 0.3f * scale, shoulder.y}};
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject& fp = root->AddChild(i == 0 ? "FirePoint" : "FirePoint" + std::to_string(i + 1));
            fp.transform().localPosition = {points[i], 0};
            unit.fire_points.emplace_back(fp);
        }
    }

    // The health bar over the head, made on the unit's first wound.
    {
        auto& health = root->AddComponent<game::UnitHealthBar>();
        health.picture = engine::Sprites::White();
        health.above = height + 0.14f;
        health.fill_color = ally ? engine::Color::FromBytes(96, 210, 96) : engine::Color::FromBytes(230, 70, 60);
    }

    unit.UnitData = &data;
    unit.stun_particles = stars;
    unit.hit_sfx_clip = SoundLibrary::Get(data.hit_sfx);
    unit.spawn_sfx_clip = SoundLibrary::Get(data.spawn_sfx);
    // shell_prefab_template: the projectile named by data.shell_prefab (none for a kind that
    // shoots nothing of its own). Templates are only ever read, never changed, through the ref.
    if (const GameObject* shell = FindProjectileTemplate(data.shell_prefab))
        unit.shell_prefab_template = const_cast<GameObject*>(shell);
    return root;
}

const GameObject* FindUnitTemplate(std::string_view unit_class) {
    // The library keeps its own copy of every definition: units point at their definition for
    // their whole life, and the registry may be loaded again (it replaces its records).
    struct Library {
        std::map<std::string, game::UnitData, std::less<>> definitions;
        std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    };
    static const Library library = [] {
        Library built;
        game::UnitDataRegistry& registry = game::UnitDataRegistry::Shipped();
        if (registry.empty() && registry.LoadShipped()) return built;
        for (std::string_view kind : registry.UnitClasses()) {
            const game::UnitData* data = registry.FindUnitData(kind);
            if (!data) continue;
            const game::UnitData& own = built.definitions.emplace(std::string(kind), *data).first->second;
            built.templates.emplace(std::string(kind), BuildUnitTemplate(own));
        }
        return built;
    }();
    const auto it = library.templates.find(unit_class);
    return it == library.templates.end() ? nullptr : it->second.get();
}

}  // namespace content
