// The unit templates: every shipped kind has one, with the shape the unit code relies on, and a
// copy made from it refers to its own parts.
#include "content/units/unit_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/art/unit_rig.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/units/attack_starter.h"
#include "game/battle/units/collision_categories.h"
#include "game/battle/units/unit_fight_manager.h"
#include "game/battle/units/unit_manager.h"
#include "game/battle/units/weapon_swing.h"
#include "tests/game/battle/lane_fixture.h"

namespace game {
namespace {

using engine::GameObject;

bool IsAllyKind(std::string_view kind) {
    return std::find(std::begin(testing::kAllyKinds), std::end(testing::kAllyKinds), kind) !=
           std::end(testing::kAllyKinds);
}

const engine::AnimationClip* ClipOf(const engine::AnimatorController& c, std::string_view state) {
    const int s = c.FindState(state);
    return s < 0 ? nullptr : c.states()[static_cast<size_t>(s)].clip.get();
}

float EventTime(const engine::AnimationClip& clip, std::string_view name) {
    for (const auto& e : clip.events())
        if (e.message.name() == name) return e.time;
    return -1;
}

// Reach of the sensor ahead of the unit's feet, in world units.
float ReachAhead(const GameObject& root) {
    const auto* box = root.GetComponent<engine::BoxCollider>();
    const float sx = std::abs(root.transform().localScale.x);
    return (box->offset.x + box->size.x / 2) * sx;
}

TEST(UnitTemplatesTest, EveryShippedKindHasATemplateOfTheRequiredShape) {
    const UnitDataRegistry& registry = testing::ShippedUnits();
    ASSERT_FALSE(registry.empty());
    for (std::string_view kind : registry.UnitClasses()) {
        SCOPED_TRACE(std::string(kind));
        const GameObject* root = content::FindUnitTemplate(kind);
        ASSERT_NE(root, nullptr);
        const UnitData& data = *registry.FindUnitData(kind);

        // The root: side tag, name, the five components, the side's physics category.
        EXPECT_EQ(root->name(), kind);  // enemy spawners find templates by object name
        EXPECT_EQ(root->tag(), IsAllyKind(kind) ? "Ally" : "Enemy");
        const auto* unit = root->GetComponent<UnitManager>();
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->UnitData, nullptr);
        EXPECT_EQ(unit->UnitData->unit_class, kind);
        EXPECT_EQ(unit->UnitData->health, data.health);
        EXPECT_NE(root->GetComponent<UnitFightManager>(), nullptr);
        EXPECT_NE(root->GetComponent<engine::RigidBody>(), nullptr);
        EXPECT_NE(root->GetComponent<engine::AudioSource>(), nullptr);
        const auto* box = root->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const bool ally = root->CompareTag("Ally");
        EXPECT_EQ(box->categoryBits, ally ? collision::kAllyUnit : collision::kEnemyUnit);
        EXPECT_EQ(box->maskBits, ally ? collision::kAllyUnitMask : collision::kEnemyUnitMask);
        // Enemies face -x.
        EXPECT_EQ(root->transform().localScale.x > 0, ally);
        if (!data.hit_sfx.empty()) {
            EXPECT_NE(unit->hit_sfx_clip, nullptr);
        }

        // [0] the visual root with the state machine and the relays.
        const GameObject* visual = root->transform().GetChild(0);
        ASSERT_NE(visual, nullptr);
        const auto* animator = visual->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        EXPECT_NE(visual->GetComponent<AttackStarter>(), nullptr);
        const auto& c = *animator->controller();
        for (const char* b : {"attacking", "stunned"}) {
            const int p = c.FindParameter(b);
            ASSERT_GE(p, 0) << b;
            EXPECT_EQ(c.parameters()[static_cast<size_t>(p)].type, engine::AnimatorParameterType::Bool);
        }
        const engine::AnimationClip* walk = ClipOf(c, "Walk");
        const engine::AnimationClip* attack = ClipOf(c, "Attack");
        ASSERT_NE(walk, nullptr);
        ASSERT_NE(attack, nullptr);
        EXPECT_NE(ClipOf(c, "Stunned"), nullptr);
        EXPECT_TRUE(walk->loop());
        EXPECT_FALSE(attack->loop());
        const float strike = EventTime(*attack, "StartAttack");
        EXPECT_GT(strike, 0);
        EXPECT_FLOAT_EQ(EventTime(*attack, "DisableAttackAnimation"), attack->length());
        EXPECT_LT(strike, attack->length());
        // The attack clip fits in the attack interval, so no attack start is swallowed.
        EXPECT_LE(attack->length(), data.attack_speed);

        // Body parts, and the stun indicator the unit refers to, hidden.
        int parts = 0;
        for (const GameObject* child : visual->transform().children())
            if (child->CompareTag("BodyPart")) {
                ++parts;
                EXPECT_NE(child->GetComponent<engine::SpriteRenderer>(), nullptr) << child->name();
            }
        EXPECT_GE(parts, 2);
        const GameObject* stun = unit->stun_particles.get();
        ASSERT_NE(stun, nullptr);
        EXPECT_EQ(stun->transform().parent(), visual);
        EXPECT_FALSE(stun->activeSelf());

        // Ranged kinds have fire points and engage from range; melee kinds swing their weapon.
        if (!data.isMelee) {
            EXPECT_GE(unit->fire_points.size(), 1u);
            EXPECT_GE(ReachAhead(*root), 2.0f);
        } else {
            EXPECT_LT(ReachAhead(*root), 0.6f);
        }
    }
}

// The unit's code sets its state machine's parameters by ids the template found: each one the
// kind's code sets is there, in a template built without a word in the log.
TEST(UnitTemplatesTest, EveryKindFindsTheStateMachineParametersItsCodeSets) {
    using Kind = engine::AnimatorParameterType;
    const UnitDataRegistry& registry = testing::ShippedUnits();
    engine::Log::SetEcho(false);
    for (std::string_view kind : registry.UnitClasses()) {
        SCOPED_TRACE(std::string(kind));
        engine::Log::Clear();
        const std::unique_ptr<GameObject> root = content::BuildUnitTemplate(*registry.FindUnitData(kind));
        for (const std::string& line : engine::Log::lines()) ADD_FAILURE() << line;
        const auto& unit = *root->GetComponent<UnitManager>();
        const GameObject& visual = *unit.unit_wrapper.get();
        const auto& animator = *visual.GetComponent<engine::Animator>();
        const UnitAnimatorParameters& p = unit.animator_parameters;
        EXPECT_EQ(p.attacking, animator.ParameterId("attacking", Kind::Bool));
        EXPECT_EQ(p.stunned, animator.ParameterId("stunned", Kind::Bool));
        EXPECT_TRUE(p.attacking.valid() && p.stunned.valid());
        EXPECT_EQ(p.block.valid(), kind == "Shieldman");
        EXPECT_EQ(p.range.valid(), kind == "Ninja");
        EXPECT_EQ(visual.GetComponent<AttackStarter>()->attacking, p.attacking);
        if (const auto* swing = visual.GetComponent<WeaponSwing>()) {
            EXPECT_TRUE(swing->play.valid());
            EXPECT_EQ(swing->play, swing->swing_effect.back()->ParameterId("play", Kind::Trigger)) << "trails share it";
        }
        if (const GameObject* aura = unit.heal_aura.get()) {
            EXPECT_EQ(unit.heal_aura_activate, aura->GetComponent<engine::Animator>()->ParameterId("activate", Kind::Trigger));
            EXPECT_TRUE(unit.heal_aura_activate.valid());
        }
    }
    engine::Log::SetEcho(true);
}

// The class-specific pieces at their fixed places.
TEST(UnitTemplatesTest, ClassPiecesSitWhereTheUnitCodeLooksForThem) {
    const GameObject* paladin = content::FindUnitTemplate("Paladin");
    ASSERT_NE(paladin, nullptr);
    const GameObject* aura = paladin->transform().GetChild(0)->transform().GetChild(1);
    ASSERT_NE(aura, nullptr);
    const auto* auraAnim = aura->GetComponent<engine::Animator>();
    ASSERT_NE(auraAnim, nullptr);
    EXPECT_GE(auraAnim->controller()->FindParameter("activate"), 0);
    EXPECT_FALSE(aura->CompareTag("BodyPart"));

    const GameObject* tinker = content::FindUnitTemplate("Tinker");
    ASSERT_NE(tinker, nullptr);
    EXPECT_EQ(tinker->transform().GetChild(0)->transform().GetChild(1)->name(), "Turret");

    const GameObject* ninja = content::FindUnitTemplate("Ninja");
    ASSERT_NE(ninja, nullptr);
    const GameObject* ninjaVisual = ninja->transform().GetChild(0);
    for (size_t i : {0u, 1u}) EXPECT_FALSE(ninjaVisual->transform().GetChild(i)->CompareTag("BodyPart"));
    EXPECT_GE(ninjaVisual->GetComponent<engine::Animator>()->controller()->FindParameter("range"), 0);

    const GameObject* shieldman = content::FindUnitTemplate("Shieldman");
    ASSERT_NE(shieldman, nullptr);
    const GameObject* shield = nullptr;
    for (const GameObject* child : shieldman->transform().GetChild(0)->transform().children())
        if (child->CompareTag("Shield")) shield = child;
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->activeSelf()) << "down until the shield is raised";
    EXPECT_EQ(shield->GetComponent<engine::BoxCollider>()->categoryBits, collision::kShield);
    // Every clip keys the shape: shown in the raised-shield state only.
    const auto& sc = *shieldman->transform().GetChild(0)->GetComponent<engine::Animator>()->controller();
    for (const engine::AnimatorState& state : sc.states()) {
        SCOPED_TRACE(state.name);
        ASSERT_NE(state.clip, nullptr);
        const engine::AnimationTrack* shown = nullptr;
        for (const engine::AnimationTrack& t : state.clip->tracks())
            if (t.path() == shield->name() && t.property() == engine::AnimatedProperty::Active) shown = &t;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Evaluate(0) > 0.5f, state.name == "ShieldUp");
    }

    EXPECT_EQ(content::FindUnitTemplate("Gunslinger")->GetComponent<UnitManager>()->fire_points.size(), 2u);
    EXPECT_EQ(content::FindUnitTemplate("Dark Slime")->GetComponent<UnitManager>()->fire_points.size(), 3u);

    // Swinging melee kinds relay their swing events; the thief's two daggers alternate.
    const auto* swing = content::FindUnitTemplate("Warrior")->transform().GetChild(0)->GetComponent<WeaponSwing>();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->swing_effect.size(), 1u);
    const auto* dual = content::FindUnitTemplate("Thief")->transform().GetChild(0)->GetComponent<WeaponSwing>();
    ASSERT_NE(dual, nullptr);
    EXPECT_EQ(dual->swing_effect.size(), 2u);
    EXPECT_EQ(content::FindUnitTemplate("Archer")->transform().GetChild(0)->GetComponent<WeaponSwing>(), nullptr);
    // Their melee attack fires the trail before the blow lands.
    for (auto [kind, event] : {std::pair{"Warrior", "PlaySwingXF"}, std::pair{"Thief", "PlayDoubleWingXF"},
                               std::pair{"Ninja", "PlaySwingXF"}}) {
        SCOPED_TRACE(kind);
        const auto& c = *content::FindUnitTemplate(kind)->transform().GetChild(0)->GetComponent<engine::Animator>()->controller();
        const engine::AnimationClip* attack = ClipOf(c, "Attack");
        ASSERT_NE(attack, nullptr);
        EXPECT_GT(EventTime(*attack, event), 0);
        EXPECT_LT(EventTime(*attack, event), EventTime(*attack, "StartAttack"));
    }

    EXPECT_EQ(content::FindUnitTemplate("No Such Kind"), nullptr);
}

