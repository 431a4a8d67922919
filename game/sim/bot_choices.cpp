#include "game/sim/bot_choices.h"

#include <limits>

namespace game::sim {
namespace {

// Each unit of the same kind already on the lane takes this share off the next one's worth:
// a second Knight behind a Knight is worth less than a first Archer behind it.
constexpr float kSameKindDiscount = 0.35f;
// A ranged card on a lane with enemies and no melee ally in front is worth this share.
constexpr float kUnshieldedRangedShare = 0.5f;

}  // namespace

bool LanePressed(const LaneSight& lane) {
    return lane.nearest_enemy_share && *lane.nearest_enemy_share < kPressedShare && lane.allies <= lane.enemies;
}

int ChooseLane(const std::array<LaneSight, 3>& lanes) {
    int best = -1;
    for (int i = 0; i < 3; ++i) {
        const LaneSight& lane = lanes[static_cast<size_t>(i)];
        if (!lane.nearest_enemy_share) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const LaneSight& held = lanes[static_cast<size_t>(best)];
        const int need = lane.enemies - lane.allies, held_need = held.enemies - held.allies;
        // A lane whose allies already match its enemies needs nothing more than a lane short of
        // units; among lanes alike in that, the nearer enemy decides.
        const bool short_of = need > 0, held_short_of = held_need > 0;
        if (short_of != held_short_of) {
            if (short_of) best = i;
            continue;
        }
        if (short_of && need != held_need) {
            if (need > held_need) best = i;
            continue;
        }
        if (*lane.nearest_enemy_share < *held.nearest_enemy_share) best = i;
    }
    if (best >= 0) return best;
    best = 1;
    for (const int i : {0, 2})
        if (lanes[static_cast<size_t>(i)].allies < lanes[static_cast<size_t>(best)].allies) best = i;
    return best;
}

float CardWorth(const CardSight& card, int card_index, const LaneSight& lane) {
    float worth = static_cast<float>(card.cost);
    const size_t index = static_cast<size_t>(card_index);
    const int same = index < lane.kind_count.size() ? lane.kind_count[index] : 0;
    worth /= 1.0f + kSameKindDiscount * static_cast<float>(same);
    if (!card.melee && lane.enemies > 0 && lane.melee_allies == 0) worth *= kUnshieldedRangedShare;
    return worth;
}

std::optional<int> ChooseHumanCard(const std::vector<CardSight>& cards, const LaneSight& lane, float mana,
                                   float mana_rate, bool pressed, float save_seconds) {
    std::optional<int> best_affordable, best;
    float best_affordable_worth = -1, best_worth = -1;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const CardSight& card = cards[static_cast<size_t>(i)];
        if (card.cost <= 0) continue;
        const float worth = CardWorth(card, i, lane);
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
    if (!pressed && best != best_affordable) {
        const float missing = static_cast<float>(cards[static_cast<size_t>(*best)].cost) - mana;
        const float wait = mana_rate > 0 ? missing / mana_rate : std::numeric_limits<float>::infinity();
        if (wait <= save_seconds) return std::nullopt;
    }
    return best_affordable;
}

}  // namespace game::sim
