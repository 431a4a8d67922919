#include "tools/sim/bot_choices.h"

#include <algorithm>
#include <limits>

namespace game::sim {
namespace {

// A lane wants a front and a back: each ally of the same role (melee or ranged) already on it
// takes this share off the next card's worth, so a Knight in front calls for an archer behind.
// Within a role the dearest kind leads, and each unit of the same kind takes a further share off:
// a second Elf Maiden behind an Elf Maiden is worth less than a first Necromancer, but a cheap
// kind waits until the strong ones of its role stand there several deep, instead of every kind
// taking its turn and the army playing at the average of its cards.
constexpr float kSameRoleDiscount = 0.35f;
constexpr float kSameKindDiscount = 0.35f;
// Where a front kind leads the army (see ShootersLead): a ranged card on a lane with enemies and no
// melee ally in front is worth this share.
constexpr float kUnshieldedRangedShare = 0.5f;
// There too, a ranged card behind a front that outnumbers the back (the player's melee units, or the undead a
// Necromancer raises) is worth this many times its price: a shooter behind a standing wall adds
// damage the enemy cannot reach, where one more body in the wall adds little. Career 1's armies
// win more this way, in 1000 battles on its profile after 50 and 100 battles: 967 and 990 against
// 954 and 981 (the army of a level-3 Necromancer among second-level kinds, which had played the
// Necromancer alone, battle for battle as it plays alone).
constexpr float kCoveredRangedFactor = 2.0f;
// An enemy strikes whichever of our units came into its reach last. A front that walks out before
// the shooters fights alone, and once a shooter comes up behind it the enemy turns on the shooter:
// the front shields nobody. Where the shooters are the army's strength, a front card is worth this
// share on a lane with enemies and no shooter at work, and this many times its price where one is:
// there it walks up, touches the enemy after the shooters and draws the blows off them (the
// Necromancer's undead rise at the enemy and do the same). Career 1 after 100 battles (Elf Maiden
// 3 beside Knight 3, Ninja 3 and Necromancer 3), at Classic 888, 1000 battles: the army wins 911
// this way, 747 with the fronts leading, the Elf Maiden alone 883.
constexpr float kFrontBeforeShootersShare = 0.25f;
constexpr float kFrontOnShootersFactor = 2.0f;

// A lane is held once its allies outnumber its enemies by more than this: the next unit goes to
// the nearest enemy elsewhere. Fewer than three spare units do not hold a lane against the next
// enemy walking in.
constexpr int kHeldMargin = 2;

}  // namespace

bool LanePressed(const LaneSight& lane) {
    return lane.nearest_enemy_share && *lane.nearest_enemy_share < kPressedShare && lane.allies <= lane.enemies;
}

int ChooseLane(const std::array<LaneSight, 3>& lanes) {
    // The nearest enemy first; a lane whose allies outnumber its enemies is held and yields to
    // the next nearest one that is not.
    int nearest = -1, nearest_unheld = -1;
    for (int i = 0; i < 3; ++i) {
        const LaneSight& lane = lanes[static_cast<size_t>(i)];
        if (!lane.nearest_enemy_share) continue;
        const auto nearer = [&](int other) {
            return other < 0 || *lane.nearest_enemy_share < *lanes[static_cast<size_t>(other)].nearest_enemy_share;
        };
        if (nearer(nearest)) nearest = i;
        if (lane.allies <= lane.enemies + kHeldMargin && nearer(nearest_unheld)) nearest_unheld = i;
    }
    if (nearest_unheld >= 0) return nearest_unheld;
    if (nearest >= 0) return nearest;
    int best = 1;
    for (const int i : {0, 2})
        if (lanes[static_cast<size_t>(i)].allies < lanes[static_cast<size_t>(best)].allies) best = i;
    return best;
}

bool ShooterAtWork(float shooter_full_health, const std::vector<FoeSight>& foes, float sight, float lasting_share) {
    return std::ranges::any_of(foes, [&](const FoeSight& foe) {
        return foe.ahead > 0 && foe.ahead < sight && foe.health >= lasting_share * shooter_full_health;
    });
}

bool ShootersLead(const std::vector<CardSight>& hand) {
    float shooter = 0, front = 0;
    for (const CardSight& card : hand) {
        if (card.cost <= 0) continue;
        float& best = card.melee ? front : shooter;
        best = std::max(best, static_cast<float>(card.guild_price) * card.level_factor);
    }
    return shooter > front;
}

float CardWorth(const CardSight& card, int card_index, const LaneSight& lane, const std::vector<CardSight>& hand) {
    float worth = static_cast<float>(card.cost) * card.level_factor;
    const size_t index = static_cast<size_t>(card_index);
    const int same = index < lane.kind_count.size() ? lane.kind_count[index] : 0;
    // Only the units the player's own cards placed count: a Necromancer's undead or a turret fill
    // no place in the line.
    int same_role = 0;
    for (size_t i = 0; i < hand.size() && i < lane.kind_count.size(); ++i)
        if (hand[i].cost > 0 && hand[i].melee == card.melee) same_role += lane.kind_count[i];
    worth /= 1.0f + kSameRoleDiscount * static_cast<float>(same_role);
    worth /= 1.0f + kSameKindDiscount * static_cast<float>(same);
    if (ShootersLead(hand)) {
        if (card.melee && lane.enemies > 0)
            worth *= lane.shooters_at_work > 0 ? kFrontOnShootersFactor : kFrontBeforeShootersShare;
    } else if (!card.melee) {
        // The back: the ranged units the hand's cards placed on this lane.
        int back = 0;
        for (size_t i = 0; i < hand.size() && i < lane.kind_count.size(); ++i)
            if (hand[i].cost > 0 && !hand[i].melee) back += lane.kind_count[i];
        if (lane.enemies > 0 && lane.melee_allies == 0) worth *= kUnshieldedRangedShare;
        else if (lane.melee_allies > back) worth *= kCoveredRangedFactor;
    }
    return worth;
}

std::optional<int> ChooseHumanCard(const std::vector<CardSight>& cards, const LaneSight& lane, float mana,
                                   float mana_rate, float save_seconds) {
    std::optional<int> best_affordable, best;
    float best_affordable_worth = -1, best_worth = -1;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const CardSight& card = cards[static_cast<size_t>(i)];
        if (card.cost <= 0) continue;
        const float worth = CardWorth(card, i, lane, cards);
        if (worth > best_worth) {
            best_worth = worth;
            best = i;
        }
        if (card.affordable && worth > best_affordable_worth) {
            best_affordable_worth = worth;
            best_affordable = i;
        }
    }
    if (!best_affordable) return std::nullopt;
    if (best != best_affordable) {
        const float missing = static_cast<float>(cards[static_cast<size_t>(*best)].cost) - mana;
        const float wait = mana_rate > 0 ? missing / mana_rate : std::numeric_limits<float>::infinity();
        if (wait <= save_seconds) return std::nullopt;
    }
    return best_affordable;
}

}  // namespace game::sim
