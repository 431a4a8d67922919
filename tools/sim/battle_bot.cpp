#include "tools/sim/battle_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "content/units/unit_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/battle/control/default_game_controller.h"
#include "game/battle/control/default_mana_button.h"
#include "game/battle/control/default_spawn_buttons.h"
#include "game/battle/control/default_unit_button.h"
#include "game/battle/lane_heights.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/battle/units/unit_manager.h"
#include "game/data/global_data.h"
#include "game/menus/guild_manager.h"

namespace game::sim {
namespace {

// Every boost raises the mana rate by this share of the base rate (the boost button's rule).
constexpr float kBoostShare = 0.27f;
// A boost is worth its price when it earns it back within this many seconds, or within the
// time the battle has lasted so far, whichever is longer: long battles tend to go on.
constexpr float kBoostHorizon = 45;
// While nothing presses, the greedy bot waits up to this long for a card better than those it can
// pay.
constexpr float kSaveSeconds = 5;
// The human bot waits this long for a better card even under pressure: a few seconds' mana spent
// on a weak card now is a strong card missing for the rest of the fight (a six-kind army at
// Classic level 15 wins 78 % of its battles this way, 57 % when it plays whatever it can pay).
constexpr float kHumanSaveSeconds = 8;
// A tinker places its turret when an enemy on its lane comes this close ahead.
constexpr float kTurretReach = 5;
// A shieldman raises the shield while the nearest enemy ahead shoots from a distance, and
// lowers it to fight once in touch, or when nothing is near.
constexpr float kShieldRaiseFrom = 1.2f, kShieldRaiseTo = 6, kShieldLowerWithin = 1.0f, kShieldIdleBeyond = 8;
constexpr int kShieldTapGapFrames = 30;
// A shooter is at work while an enemy stands within its reach ahead; the enemy's body reaches about
// half a unit toward it from the point the bot reads. Only a fight that lasts until a front has
// walked up counts: an enemy whose health bar still holds at least this share of the shooter's
// full health (the strong kinds, not the small ones the shooter fells in a few shots). Elf Maiden 3
// and Necromancer 3 beside a second-level Knight and Ninja, Classic 888, 1000 battles: the army
// wins 889 counting only these fights, 866 counting every enemy in reach; the Elf Maiden alone 883.
constexpr float kShooterSight = content::kRangedReach + 0.5f;
constexpr float kLastingFoeShare = 0.5f;

// Kinds that stand behind a front they raise themselves: the Necromancer's undead rise between
// it and the enemy, so its card takes a place in the front, not behind a Knight (behind one it
// hardly meets an enemy to raise undead from: Knight with Necromancer wins 77 % at Classic 69,
// each alone 87 %).
constexpr std::string_view kRaisesItsFront[] = {"Necromancer"};

bool HoldsTheFront(const UnitData* data, std::string_view kind) {
    return !data || data->isMelee || std::ranges::find(kRaisesItsFront, kind) != std::end(kRaisesItsFront);
}

// A unit's health and damage both grow about as its level to the power 1.1, so what it does in a
// fight grows about as the level to the power 2.2: a second-level Knight is worth four or five
// first-level ones. The player knows the levels from the guild; a card of a weak kind is left in
// the hand (career 1 after 50 battles, a first-level Necromancer among second-level kinds: the
// six win 40 % at Classic 39 when the bot goes by the cards' prices, 99 % with the levels, the
// Ninja alone 98 %).
constexpr float kLevelStrengthPower = 2.2f;

float LevelFactor(const std::string& kind) {
    return std::pow(static_cast<float>(std::max(1, GlobalData::GetInt(kind))), kLevelStrengthPower);
}

uint64_t Key(const engine::GameObject& o) {
    const engine::ObjectId id = o.id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void CollectAll(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (engine::GameObject* child : o.transform().children()) CollectAll(*child, out);
}

}  // namespace

void BattleBot::Act(engine::Engine& eng) {
    if (kind_ == BotKind::Idle) return;
    const int frame = frame_++;
    if (frame % kThinkFrames != 0) return;
    engine::Scene* scene = eng.scenes().activeScene();
    DefaultGameController* controller = DefaultGameController::default_controller.get();
    if (!scene || !controller || controller->isGameFinished) return;
    // The controls are found once, after the first frame has given every behaviour its first
    // tick (the cards learn their slots there).
    if (!found_ && !FindControls(*scene)) return;
    ReadField(*controller);
    Look(*scene);
    Think(eng, *controller);
}

bool BattleBot::FindControls(engine::Scene& scene) {
    std::vector<engine::GameObject*> all;
    for (engine::GameObject* root : scene.roots()) CollectAll(*root, all);
    for (engine::GameObject* o : all) {
        if (auto* card = o->GetComponent<DefaultUnitButton>()) {
            const std::string& name = o->name();
            if (name.size() == 5 && name.starts_with("Slot") && name[4] >= '1' && name[4] <= '6') {
                const UnitData* data = UnitDataRegistry::Shipped().FindUnitData(card->unit_name);
                cards_.push_back({card, o->GetComponent<engine::ui::Button>(), card->unit_name,
                                  HoldsTheFront(data, card->unit_name), LevelFactor(card->unit_name),
                                  GuildManager::GetUnitGoldCost(card->unit_name)});
            }
        }
        if (o->GetComponent<DefaultSpawnButtons>()) {
            const uint8_t lane = DefaultSpawnButtons::LaneOf(o->name());
            if (lane < 3) {
                lane_buttons_[lane] = o;
                lane_clicks_[lane] = o->GetComponent<engine::ui::Button>();
            }
        }
        if (auto* mana = o->GetComponent<DefaultManaButton>()) {
            mana_button_ = mana;
            mana_click_ = o->GetComponent<engine::ui::Button>();
        }
    }
    found_ = true;
    return true;
}

void BattleBot::ReadField(const DefaultGameController& controller) {
    for (size_t i = 0; i < 3; ++i) {
        const engine::GameObject* start = i < controller.lane.size() ? controller.lane[i].get() : nullptr;
        field_.lane_y[i] = start ? start->transform().position().y : kLaneHeights[i];
    }
    const engine::GameObject* ally = controller.lane.empty() ? nullptr : controller.lane[0].get();
    const engine::GameObject* enemy = controller.enemies_lane.empty() ? nullptr : controller.enemies_lane[0].get();
    field_.ally_start_x = ally ? ally->transform().position().x : -9.6f;
    const float enemy_x = enemy ? enemy->transform().position().x : 9.6f;
    field_.width = std::max(1.0f, enemy_x - field_.ally_start_x);
}

int BattleBot::LaneOfY(float y) const {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(y - field_.lane_y[i]) < std::abs(y - field_.lane_y[best])) best = i;
    return best;
}

void BattleBot::Look(engine::Scene& scene) {
    for (LaneView& lane : lanes_) {
        lane = {};
        lane.kind_count.assign(cards_.size(), 0);
    }
    allies_.clear();
    enemies_.clear();
    for (const bool ally : {true, false}) {
        for (engine::GameObject* o : scene.FindGameObjectsWithTag(ally ? "Ally" : "Enemy")) {
            UnitManager* unit = o->GetComponent<UnitManager>();
            if (!unit || unit->IsDead) continue;
            const engine::Vec2 p = o->transform().position().xy();
            const int lane = LaneOfY(p.y);
            if (ally) {
                LaneView& view = lanes_[lane];
                ++view.allies;
                if (unit->isMelee) ++view.melee_allies;
                for (size_t c = 0; c < cards_.size(); ++c)
                    if (cards_[c].kind == unit->UnitClass) ++view.kind_count[c];
                allies_.push_back({unit, p, lane});
            } else {
                LaneView& view = lanes_[lane];
                ++view.enemies;
                if (!view.nearest_enemy_x || p.x < *view.nearest_enemy_x) view.nearest_enemy_x = p.x;
                enemies_.push_back({unit, p, lane});
            }
        }
    }
    std::vector<FoeSight> foes;
    for (const Seen& ally : allies_) {
        const UnitManager* unit = ally.unit.get();
        if (!unit || unit->isMelee) continue;
        foes.clear();
        for (const Seen& enemy : enemies_)
            if (const UnitManager* foe = enemy.unit.get(); foe && enemy.lane == ally.lane)
                foes.push_back({enemy.position.x - ally.position.x, foe->Health});
        if (ShooterAtWork(unit->MaxHealth, foes, kShooterSight, kLastingFoeShare)) ++lanes_[ally.lane].shooters_at_work;
    }
}

int BattleBot::ThreatLane() const {
    int best = -1;
    for (int i = 0; i < 3; ++i)
        if (lanes_[i].nearest_enemy_x && (best < 0 || *lanes_[i].nearest_enemy_x < *lanes_[best].nearest_enemy_x)) best = i;
    if (best >= 0) return best;
    // Nothing to meet yet: strengthen the emptiest lane, the middle one first on a tie.
    best = 1;
    for (const int i : {0, 2})
        if (lanes_[i].allies < lanes_[best].allies) best = i;
    return best;
}

void BattleBot::Think(engine::Engine& eng, DefaultGameController& controller) {
    if (kind_ == BotKind::Human) {
        TapAbilities(eng);
        ThinkHuman(controller);
        return;
    }
    bool pressed = false;
    for (const LaneView& lane : lanes_)
        if (lane.nearest_enemy_x && *lane.nearest_enemy_x - field_.ally_start_x < kPressedShare * field_.width &&
            lane.allies <= lane.enemies)
            pressed = true;

    TapAbilities(eng);
    // A boost that pays off is saved for while nothing presses; summons wait for it.
    if (!pressed && BoostPaysOff(controller)) {
        if (controller.CurrentMana >= controller.UpgradeCost)
            if (engine::ui::Button* click = mana_click_.get(); click && click->Click()) ++boosts_;
        return;
    }
    if (const Card* card = ChooseCard(controller, pressed))
        if (Summon(*card, ThreatLane())) ++summons_;
}

LaneSight BattleBot::SightOf(int lane) const {
    const LaneView& view = lanes_[lane];
    LaneSight sight;
    sight.enemies = view.enemies;
    sight.allies = view.allies;
    sight.melee_allies = view.melee_allies;
    if (view.nearest_enemy_x) sight.nearest_enemy_share = (*view.nearest_enemy_x - field_.ally_start_x) / field_.width;
    sight.kind_count = view.kind_count;
    sight.shooters_at_work = view.shooters_at_work;
    return sight;
}

float BattleBot::ManaRate(const DefaultGameController& controller) const {
    return controller.mana_regen_speed * (1 + controller.mana_regen_bonus);
}

void BattleBot::ThinkHuman(DefaultGameController& controller) {
    std::array<LaneSight, 3> sights;
    bool pressed = false;
    for (int i = 0; i < 3; ++i) {
        sights[static_cast<size_t>(i)] = SightOf(i);
        pressed = pressed || LanePressed(sights[static_cast<size_t>(i)]);
    }
    if (!pressed && BoostPaysOff(controller)) {
        if (controller.CurrentMana >= controller.UpgradeCost)
            if (engine::ui::Button* click = mana_click_.get(); click && click->Click()) ++boosts_;
        return;
    }
    const int lane = ChooseLane(sights);
    std::vector<CardSight> hand;
    hand.reserve(cards_.size());
    for (const Card& c : cards_) {
        const DefaultUnitButton* card = c.card.get();
        const engine::ui::Button* button = c.button.get();
        CardSight sight;
        if (card && button && !card->unit_name.empty()) {
            sight.cost = card->unit_cost;
            sight.melee = c.melee;
            sight.level_factor = c.level_factor;
            sight.guild_price = c.guild_price;
            sight.affordable = button->interactable && static_cast<float>(card->unit_cost) <= controller.CurrentMana;
        }
        hand.push_back(sight);
    }
    const std::optional<int> choice = ChooseHumanCard(hand, sights[static_cast<size_t>(lane)], controller.CurrentMana,
                                                      ManaRate(controller), kHumanSaveSeconds);
    if (choice && Summon(cards_[static_cast<size_t>(*choice)], lane)) ++summons_;
}

const BattleBot::Card* BattleBot::ChooseCard(const DefaultGameController& controller, bool pressed) const {
    const float mana = controller.CurrentMana;
    const Card* best_affordable = nullptr;
    const Card* best = nullptr;
    for (const Card& c : cards_) {
        const DefaultUnitButton* card = c.card.get();
        const engine::ui::Button* button = c.button.get();
        if (!card || !button || card->unit_name.empty() || card->unit_cost <= 0) continue;
        // A card's price is its value: the game prices kinds by strength.
        if (!best || card->unit_cost > best->card->unit_cost) best = &c;
        if (button->interactable && static_cast<float>(card->unit_cost) <= mana &&
            (!best_affordable || card->unit_cost > best_affordable->card->unit_cost))
            best_affordable = &c;
    }
    if (!best_affordable) return nullptr;
    if (!pressed && best != best_affordable) {
        const float rate = ManaRate(controller);
        const float wait = rate > 0 ? (static_cast<float>(best->card->unit_cost) - mana) / rate
                                    : std::numeric_limits<float>::infinity();
        if (wait <= kSaveSeconds) return nullptr;
    }
    return best_affordable;
}

bool BattleBot::Summon(const Card& c, int lane) {
    DefaultUnitButton* card = c.card.get();
    engine::ui::Button* card_click = c.button.get();
    engine::GameObject* lane_object = lane_buttons_[lane].get();
    engine::ui::Button* lane_click = lane_clicks_[lane].get();
    if (!card || !card_click || !lane_object || !lane_click) return false;
    // The lane buttons show for the card whose outline is lit; a click on a lit card hides them,
    // so at most two clicks bring them up for this card.
    for (int clicks = 0; clicks < 2; ++clicks) {
        const engine::GameObject* outline = card->outline.get();
        const bool lit = outline && outline->activeSelf();
        if (lit && lane_object->activeInHierarchy()) break;
        if (!card_click->Click()) return false;
    }
    if (!lane_object->activeInHierarchy()) return false;
    return lane_click->Click();
}

bool BattleBot::BoostPaysOff(const DefaultGameController& controller) const {
    if (!mana_click_.get()) return false;
    const float gain = controller.mana_regen_speed * kBoostShare;
    if (gain <= 0) return false;
    const float payback = controller.UpgradeCost / gain;
    return payback <= std::max(kBoostHorizon, controller.CurrentRoundTime);
}

void BattleBot::TapAbilities(engine::Engine& eng) {
    for (const Seen& ally : allies_) {
        UnitManager* unit = ally.unit.get();
        if (!unit) continue;
        static const UnitKind kTinker = UnitKind::Of("Tinker"), kShieldman = UnitKind::Of("Shieldman");
        const bool tinker = unit->kind == kTinker;
        const bool shieldman = unit->kind == kShieldman;
        if (!tinker && !shieldman) continue;

        float gap = std::numeric_limits<float>::infinity();
        for (const Seen& enemy : enemies_)
            if (enemy.lane == ally.lane && enemy.position.x > ally.position.x - 0.5f)
                gap = std::min(gap, enemy.position.x - ally.position.x);

        const uint64_t key = Key(unit->gameObject());
        if (tinker) {
            if (tinkers_tapped_.contains(key) || gap > kTurretReach) continue;
            if (Tap(eng, unit->gameObject())) tinkers_tapped_.insert(key);
            continue;
        }
        const auto last = last_shield_tap_.find(key);
        if (last != last_shield_tap_.end() && frame_ - last->second < kShieldTapGapFrames) continue;
        // The shield is down while the unit can attack.
        const bool shield_down = unit->canAttack;
        const bool raise = shield_down && gap > kShieldRaiseFrom && gap <= kShieldRaiseTo;
        const bool lower = !shield_down && (gap <= kShieldLowerWithin || gap > kShieldIdleBeyond);
        if ((raise || lower) && Tap(eng, unit->gameObject())) last_shield_tap_[key] = frame_;
    }
}

bool BattleBot::Tap(engine::Engine& eng, const engine::GameObject& unit) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec2 point = unit.transform().position().xy();
    if (const auto* shape = unit.GetComponent<engine::BoxCollider>())
        point = unit.transform().TransformPoint(shape->offset);
    const engine::Vec3 screen = camera->WorldToScreenPoint({point.x, point.y, 0});
    const engine::Vec2 size = camera->screenSize();
    if (screen.x < 0 || screen.y < 0 || screen.x >= size.x || screen.y >= size.y) return false;
    if (eng.ui().IsPointerOverUi({screen.x, screen.y})) {
        HideLaneButtons();
        return false;
    }
    const int64_t finger = next_finger_++;
    eng.InjectFinger({engine::FingerEvent::Kind::Down, finger, {screen.x, screen.y}});
    eng.InjectFinger({engine::FingerEvent::Kind::Up, finger, {screen.x, screen.y}});
    ++taps_;
    return true;
}

void BattleBot::HideLaneButtons() {
    bool shown = false;
    for (const auto& lane : lane_buttons_)
        if (const engine::GameObject* o = lane.get(); o && o->activeInHierarchy()) shown = true;
    if (!shown) return;
    for (const Card& c : cards_) {
        const DefaultUnitButton* card = c.card.get();
        const engine::GameObject* outline = card ? card->outline.get() : nullptr;
        if (outline && outline->activeSelf())
            if (engine::ui::Button* click = c.button.get()) click->Click();
    }
}

}  // namespace game::sim