// Sizes live in the rigs (the root keeps scale 1 so afterimages copy parts at their size).
float DrawnHeight(std::string_view kind) {
    return game::art::GetUnitRig(kind).height * std::abs(content::FindUnitTemplate(kind)->transform().localScale.y);
}

TEST(UnitTemplatesTest, StrongEnemiesAreBiggerThanTheirArmies) {
    for (const char* strong : {"Ogre", "Minotaur", "Viper", "Yeti", "Giant Spider"})
        EXPECT_GT(DrawnHeight(strong), 1.3f * DrawnHeight("Goblin Melee")) << strong;
}

class UnitTemplateCopyTest : public testing::LaneTest {};

// A copy's references point into the copy, never back into the template.
TEST_F(UnitTemplateCopyTest, ACopyRefersToItsOwnParts) {
    GameObject& o = Spawn("Thief", 0);
    Frames(1);
    UnitManager& unit = Unit(o);
    GameObject* visual = o.transform().GetChild(0);
    EXPECT_EQ(unit.unit_wrapper.get(), visual);
    EXPECT_EQ(unit.stun_particles.get()->transform().parent(), visual);
    EXPECT_EQ(unit.animator.get(), visual->GetComponent<engine::Animator>());
    const auto* swing = visual->GetComponent<WeaponSwing>();
    for (const auto& fx : swing->swing_effect) {
        ASSERT_NE(fx.get(), nullptr);
        EXPECT_EQ(fx->gameObject().transform().parent(), visual);
    }
}

