#include "content/units/unit_templates.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/sound/sound_library.h"
#include "content/units/unit_looks.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/units/attack_starter.h"
#include "game/battle/units/collision_categories.h"
#include "game/battle/units/unit_data.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_manager.h"
#include "game/battle/units/weapon_swing.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Where each part of a build sits on the visual root (the unit's feet are at the origin) and how
// far back it draws (a larger sorting offset is farther).
struct PartPlace {
    Vec2 position;
    float sorting;
};
struct BuildRig {
    UnitBuild build;
    PartPlace legBack, legFront, torso, head, arm;
    float legSwing;  // degrees either way while walking
};
// clang-format off
constexpr BuildRig kRigs[] = {
    {UnitBuild::kHumanoid, {{-0.07f, 0.34f}, 0.03f}, {{0.07f, 0.34f}, 0.025f}, {{0, 0.55f}, 0.02f},    {{0.02f, 0.9f}, 0.01f}, {{0.04f, 0.64f}, 0}, 25},
    {UnitBuild::kSnake,    {},                       {},                       {{0, 0.22f}, 0.02f},    {{0.2f, 0.52f}, 0.01f}, {{0.34f, 0.48f}, 0}, 0},
    {UnitBuild::kSpider,   {{-0.08f, 0.32f}, 0.03f}, {{0.1f, 0.32f}, 0.005f},  {{-0.12f, 0.36f}, 0.02f}, {{0.16f, 0.3f}, 0.01f}, {{0.3f, 0.26f}, 0}, 12},
    {UnitBuild::kSlime,    {},                       {},                       {{0, 0.27f}, 0.02f},    {{0.05f, 0.3f}, 0.01f}, {},                  0},
    {UnitBuild::kSnowman,  {},                       {},                       {{0, 0.27f}, 0.02f},    {{0, 0.7f}, 0.01f},     {{0.05f, 0.48f}, 0}, 0},
    {UnitBuild::kTurret,   {},                       {},                       {{0, 0.16f}, 0.02f},    {{0, 0.4f}, 0.01f},     {{0.1f, 0.42f}, 0},  0},
};
// clang-format on

const BuildRig& RigOf(UnitBuild build) {
    for (const BuildRig& r : kRigs)
        if (r.build == build) return r;
    return kRigs[0];
}

// Sensor boxes in the root's own units (the root's scale sizes and mirrors them): a melee kind
// meets what it touches, a ranged kind reaches kRangedReach world units ahead.
constexpr Vec2 kMeleeBox{0.6f, 1.0f};
constexpr Vec2 kMeleeOffset{0.05f, 0.5f};
constexpr float kRangedBack = 0.3f;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

bool HasPerk(const game::UnitData& data, std::string_view perk) {
    return std::any_of(data.Perks.begin(), data.Perks.end(), [&](const game::Perks& p) { return p.PerkName == perk; });
}

// ---- clips --------------------------------------------------------------------------------

struct ClipSet {
    std::shared_ptr<const AnimationClip> walk, attack, meleeAttack, stunned, block;
};

void KeyHiddenShield(AnimationClip& clip, float length, bool shieldman) {
    if (shieldman) clip.AddTrack("Shield", AnimatedProperty::Active).Key(0, 0).Key(length, 0);
}

std::shared_ptr<const AnimationClip> WalkClip(const BuildRig& rig, bool shieldman) {
    constexpr float L = 0.6f;
    auto clip = std::make_shared<AnimationClip>("Walk", L, true);
    if (rig.legSwing > 0) {
        const float s = rig.legSwing;
        clip->AddTrack("LegBack", AnimatedProperty::Rotation).Key(0, s).Key(L / 2, -s).Key(L, s);
        clip->AddTrack("LegFront", AnimatedProperty::Rotation).Key(0, -s).Key(L / 2, s).Key(L, -s);
    }
    // The whole body bobs with one track on the visual root: fewer tracks per unit per frame.
    switch (rig.build) {
        case UnitBuild::kSlime:
            clip->AddTrack("Torso", AnimatedProperty::ScaleY).Key(0, 1).Key(L / 2, 0.88f).Key(L, 1);
            break;
        case UnitBuild::kSnake:
            clip->AddTrack("Torso", AnimatedProperty::ScaleX).Key(0, 1).Key(L / 2, 1.07f).Key(L, 1);
            break;
        case UnitBuild::kTurret: break;  // it never walks
        default:
            clip->AddTrack("", AnimatedProperty::PositionY)
                .Key(0, 0).Key(L / 4, 0.025f).Key(L / 2, 0).Key(3 * L / 4, 0.025f).Key(L, 0);
            clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, -10).Key(L / 2, 10).Key(L, -10);
            break;
    }
    KeyHiddenShield(*clip, L, shieldman);
    return clip;
}

