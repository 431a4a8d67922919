#pragma once
// The simulator's player. Between two frames it looks at the battle the way a person looks at
// the screen (where the units stand, the mana, the prices on the cards and on the boost button)
// and acts only the way a person can: clicking a unit card, a lane button or the mana button, and
// tapping a unit with a tap ability ("Tinker", "Shieldman") at its point on the screen. It never
// sets a battle value itself, so every rule it meets is the game's own.
//
// The human bot (the default) plays as a person does: it sends units to the lane whose enemies
// most outnumber its allies, mixes its cards there (a kind already on the lane counts against
// its card; the stronger role goes first: an archer wants a melee unit in front of it, or a front
// waits for its shooters to be at work; see bot_choices.h), taps its tinkers and
// shieldmen, and boosts the mana while the boost earns its price back in time. The greedy bot
// summons on the lane whose nearest enemy is closest to the player's base and always picks the
// costliest card it can pay for (saving a few seconds for a better one while nothing presses);
// it taps and boosts alike. The idle bot never touches anything: the enemy side on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "tools/sim/bot_choices.h"
#include "tools/sim/sim_options.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {
class DefaultGameController;
class DefaultManaButton;
class DefaultUnitButton;
class UnitManager;
}  // namespace game

namespace game::sim {

class BattleBot {
public:
    // A person does not react within one frame: the bot looks and acts every this many frames.
    static constexpr int kThinkFrames = 6;

    explicit BattleBot(BotKind kind) : kind_(kind) {}

    // Called between two frames of the running battle scene.
    void Act(engine::Engine& eng);

    // What the bot has done so far (for tests and reports).
    int summons() const { return summons_; }
    int boosts() const { return boosts_; }
    int taps() const { return taps_; }

private:
    struct Card {
        engine::Ref<DefaultUnitButton> card;
        engine::Ref<engine::ui::Button> button;
        std::string kind;   // the card's unit class, read when the controls are found
        bool melee = true;  // holds the front: melee as the guild's sheet tells, or raises its own
        float level_factor = 1;  // the player's unit level, as strength (see CardSight)
        int guild_price = 0;     // the kind's gold price in the guild
    };
    // One side's units on one lane, as seen on the screen.
    struct LaneView {
        std::optional<float> nearest_enemy_x;  // the enemy closest to the player's base
        int enemies = 0;
        int allies = 0;
        int melee_allies = 0;
        std::vector<int> kind_count;  // living allies of each card's kind
        int shooters_at_work = 0;     // ranged allies with an enemy within their reach
    };
    struct Field {
        float ally_start_x = 0;   // where allies appear (the player's base side)
        float width = 1;          // to the enemies' start
        float lane_y[3] = {0, 0, 0};
    };

    bool FindControls(engine::Scene& scene);
    void ReadField(const DefaultGameController& controller);
    int LaneOfY(float y) const;
    void Look(engine::Scene& scene);
    void Think(engine::Engine& eng, DefaultGameController& controller);
    bool Summon(const Card& card, int lane);
    // Whether the next boost earns its price back soon enough to be worth saving for.
    bool BoostPaysOff(const DefaultGameController& controller) const;
    void TapAbilities(engine::Engine& eng);
    bool Tap(engine::Engine& eng, const engine::GameObject& unit);
    // Hides the lane buttons (by clicking the chosen card again) so a tap reaches the field.
    void HideLaneButtons();
    const Card* ChooseCard(const DefaultGameController& controller, bool pressed) const;
    int ThreatLane() const;
    void ThinkHuman(DefaultGameController& controller);
    LaneSight SightOf(int lane) const;
    float ManaRate(const DefaultGameController& controller) const;

    BotKind kind_;
    int frame_ = 0;
    bool found_ = false;
    std::vector<Card> cards_;
    engine::Ref<engine::GameObject> lane_buttons_[3];
    engine::Ref<engine::ui::Button> lane_clicks_[3];
    engine::Ref<DefaultManaButton> mana_button_;
    engine::Ref<engine::ui::Button> mana_click_;
    Field field_;
    LaneView lanes_[3];
    struct Seen {
        engine::Ref<UnitManager> unit;
        engine::Vec2 position;
        int lane;
    };
    std::vector<Seen> allies_;
    std::vector<Seen> enemies_;
    std::unordered_set<uint64_t> tinkers_tapped_;
    std::unordered_map<uint64_t, int> last_shield_tap_;  // unit object -> frame of the last tap
    int64_t next_finger_ = 1;
    int summons_ = 0;
    int boosts_ = 0;
    int taps_ = 0;
};

}  // namespace game::sim