// The class pieces the unit's code reaches for are named by the template, by the rig's part
// names, and every copy's names point at its own parts; kinds without the piece name none.
TEST_F(UnitTemplateCopyTest, ClassPiecesAreNamedInEveryCopy) {
    struct Case {
        const char* kind;
        const char* aura;  // the part's name in the rig, or null for none
        const char* turret;
        const char* shurikens[2];
    };
    const Case cases[] = {
        {"Paladin", "HealAura", nullptr, {nullptr, nullptr}},
        {"Tinker", nullptr, "Turret", {nullptr, nullptr}},
        {"Ninja", nullptr, nullptr, {"Shuriken1", "Shuriken2"}},
        {"Warrior", nullptr, nullptr, {nullptr, nullptr}},
    };
    const auto expectPart = [](const engine::Ref<GameObject>& part, const char* name, const GameObject* visual) {
        if (!name) {
            EXPECT_EQ(part.get(), nullptr);
            return;
        }
        ASSERT_NE(part.get(), nullptr) << name;
        EXPECT_EQ(part->name(), name);
        EXPECT_EQ(part->transform().parent(), visual) << name << " of the copy, not of the template";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject& o = Spawn(c.kind, 0);
        Frames(1);
        const UnitManager& unit = Unit(o);
        const GameObject* visual = unit.unit_wrapper.get();
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->transform().parent(), &o);
        expectPart(unit.heal_aura, c.aura, visual);
        expectPart(unit.turret, c.turret, visual);
        for (size_t i = 0; i < 2; ++i) expectPart(unit.shurikens[i], c.shurikens[i], visual);
        scene().Destroy(o);
        Frames(1);
    }
}