// The strike lands a little past the middle of the swing; the swing trail shows just before it.
std::shared_ptr<const AnimationClip> AttackClip(const char* name, float L, bool melee, const BuildRig& rig,
                                                const char* swingEvent, bool shieldman) {
    auto clip = std::make_shared<AnimationClip>(name, L, false);
    const float strike = melee ? 0.55f * L : 0.5f * L;
    if (melee)
        clip->AddTrack("Arm", AnimatedProperty::Rotation)
            .Key(0, 0).Key(0.4f * L, 70).Key(strike, -50).Key(0.8f * L, -30).Key(L, 0);
    else
        clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, 0).Key(0.4f * L, 15).Key(strike, -5).Key(L, 0);
    const float tx = rig.torso.position.x;
    clip->AddTrack("Torso", AnimatedProperty::PositionX).Key(0, tx).Key(strike, tx + 0.04f).Key(L, tx);
    if (swingEvent) clip->AddEvent(0.5f * L, swingEvent);
    clip->AddEvent(strike, "StartAttack");
    clip->AddEvent(L, "DisableAttackAnimation");
    KeyHiddenShield(*clip, L, shieldman);
    return clip;
}

std::shared_ptr<const AnimationClip> StunnedClip(bool shieldman) {
    constexpr float L = 0.8f;
    auto clip = std::make_shared<AnimationClip>("Stunned", L, true);
    clip->AddTrack("Torso", AnimatedProperty::Rotation).Key(0, -8).Key(L / 2, 8).Key(L, -8);
    clip->AddTrack("Head", AnimatedProperty::Rotation).Key(0, -12).Key(L / 2, 12).Key(L, -12);
    clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, -40).Key(L, -40);
    KeyHiddenShield(*clip, L, shieldman);
    return clip;
}

std::shared_ptr<const AnimationClip> BlockClip() {
    constexpr float L = 1.0f;
    auto clip = std::make_shared<AnimationClip>("Block", L, true);
    clip->AddTrack("Shield", AnimatedProperty::Active).Key(0, 1).Key(L, 1);
    clip->AddTrack("Arm", AnimatedProperty::Rotation).Key(0, -30).Key(L, -30);
    return clip;
}

