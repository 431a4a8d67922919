// The human bot's lane and card choices on small fixtures: it meets the nearest enemy unless that
// lane is held, mixes its cards by role (a front of melee units, ranged ones behind, shooters
// wanted behind a deep front; where the shooters are the stronger role, fronts follow them into
// the fight) with the dearest kind of each role leading, and saves for a better card a few
// seconds away.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "tools/sim/bot_choices.h"

namespace game::sim {
namespace {

// Builds the view of one lane that the choice functions read. A negative melee_allies, the
// default, counts all the allies as melee, so a case that wants ranged allies, or none in front,
// has to pass the number itself, zero included.
LaneSight Lane(int enemies, int allies, std::optional<float> nearest, int melee_allies = -1) {
    LaneSight l;
    l.enemies = enemies;
    l.allies = allies;
    l.melee_allies = melee_allies < 0 ? allies : melee_allies;
    l.nearest_enemy_share = nearest;
    return l;
}

// The index into lanes is the lane number, and expected is such an index, so the order of the
// three entries is part of the case.
struct LaneCase {
    const char* name;
    std::array<LaneSight, 3> lanes;
    int expected;
};

// A smaller share means a nearer enemy. Three allies against one enemy leave two spare and the
// lane still draws the bot; four against one leave three spare and it counts as held. With both
// enemy lanes held at five to one, the choice falls back to the nearest enemy at 0.3, not to the
// lane without enemies.
TEST(BotLaneChoiceTest, MeetsTheNearestEnemyUnlessItsLaneIsHeld) {
    const LaneCase cases[] = {
        {"nearest enemy", {Lane(1, 0, 0.8f), Lane(1, 0, 0.3f), Lane(1, 0, 0.6f)}, 1},
        {"a held lane yields to the next nearest",
         {Lane(1, 0, 0.8f), Lane(1, 4, 0.3f), Lane(1, 0, 0.6f)}, 2},
        {"two spare allies do not hold a lane yet", {Lane(1, 0, 0.8f), Lane(1, 3, 0.3f), Lane(0, 0, {})}, 1},
        {"every lane held: the nearest enemy still", {Lane(1, 5, 0.8f), Lane(1, 5, 0.3f), Lane(0, 2, {})}, 1},
        {"no enemy in sight: the emptiest lane", {Lane(0, 2, {}), Lane(0, 1, {}), Lane(0, 0, {})}, 2},
        {"no enemy, a tie: the middle lane", {Lane(0, 0, {}), Lane(0, 0, {}), Lane(0, 0, {})}, 1},
    };
    for (const LaneCase& c : cases) EXPECT_EQ(ChooseLane(c.lanes), c.expected) << c.name;
}

// Both conditions have to hold: an enemy close enough, which 0.3 is and 0.7 is not, and at least
// as many enemies as allies. Three enemies facing nobody at 0.7 therefore do not press yet, and a
// lane with no nearest enemy never does.
TEST(BotLaneChoiceTest, APressedLaneIsANearEnemyNotOutnumbered) {
    EXPECT_TRUE(LanePressed(Lane(2, 1, 0.3f)));
    EXPECT_TRUE(LanePressed(Lane(2, 2, 0.3f))) << "even numbers do not stop it";
    EXPECT_FALSE(LanePressed(Lane(1, 2, 0.3f))) << "outnumbered by allies";
    EXPECT_FALSE(LanePressed(Lane(3, 0, 0.7f))) << "still far";
    EXPECT_FALSE(LanePressed(Lane(0, 0, {})));
}

// The braces fill CardSight by position, so reordering its first four fields would silently change
// the cases. The affordable flag is set by hand and not worked out from the mana, so each case
// must keep the two in agreement.
CardSight Card(int cost, bool melee, bool affordable, float level_factor = 1) {
    return {cost, melee, affordable, level_factor};
}

// hand, on_lane and expected share one numbering: on_lane[i] counts the allies of the kind in
// hand[i], and expected is an index into hand, or nullopt when the bot should hold its mana.
struct CardCase {
    const char* name;
    std::vector<CardSight> hand;
    std::vector<int> on_lane;  // allies of each card's kind on the lane
    int enemies, melee_allies;
    float mana;
    std::optional<int> expected;
};

// The waiting cases follow from the rate and the saving time: at 11 mana a 15-mana card is (15 -
// 11) / 2 = 2 s away, and at 20 mana a 30-mana card is 5 s away, both within 8 s. At 9 mana the
// same card is 10.5 s away, so the cheap one is played at once.
TEST(BotCardChoiceTest, MixesKindsPutsMeleeInFrontAndSavesForABetterCardNearby) {
    const float rate = 2;  // mana per second
    const float save = 8;  // seconds
    // Levels can outweigh mana cost: the Knight at factor 4.6 weighs 15 x 4.6 = 69 against 25 for
    // the plain Necromancer. In the undead case melee_allies is 4 while only two Necromancers
    // stand there, because the raised units count towards the front without belonging to a card's
    // kind.
    const CardCase cases[] = {
        {"the dearest card on an empty lane", {Card(8, true, true), Card(15, true, true)}, {0, 0}, 1, 0, 30, 1},
        {"three Knights already there: a first Warrior instead",
         {Card(8, true, true), Card(15, true, true)}, {0, 3}, 1, 3, 30, 0},
        {"no melee in front: the swordsman before the archer",
         {Card(8, true, true), Card(12, false, true)}, {0, 0}, 2, 0, 30, 0},
        {"a melee ally in front: the archer", {Card(8, true, true), Card(12, false, true)}, {1, 0}, 2, 1, 30, 1},
        {"a Knight before two Elf Maidens: a second Knight in front, not a first Archer behind",
         {Card(12, false, true), Card(20, false, true), Card(15, true, true)}, {0, 2, 1}, 1, 1, 30, 2},
        {"the back holds one Elf Maiden: another before a first Archer",
         {Card(12, false, true), Card(20, false, true), Card(15, true, true)}, {0, 1, 2}, 1, 2, 30, 1},
        {"a Necromancer's undead stand in front: an Archer behind them before a second Necromancer",
         {Card(25, true, true, 11.2f), Card(12, false, true, 4.6f)}, {2, 0}, 3, 4, 30, 1},
        {"a front no deeper than the back: a Knight before another Archer",
         {Card(15, true, true), Card(12, false, true)}, {2, 2}, 3, 2, 30, 0},
        {"no enemy on the lane: archers need no shield",
         {Card(8, true, true), Card(12, false, true)}, {0, 0}, 0, 0, 30, 1},
        {"a second-level Knight before a first-level Necromancer, dearer as a card",
         {Card(25, true, true), Card(15, true, true, 4.6f)}, {0, 0}, 1, 0, 30, 1},
        {"a weak kind waits until the strong one of its role stands several deep",
         {Card(25, true, true), Card(15, true, true, 4.6f)}, {0, 2}, 1, 2, 30, 1},
        {"the better card 2 s away: wait for it", {Card(8, true, true), Card(15, true, false)}, {0, 0}, 1, 0, 11,
         std::nullopt},
        {"the better card 5 s away: wait for it", {Card(8, true, true), Card(30, true, false)}, {0, 0}, 1, 0, 20,
         std::nullopt},
        {"the better card far away: play now", {Card(8, true, true), Card(30, true, false)}, {0, 0}, 1, 0, 9, 0},
        {"nothing affordable", {Card(8, true, false), Card(15, true, false)}, {0, 0}, 1, 0, 5, std::nullopt},
        {"an empty slot is never played", {Card(0, true, true), Card(8, true, true)}, {0, 0}, 1, 0, 30, 1},
    };
    for (const CardCase& c : cases) {
        // The nearest enemy is present exactly when the lane has enemies, so the two fields never
        // contradict each other. The total of allies stays 0 even where melee_allies is 4; these
        // cases vary only the melee and per-kind counts.
        LaneSight lane = Lane(c.enemies, 0, c.enemies > 0 ? std::optional<float>(0.5f) : std::nullopt, c.melee_allies);
        lane.kind_count = c.on_lane;
        // The comparison is between optionals, so playing card 0 and playing nothing remain
        // different results.
        EXPECT_EQ(ChooseHumanCard(c.hand, lane, c.mana, rate, save), c.expected) << c.name;
    }
}

// Takes the card by value and returns the changed copy, so it can wrap a Card call inside an
// initialiser list.
CardSight Priced(CardSight card, int guild_price) {
    card.guild_price = guild_price;
    return card;
}

// Career 1's hand after 100 battles: the Elf Maiden (20 mana, 8500 gold), the Knight (15, 3500) and
// the Necromancer (25, 7500, raising its own front), all at level 3.
const std::vector<CardSight> kShooterLedHand = {
    Priced(Card(20, false, true, 11.2f), 8500),
    Priced(Card(15, true, true, 11.2f), 3500),
    Priced(Card(25, true, true, 11.2f), 7500),
};

// At equal level factors the guild price decides, not the mana: the Elf Maiden at 8500 leads the
// Necromancer at 7500 although she costs 20 mana to its 25. A level gap can reverse that, as 8500
// x 4.6 = 39100 is below 7500 x 11.2 = 84000. Equal prices of zero are a tie, which goes to the
// front.
TEST(BotCardChoiceTest, TheStrongerRoleLeadsTheLanes) {
    struct Case {
        const char* name;
        std::vector<CardSight> hand;
        bool shooters_lead;
    };
    const Case cases[] = {
        {"an Elf Maiden above a Necromancer and a Knight of its level", kShooterLedHand, true},
        {"a third-level Necromancer above a second-level Elf Maiden",
         {Priced(Card(20, false, true, 4.6f), 8500), Priced(Card(25, true, true, 11.2f), 7500)}, false},
        {"the free Warrior and Archer: a tie, the front leads",
         {Priced(Card(8, true, true), 0), Priced(Card(12, false, true), 0)}, false},
        {"a second-level Knight above a second-level Archer",
         {Priced(Card(12, false, true, 4.6f), 0), Priced(Card(15, true, true, 4.6f), 3500)}, false},
        {"an empty slot is no kind", {Priced(Card(0, false, false), 8500), Priced(Card(8, true, true), 0)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShootersLead(c.hand), c.shooters_lead) << c.name;
}

TEST(BotCardChoiceTest, AShooterIsAtWorkOnlyInAFightThatLasts) {
    // A shooter of 100 health, reach 2.8 from where it stands, a fight lasting at half its health.
    struct Case {
        const char* name;
        std::vector<FoeSight> foes;
        bool at_work;
    };
    // Each foe is its distance ahead of the shooter, negative when behind it, then its health. The
    // bar is 100 x 0.5 = 50, and reaching it exactly is enough: 50 passes and 49 fails. Health
    // beyond the reach of 2.8 does not help, so 10 at 1.0 with 400 at 4.0 is no lasting fight.
    const Case cases[] = {
        {"a strong enemy in reach", {{2.0f, 400}}, true},
        {"just enough health left", {{2.0f, 50}}, true},
        {"a nearly felled enemy: over before a front arrives", {{2.0f, 49}}, false},
        {"a strong enemy beyond reach", {{3.0f, 400}}, false},
        {"an enemy behind the shooter", {{-0.5f, 400}}, false},
        {"a small enemy in reach, a strong one beyond", {{1.0f, 10}, {4.0f, 400}}, false},
        {"a small one and a strong one in reach", {{1.0f, 10}, {2.5f, 400}}, true},
        {"no enemy", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShooterAtWork(100, c.foes, 2.8f, 0.5f), c.at_work) << c.name;
}

TEST(BotCardChoiceTest, WhereShootersLeadAFrontFollowsThemIntoTheFight) {
    // The enemy strikes whichever unit came into its reach last: a front shields the shooters only
    // by arriving after them.
    struct Case {
        const char* name;
        std::vector<int> on_lane;
        int enemies, shooters_at_work;
        int expected;
    };
    // Expected values index kShooterLedHand: 0 the Elf Maiden, 1 the Knight, 2 the Necromancer.
    // The second and third cases have the same units on the lane and differ only in
    // shooters_at_work, which alone turns the choice from another shooter to a front.
    const Case cases[] = {
        {"an enemy and no shooter at work: the Elf Maiden before the dearer Necromancer", {0, 0, 0}, 1, 0, 0},
        {"an Elf Maiden walking up, not yet at work: another one", {1, 0, 0}, 1, 0, 0},
        {"an Elf Maiden at work: the Necromancer follows it in", {1, 0, 0}, 1, 1, 2},
        {"two Necromancers already behind it: the Knight", {1, 0, 2}, 2, 1, 1},
        {"no enemy on the lane: the dearest card", {0, 0, 0}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        LaneSight lane = Lane(c.enemies, 0, c.enemies > 0 ? std::optional<float>(0.5f) : std::nullopt, 0);
        lane.kind_count = c.on_lane;
        // Set directly instead of being derived through ShooterAtWork, so this test covers the
        // card choice alone.
        lane.shooters_at_work = c.shooters_at_work;
        // With 60 mana each card in the hand is affordable, the dearest costing 25, so saving up
        // plays no part in these results.
        EXPECT_EQ(ChooseHumanCard(kShooterLedHand, lane, 60, 2, 8), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace game::sim