// The registry may be loaded again (menus and tests do): templates and the units made from them
// keep their own definitions, never the registry's replaced records.
TEST_F(UnitTemplateCopyTest, TemplatesOutliveAReloadOfTheRegistry) {
    const GameObject* before = content::FindUnitTemplate("Knight");
    ASSERT_NE(before, nullptr);
    ASSERT_FALSE(UnitDataRegistry::Shipped().LoadShipped().has_value());
    EXPECT_EQ(content::FindUnitTemplate("Knight"), before);
    GameObject& o = Spawn(*before, 0);
    Frames(1);
    EXPECT_EQ(Unit(o).UnitClass, "Knight");
    EXPECT_EQ(Fight(o).PerksNames.size(), UnitDataRegistry::Shipped().FindUnitData("Knight")->Perks.size());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Each dark slime on the field takes its own tint: one channel full, one at the floor, one free.
TEST_F(UnitTemplateCopyTest, DarkSlimesTakeTintsOfTheirOwn) {
    std::set<uint32_t> tints;
    for (int i = 0; i < 12; ++i) {
        GameObject& slime = Spawn("Dark Slime", 1.0f + static_cast<float>(i) * 0.01f);
        Frames(1);
        GameObject* body = slime.transform().GetChild(0)->transform().Find("Torso");
        ASSERT_NE(body, nullptr);
        const engine::Color c = body->GetComponent<engine::SpriteRenderer>()->color;
        std::array<long, 3> rgb = {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
        std::sort(rgb.begin(), rgb.end());
        EXPECT_EQ(rgb[0], 72);
        EXPECT_EQ(rgb[2], 255);
        EXPECT_EQ(std::lround(c.a * 255), 220);
        tints.insert(static_cast<uint32_t>(rgb[1]) | static_cast<uint32_t>(std::lround(c.r * 255)) << 8);
        scene().Destroy(slime);
    }
    EXPECT_GT(tints.size(), 3u);
}

}  // namespace
}  // namespace game