std::shared_ptr<const AnimatorController> UnitController(const game::UnitData& data, const UnitLook& look) {
    const BuildRig& rig = RigOf(look.build);
    const bool ninja = data.unit_class == "Ninja";
    const bool shieldman = data.unit_class == "Shieldman";
    const bool swings = data.isMelee && SwingsWeapon(look.weapon);
    const char* swingEvent = !swings ? nullptr : look.weapon == UnitWeapon::kDualDagger ? "PlayDoubleWingXF" : "PlaySwingXF";
    // The attack clip fits inside the attack interval, so the end event of one attack never
    // swallows the start of the next.
    const float L = Clamp(0.8f * data.attack_speed, 0.2f, 0.5f);

    auto c = std::make_shared<AnimatorController>();
    c->AddBool("attacking");
    c->AddBool("stunned");
    if (ninja) c->AddBool("range", true);
    if (shieldman) c->AddBool("block");
    c->AddState("Walk", WalkClip(rig, shieldman), Clamp(data.move_speed, 0.4f, 1.6f));
    c->AddState("Attack", AttackClip("Attack", L, data.isMelee, rig, swingEvent, shieldman));
    c->AddState("Stunned", StunnedClip(shieldman));
    c->AddAnyStateTransition({"Stunned", {AnimatorCondition::Bool("stunned", true)}});
    c->AddTransition("Stunned", {"Walk", {AnimatorCondition::Bool("stunned", false)}});
    if (ninja) {
        // Throws while "range" holds, then fights with the blade in its hand.
        c->AddState("MeleeAttack", AttackClip("MeleeAttack", L, true, rig, nullptr, false));
        c->AddTransition("Walk", {"Attack", {AnimatorCondition::Bool("attacking", true), AnimatorCondition::Bool("range", true)}});
        c->AddTransition("Walk", {"MeleeAttack", {AnimatorCondition::Bool("attacking", true), AnimatorCondition::Bool("range", false)}});
        c->AddTransition("MeleeAttack", {"Walk", {AnimatorCondition::Bool("attacking", false)}});
    } else {
        c->AddTransition("Walk", {"Attack", {AnimatorCondition::Bool("attacking", true)}});
    }
    c->AddTransition("Attack", {"Walk", {AnimatorCondition::Bool("attacking", false)}});
    if (shieldman) {
        c->AddState("Block", BlockClip());
        c->AddTransition("Walk", {"Block", {AnimatorCondition::Bool("block", true)}});
        c->AddTransition("Block", {"Walk", {AnimatorCondition::Bool("block", false)}});
    }
    return c;
}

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

