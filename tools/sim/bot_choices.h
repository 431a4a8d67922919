#pragma once
// The human bot's two decisions, apart from the screen it reads them off: which lane needs a
// unit, and which card to play there. Both are plain functions of what a player sees (how many
// units of each side stand on a lane and how far the enemies have come, the cards' prices and
// whether the player can pay them), so small fixtures can show every rule.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game::sim {

// One lane as the player sees it.
struct LaneSight {
    int enemies = 0;
    int allies = 0;
    int melee_allies = 0;  // allies that hold the line in front of the archers
    // How far the nearest enemy has come, as a share of the field from the player's base (0 at
    // the base, 1 at the enemies' start); nothing while the lane holds no enemy.
    std::optional<float> nearest_enemy_share;
    // Living allies of each card's kind on this lane, by card index.
    std::vector<int> kind_count;
    // Our shooters on this lane at work in a fight that lasts: an enemy with plenty of health left
    // stands within their reach, so they have stopped to shoot.
    int shooters_at_work = 0;
};

// One card of the hand.
struct CardSight {
    int cost = 0;
    bool melee = true;
    bool affordable = false;  // the card is lit and the mana covers its price
    // How much stronger the player's unit of this kind is than a first-level one (its health and
    // damage both grow with its level, as the unit sheet shows); 1 at level 1.
    float level_factor = 1;
    // The kind's gold price in the guild (0 for the kinds never bought): with the level factor, how
    // the guild ranks its strength.
    int guild_price = 0;
};

// An enemy that has come this close (share of the field) presses, unless its lane's allies
// outnumber its enemies; a pressed player does not buy a mana boost.
inline constexpr float kPressedShare = 0.5f;

bool LanePressed(const LaneSight& lane);

// The lane whose enemy has come nearest, unless its allies already outnumber its enemies by a
// few (it is held): then the nearest enemy of a lane that is not; when every lane is held, the
// nearest enemy's; with no enemy in sight, the lane with the fewest allies (the middle first).
int ChooseLane(const std::array<LaneSight, 3>& lanes);

// The card to play on `lane`: the one whose price (the game prices kinds by strength) is worth
// most once the units the hand's cards placed there are counted against it, by role (a front of
// melee units, ranged ones behind) and by kind, so a lane gets a front and a back led by the
// dearest kind of each. Which role goes first follows the stronger one: where a front kind leads
// the army, a lane with enemies and no melee ally wants a melee kind in front before another
// archer, and a front deeper than the back (the undead a Necromancer raises count) wants a shooter
// behind it; where the shooters lead, a front card waits for a lane whose shooters are at work.
// Nothing when
// no card can be paid, or when a better card is at most `save_seconds` of mana away (`mana_rate`
// per second), pressed or not.
std::optional<int> ChooseHumanCard(const std::vector<CardSight>& cards, const LaneSight& lane, float mana,
                                   float mana_rate, float save_seconds);

// What the player sees of an enemy beside one of its shooters on a lane.
struct FoeSight {
    float ahead = 0;   // how far in front of the shooter it stands (world units; negative behind)
    float health = 0;  // the health its bar still shows
};

// Whether a shooter is at work in a fight that lasts: an enemy stands within its reach ahead
// (`sight`, to the point where the enemy's position is read) with at least `lasting_share` of the
// shooter's own full health still on its bar, so a front sent now finds the fight still going.
bool ShooterAtWork(float shooter_full_health, const std::vector<FoeSight>& foes, float sight, float lasting_share);

// Whether the hand's strongest kind (guild price times level factor) is a shooter, stronger than
// every front kind: then the shooters lead the lanes and the fronts follow them (see CardWorth).
bool ShootersLead(const std::vector<CardSight>& hand);

// How much a card is worth on a lane, given the whole hand (for the choice above).
float CardWorth(const CardSight& card, int card_index, const LaneSight& lane, const std::vector<CardSight>& hand);

}  // namespace game::sim