// The heal aura: off until the trigger "activate", then it glows for the rest of the unit's life.
std::shared_ptr<const AnimatorController> AuraController() {
    static const auto controller = [] {
        constexpr float L = 1.2f;
        auto glow = std::make_shared<AnimationClip>("Glow", L, true);
        glow->AddTrack("", AnimatedProperty::ColorA).Key(0, 0.3f).Key(L / 2, 0.75f).Key(L, 0.3f);
        glow->AddTrack("", AnimatedProperty::ScaleX).Key(0, 0.95f).Key(L / 2, 1.05f).Key(L, 0.95f);
        glow->AddTrack("", AnimatedProperty::ScaleY).Key(0, 0.95f).Key(L / 2, 1.05f).Key(L, 0.95f);
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("activate");
        c->AddState("Off", nullptr);
        c->AddState("On", glow);
        c->AddTransition("Off", {"On", {AnimatorCondition::Trigger("activate")}});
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
    return BuildUnitTemplate(data, LookOf(data.unit_class).ally);
}

std::unique_ptr<GameObject> BuildUnitTemplate(const game::UnitData& data, bool ally) {
    const UnitLook& look = LookOf(data.unit_class);
    const BuildRig& rig = RigOf(look.build);
    const UnitSprites art = UnitSpritesOf(look);
    const bool ninja = data.unit_class == "Ninja";
    const bool swings = data.isMelee && SwingsWeapon(look.weapon);

    auto root = std::make_unique<GameObject>(data.unit_class);
    root->SetTag(ally ? "Ally" : "Enemy");
    // Enemies face -x; strong kinds are bigger, and so is their reach.
    root->transform().localScale = {ally ? look.size : -look.size, look.size};

    auto& unit = root->AddComponent<game::UnitManager>();
    root->AddComponent<game::UnitFightManager>();
    auto& box = root->AddComponent<engine::BoxCollider>();
    if (data.isMelee) {
        box.size = kMeleeBox;
        box.offset = kMeleeOffset;
    } else {
        // The reach is a world distance whatever the shooter's size.
        const float reach = kRangedReach / look.size;
        box.size = {reach + kRangedBack, kMeleeBox.y};
        box.offset = {(reach - kRangedBack) / 2, kMeleeOffset.y};
    }
    box.categoryBits = ally ? game::collision::kAllyUnit : game::collision::kEnemyUnit;
    box.maskBits = ally ? game::collision::kAllyUnitMask : game::collision::kEnemyUnitMask;
    // The default damping carries an impulse of 5 about half a world unit (see RigidBody).
    root->AddComponent<engine::RigidBody>();
    root->AddComponent<engine::AudioSource>();

    // [0] The visual root and its rig. Children at fixed indices come first.
    GameObject& visual = root->AddChild("Visual");
    visual.AddComponent<engine::Animator>(UnitController(data, look));
    visual.AddComponent<game::AttackStarter>();
    if (ninja) {
        Sprite(visual, "ShurikenHand", art.shurikenHand, {rig.arm.position.x + 0.3f, rig.arm.position.y}, -0.005f, false);
        Sprite(visual, "ShurikenBelt", art.shurikenBelt, {-0.12f, 0.45f}, 0.015f, false);
    }
    Sprite(visual, "Torso", art.torso, rig.torso.position, rig.torso.sorting, true);
    if (HasPerk(data, "Paladin Heal")) {
        GameObject& aura = Sprite(visual, "HealAura", art.aura, {0, 0.6f}, 0.05f, false);
        aura.GetComponent<engine::SpriteRenderer>()->color = Transparent();
        aura.AddComponent<engine::Animator>(AuraController());
    } else if (data.unit_class == "Tinker") {
        Sprite(visual, "TurretPack", art.turretPack, {-0.2f, 0.62f}, 0.025f, false);
    }
    if (art.head) Sprite(visual, "Head", art.head, rig.head.position, rig.head.sorting, true);
    if (art.legBack) Sprite(visual, "LegBack", art.legBack, rig.legBack.position, rig.legBack.sorting, true);
    if (art.legFront) Sprite(visual, "LegFront", art.legFront, rig.legFront.position, rig.legFront.sorting, true);
    if (art.arm) Sprite(visual, "Arm", art.arm, rig.arm.position, rig.arm.sorting, true);
    if (data.unit_class == "Shieldman") {
        GameObject& shield = Sprite(visual, "Shield", art.shield, {0.22f, 0.55f}, -0.01f, false);
        shield.SetTag("Shield");
        auto& shape = shield.AddComponent<engine::BoxCollider>();
        shape.size = {0.3f, 0.9f};
        shape.categoryBits = game::collision::kShield;
        shape.maskBits = game::collision::kShieldMask;
        shield.SetActive(false);  // raised by the bool "block"
    }
    if (swings) {
        auto& swing = visual.AddComponent<game::WeaponSwing>();
        const int trails = look.weapon == UnitWeapon::kDualDagger ? 2 : 1;
        for (int i = 0; i < trails; ++i) {
            GameObject& fx = Sprite(visual, i == 0 ? "SwingFX" : "SwingFX2", art.swing,
                                    {rig.arm.position.x + 0.15f, rig.arm.position.y - 0.05f * static_cast<float>(i)},
                                    -0.015f, false);
            fx.GetComponent<engine::SpriteRenderer>()->color = Transparent();
            swing.swing_effect.emplace_back(fx.AddComponent<engine::Animator>(SwingController()));
            fx.SetActive(false);
        }
    }
    GameObject& stars = Sprite(visual, "StunStars", art.stun, {0, rig.head.position.y + 0.3f}, -0.02f, false);
    stars.SetActive(false);

    // Fire points, in the order the shots use them.
    std::vector<Vec2> points;
    if (data.unit_class == "Gunslinger")
        points = {{0.42f, 0.64f}, {0.34f, 0.58f}};
    else if (data.unit_class == "Dark Slime")
        points = {{0.3f, 0.4f}, {0, 0.75f}, {-0.3f, 0.4f}};  // ahead, upward, behind
    else if (!data.isMelee)
        points = {{0.4f, rig.arm.position.y}};
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& fp = root->AddChild(i == 0 ? "FirePoint" : "FirePoint" + std::to_string(i + 1));
        fp.transform().localPosition = {points[i], 0};
        unit.fire_points.emplace_back(fp);
    }

    unit.UnitData = &data;
    unit.stun_particles = stars;
    unit.hit_sfx_clip = SoundLibrary::Get(data.hit_sfx);
    unit.spawn_sfx_clip = SoundLibrary::Get(data.spawn_sfx);
    // shell_prefab_template: the projectile named by data.shell_prefab, once projectiles exist.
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
        if (registry.empty() && registry.LoadDirectory(game::UnitDataRegistry::ContentUnitsDir())) return built;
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
