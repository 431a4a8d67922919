// The guild screen, driven by taps: unlocking for gold, upgrading for gems, the Archer that is
// won rather than bought, the four scroll pages and the sheet that closes 0.2 s after its tap.
#include "content/scenes/guild_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/battle/units/classic_difficult_system.h"
#include "game/menus/guild_exit_button.h"
#include "game/menus/guild_manager.h"
#include "game/menus/guild_scroll_button.h"
#include "game/menus/guild_scroll_menu.h"
#include "game/menus/guild_unit_button.h"
#include "game/presentation/button_click_animation.h"
#include "engine/ui/ui_system.h"
#include "tests/content/scenes/scenes_fixture.h"
#include "tests/game/menus/guild_menu_fixture.h"

namespace game {
namespace {

using engine::Color;

class GuildSceneTest : public testing::MenuSceneTest {
protected:
    // Loads the scene before the tap, so whatever a test wants the guild to start with must be
    // stored before this call. A kind whose list button is disabled gets no sheet.
    void Open(const std::string& unit_class) {
        Load(kGuildScene);
        Tap("Btn" + unit_class);
    }
    // Reaches the manager through its static pointer, so the guild scene must be loaded first.
    GuildManager& Guild() { return *GuildManager::guild_manager; }
    std::string Text(const std::string& label) { return Get<engine::ui::Label>(label).text; }
    // A hidden object counts as absent here: the closed sheet and its avatar are expected not to
    // be found.
    bool Shown(const std::string& name) { return scene().Find(name) != nullptr; }
    // The guild's preview of a stored stat, as the sheet must show it.
    static int Preview(std::string_view unit_class, bool hp, int lvl) {
        // Uses the shipped definition and the game's own formula instead of fixed numbers, so
        // rebalancing a unit does not break the tests. An unknown kind falls back to a base of 0,
        // and the cast drops the fraction, as the label shows whole numbers.
        const UnitData* data = UnitDataRegistry::Shipped().FindUnitData(unit_class);
        const float base = data ? (hp ? data->health : data->damage) : 0.0f;
        return static_cast<int>(ClassicDifficultSystem::CalculateAllyStatsGuild(base, lvl));
    }
};

// The sheet's texts in one language; the line breaks are part of the expected labels.
struct PurchaseCase {
    const char* language;
    const char* purchase_title;
    const char* locked_name;
    const char* upgrade_title;
};

// The menu fixture is already a gtest Test, so only the parameter interface is added; inheriting
// TestWithParam as well would bring in a second Test base.
class GuildPurchaseTest : public GuildSceneTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(GuildPurchaseTest, AKnightForExactlyItsPriceIsBoughtAndTheSheetTurnsToTheUpgrade) {
    const PurchaseCase& k = GetParam();
    GlobalData::SetString("Language", k.language);
    // Exactly the price, the smallest balance that must enable the button; the purchase then
    // leaves 3500 - 3500 = 0.
    GlobalData::SetInt("Gold", 3500);
    // Read before the purchase so the check is on the change, whatever the first launch had
    // already counted.
    const int unlocked = GlobalData::GetInt("StatsUnitsUnlocked");
    Open("Knight");

    ASSERT_TRUE(Shown("Menu")) << "the sheet opens";
    EXPECT_TRUE(Shown("BigAvatarKnight"));
    EXPECT_EQ(Text("LblTitle"), k.purchase_title);
    EXPECT_EQ(Text("LblUnitName"), k.locked_name);
    EXPECT_EQ(Text("LblGoldCost"), "3500");
    EXPECT_EQ(Guild().menu_gold_obj->activeSelf(), true);
    EXPECT_EQ(Guild().menu_gems_obj->activeSelf(), false);
    EXPECT_TRUE(Interactable("BtnPurchase"));

    Tap("BtnPurchase");
    EXPECT_EQ(GlobalData::GetInt("Gold"), 0);
    EXPECT_EQ(GlobalData::GetInt("Knight"), 1);
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), unlocked + 1);
    EXPECT_EQ(Text("LblTitle"), k.upgrade_title);
    EXPECT_EQ(Text("LblUnitName"), "Knight\nLvl 1");
    // An upgrade costs as many gems as the current level, so level 1 asks for 1. The balance has
    // its own label that ends in the minus sign, here "0 -".
    EXPECT_EQ(Text("LblGemsCost"), "1");
    EXPECT_EQ(Text("LblCurrentGems"), "0 -");
    EXPECT_EQ(Guild().menu_gold_obj->activeSelf(), false);
    EXPECT_EQ(Guild().menu_gems_obj->activeSelf(), true);
    EXPECT_FALSE(Interactable("BtnPurchase")) << "no gem for the next level";
    // The list button that opened the sheet follows; the balance display too.
    EXPECT_EQ(Get<GuildUnitButton>("BtnKnight").txt_unit_info->text, "Knight,  Lvl 1");
    EXPECT_EQ(Text("LblGold"), "0");
}

INSTANTIATE_TEST_SUITE_P(Languages, GuildPurchaseTest,
                         ::testing::Values(PurchaseCase{"en", "Purchase:", "Knight\nLocked.", "Upgrade:"},
                                           PurchaseCase{"ru", "Приобрести:", "Knight\nЗаблокирован.", "Улучшить:"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(GuildSceneTest, OneGoldShortOfAKnightTheButtonStaysDisabledAndATapBuysNothing) {
    // One below the price of 3500, the largest balance that must still be refused.
    GlobalData::SetInt("Gold", 3499);
    Open("Knight");
    EXPECT_FALSE(Interactable("BtnPurchase"));
    // The disabled button still has to notice the tap, because the notice below comes from it.
    Tap("BtnPurchase");
    EXPECT_EQ(GlobalData::GetInt("Gold"), 3499);
    EXPECT_EQ(GlobalData::GetInt("Knight"), 0);
    EXPECT_TRUE(content::testing::NoticeShown()) << "the tap says why instead of doing nothing";
    EXPECT_EQ(content::testing::NoticeText(), "Not enough gold");
}

TEST_F(GuildSceneTest, UpgradingALevelFourKnightSpendsFourGemsAndWaitsForTheNextGem) {
    // Level 4 with 4 gems is again the exact price: the upgrade leaves 4 - 4 = 0 gems and level 5,
    // whose next step costs 5, so the button turns off.
    GlobalData::SetInt("Knight", 4);
    GlobalData::SetInt("Gems", 4);
    GlobalData::SetInt("Gold", 777);
    const int unlocked = GlobalData::GetInt("StatsUnitsUnlocked");
    Open("Knight");
    EXPECT_EQ(Text("LblUnitName"), "Knight\nLvl 4");
    EXPECT_EQ(Text("LblCurrentGems"), "4 -");
    EXPECT_EQ(Text("LblGemsCost"), "4");
    // The expected text shows the current level before each arrow and the next level after it,
    // here 4 and 5.
    const std::string stats_at_4 = "HP  " + std::to_string(Preview("Knight", true, 4)) + "  ->  " +
                                   std::to_string(Preview("Knight", true, 5)) + "\nDMG  " +
                                   std::to_string(Preview("Knight", false, 4)) + "  ->  " +
                                   std::to_string(Preview("Knight", false, 5));
    EXPECT_EQ(Text("LblUnitStats"), stats_at_4);
    ASSERT_TRUE(Interactable("BtnPurchase"));

    Tap("BtnPurchase");
    EXPECT_EQ(GlobalData::GetInt("Gems"), 0);
    EXPECT_EQ(GlobalData::GetInt("Knight"), 5);
    EXPECT_EQ(GlobalData::GetInt("Gold"), 777) << "an upgrade costs no gold";
    EXPECT_EQ(GlobalData::GetInt("StatsUnitsUnlocked"), unlocked) << "an upgrade unlocks nothing";
    EXPECT_EQ(Text("LblUnitName"), "Knight\nLvl 5");
    EXPECT_EQ(Text("LblGemsCost"), "5");
    EXPECT_FALSE(Interactable("BtnPurchase"));
    EXPECT_FALSE(content::testing::NoticeShown());
    // With no gems left, this second tap must change nothing but bring up the notice that the paid
    // upgrade did not.
    Tap("BtnPurchase");
    EXPECT_EQ(GlobalData::GetInt("Knight"), 5);
    EXPECT_TRUE(content::testing::NoticeShown());
    EXPECT_EQ(content::testing::NoticeText(), "Not enough gems");
    // 180 frames, about three seconds at 60 frames a second.
    eng.Advance(60 * 3);
    EXPECT_FALSE(content::testing::NoticeShown()) << "the notice goes by itself";
}

TEST_F(GuildSceneTest, ALockedKindPreviewsZeroBeforeTheArrowAndItsFirstLevelAfter) {
    Open("Thief");
    // Level 0 must show a plain 0 rather than the formula's result for level 0.
    EXPECT_EQ(Text("LblUnitStats"), "HP  0  ->  " + std::to_string(Preview("Thief", true, 1)) + "\nDMG  0  ->  " +
                                        std::to_string(Preview("Thief", false, 1)));
    // Preview gives the same figure for the test and the label, so if the definition were not
    // found both could agree on 0; this rules that out.
    EXPECT_GT(Preview("Thief", true, 1), 0) << "the preview reads the shipped definition";
}

TEST_F(GuildSceneTest, TheLockedArcherCannotBeOpenedAndShowsAPriceOfZero) {
    // Far more gold than any listed price, so a lack of money cannot be why the Archer stays
    // closed.
    GlobalData::SetInt("Gold", 100000);
    Load(kGuildScene);
    EXPECT_FALSE(Interactable("BtnArcher"));
    const GuildUnitButton& archer = Get<GuildUnitButton>("BtnArcher");
    EXPECT_EQ(archer.txt_unit_info->text, "Archer,  Locked.");
    // The Archer is outside the price table and so costs 0. An open sheet would offer it for
    // nothing, which is why its list button must stay disabled.
    EXPECT_EQ(archer.txt_gold_cost->text, "0");
    EXPECT_TRUE(archer.gold_obj->activeSelf());
    EXPECT_FALSE(archer.gems_obj->activeSelf());
    Tap("BtnArcher");
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_EQ(GlobalData::GetInt("Archer"), 0);
}

TEST_F(GuildSceneTest, AnArcherWonInBattleIsUpgradedLikeAnyOwnedKind) {
    // Owning level 1 before the scene loads is what makes the list button usable; the single gem
    // then pays for level 2.
    GlobalData::SetInt("Archer", 1);
    GlobalData::SetInt("Gems", 1);
    Open("Archer");
    ASSERT_TRUE(Shown("Menu"));
    EXPECT_EQ(Text("LblUnitName"), "Archer\nLvl 1");
    Tap("BtnPurchase");
    EXPECT_EQ(GlobalData::GetInt("Archer"), 2);
}

TEST_F(GuildSceneTest, TheSheetClosesTwoTenthsOfASecondAfterTheCloseTap) {
    Open("Thief");
    Tap("BtnClose");
    // The tap takes a frame too, so this is 11 frames, or 11 / 60 = 0.183 s. Three more make 14 /
    // 60 = 0.233 s, just past the limit.
    Frames(10);  // 0.18 s after the tap
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_TRUE(Shown("BigAvatarThief"));
    Frames(3);  // past 0.2 s
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_FALSE(Shown("BigAvatarThief"));
    EXPECT_TRUE(Shown("BtnThief")) << "the list is usable again";
}

TEST_F(GuildSceneTest, AReopenedSheetRereadsTheBalanceForItsNewKind) {
    GlobalData::SetInt("Gold", 3500);
    Open("Knight");
    Tap("BtnPurchase");
    Tap("BtnClose");
    // 15 frames are 0.25 s, enough for the delayed close to finish before the next kind is tapped;
    // until then the sheet covers the list.
    Frames(15);
    // 0 gold left: the Thief's 2000 are out of reach although the Knight was affordable.
    Tap("BtnThief");
    ASSERT_TRUE(Shown("Menu"));
    EXPECT_EQ(Text("LblTitle"), "Purchase:");
    EXPECT_FALSE(Interactable("BtnPurchase"));
    // The close button shows at rest, not where its last pulse left it.
    const auto& pulse = Get<ButtonClickAnimation>("BtnClose");
    EXPECT_FALSE(pulse.isAnimated);
    EXPECT_FLOAT_EQ(pulse.currentX, pulse.startX_size);
}

TEST_F(GuildSceneTest, TheSheetBlocksTheListBehindIt) {
    Open("Knight");
    // The click sound stands in for the back button's handler: an unchanged count means the tap
    // never reached it.
    const int clicks = platform.nullMixer().PlayCount("ui_click");
    Tap("BtnMenu");  // under the sheet's shade
    EXPECT_EQ(platform.nullMixer().PlayCount("ui_click"), clicks) << "the back button heard the tap";
    EXPECT_TRUE(Shown("Menu"));
}

// A finger drawn over the list, from `from` by `by` screen pixels over a few frames.
struct SwipeCase {
    const char* name;
    // Positive y is up the screen, so a stroke of +200 moves the list to a later page.
    engine::Vec2 by;
    float page;  // where the list is afterwards, from page 1
};

TEST_F(GuildSceneTest, TheListFollowsASwipeAPageAtATimeAndASwipeOpensNoSheet) {
    Load(kGuildScene);
    auto& menu = Get<GuildScrollMenu>("ScrollContent");
    // Measured once, on the first page. Every stroke starts at this same screen point, whatever
    // button the list has since moved under it.
    const engine::Vec2 from = eng.ui().ScreenCentre(Object("BtnKnight"));
    // One whole stroke: down, four moves and up, with a frame after each so the interface sees
    // them one by one. The finger number stays 3 so the events belong together.
    const auto swipe = [&](engine::Vec2 by) {
        eng.InjectFinger({engine::FingerEvent::Kind::Down, 3, from});
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            // Each move covers another quarter: a stroke of 200 passes 50, 100, 150 and 200.
            eng.InjectFinger({engine::FingerEvent::Kind::Move, 3, from + by * (static_cast<float>(step) / 4)});
            Frames(1);
        }
        eng.InjectFinger({engine::FingerEvent::Kind::Up, 3, from + by});
        Frames(1);
    };
    // Starts from page 1 so there is room to scroll both ways.
    menu.Move(1);
    // The cases depend on their order, since each starts on the page the last one left: 1, then 2,
    // 1, 1, 1, 0 and 0. The sideways one also rises by 90, but its 220 across must keep it from
    // turning a page.
    const SwipeCase cases[] = {
        {"up shows the next page", {0, 200}, 2},   {"down the previous one", {0, -200}, 1},
        {"a short stroke is a tap", {0, 30}, 1},  {"sideways is no swipe", {220, 90}, 1},
        {"down to the first page", {0, -200}, 0}, {"and no further", {0, -200}, 0},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the 30 pixel stroke counts as a tap and may open the sheet of whatever lies under
        // the finger.
        const bool tap = c.by.x == 0 && c.by.y == 30;
        swipe(c.by);
        EXPECT_EQ(menu.state, c.page);
        EXPECT_EQ(Get<GuildScrollButton>("BtnUp").isActive, c.page > 0) << "the arrows follow";
        if (!tap) {
            EXPECT_FALSE(Shown("Menu")) << "a swipe opens no sheet";
        }
        // An open sheet holds the list still, so it has to be closed, with its delay waited out,
        // before the next stroke.
        if (Shown("Menu")) {
            Tap("BtnClose");
            Frames(30);
        }
    }
    // Under the open sheet the list stays where it is.
    Get<GuildUnitButton>("BtnKnight").TaskOnClick();
    Frames(1);
    ASSERT_TRUE(Shown("Menu"));
    // The same stroke turned a page in the first case, so from page 0 it would reach page 1 if the
    // sheet did not stop it.
    swipe({0, 200});
    EXPECT_EQ(menu.state, 0.0f);
}

TEST_F(GuildSceneTest, ScrollingStopsAtTheFirstAndLastPagesAndMultipliesTheStartingHeight) {
    Load(kGuildScene);
    auto& menu = Get<GuildScrollMenu>("ScrollContent");
    // Each page's height is this value times a factor, so a start of 0 would put all pages in one
    // place and the checks below would prove nothing.
    const float start = menu.startY;
    ASSERT_NE(start, 0.0f) << "the page factors need a list that starts away from height 0";
    EXPECT_FALSE(Get<GuildScrollButton>("BtnUp").isActive);
    EXPECT_TRUE(Get<GuildScrollButton>("BtnDown").isActive);

    Tap("BtnUp");
    Frames(30);
    EXPECT_EQ(menu.state, 0.0f);
    EXPECT_FLOAT_EQ(menu.transform().position().y, start) << "Up on the first page moves nothing";

    // Pages 1, 2 and 3, then a fourth tap on the last page that must stay at 4.95.
    const float factors[] = {2.3f, 3.65f, 4.95f, 4.95f};
    for (float factor : factors) {
        Tap("BtnDown");
        // currentY is the target and changes with the tap itself, while the content's position
        // only follows over later frames.
        EXPECT_FLOAT_EQ(menu.currentY, start * factor);
    }
    EXPECT_EQ(menu.state, 3.0f);
    EXPECT_FALSE(Get<GuildScrollButton>("BtnDown").isActive);
    // The arrow that cannot be used is dimmed to grey; the other is at full white.
    EXPECT_EQ(Get<engine::ui::Image>("BtnDown").color, Color::FromBytes(100, 100, 100, 255));
    EXPECT_TRUE(Get<GuildScrollButton>("BtnUp").isActive);
    EXPECT_EQ(Get<engine::ui::Image>("BtnUp").color, Color::FromBytes(255, 255, 255, 255));

    // The content glides: part of the way after a frame, there after a few seconds.
    Frames(1);
    const float y = menu.transform().position().y;
    EXPECT_LT(y, start * 4.95f);
    // 300 frames are five seconds. The half-unit tolerance allows for a glide that has not landed
    // exactly on its target.
    Frames(300);
    EXPECT_NEAR(menu.transform().position().y, start * 4.95f, 0.5f);
    EXPECT_GT(menu.transform().position().y, y);

    // One page back from the last is page 2, with factor 3.65, and the Down arrow has to wake up
    // with the same tap.
    Tap("BtnUp");
    EXPECT_FLOAT_EQ(menu.currentY, start * 3.65f);
    EXPECT_TRUE(Get<GuildScrollButton>("BtnDown").isActive);
}

TEST_F(GuildSceneTest, EveryListedKindOpensItsSheetWithItsOwnPriceAndPicture) {
    // A locked Archer has no usable button, so it is owned here to let the loop treat it like the
    // others.
    GlobalData::SetInt("Archer", 1);
    Load(kGuildScene);
    for (std::string_view unit_class : content::GuildUnitClasses()) {
        const std::string name(unit_class);
        // Calling the handler spares scrolling to each button. No frame runs inside the loop, so
        // the sheet's texts and picture must be filled in by this call itself.
        Get<GuildUnitButton>("Btn" + name).TaskOnClick();
        EXPECT_EQ(Guild().ChoosedUnit, name);
        EXPECT_TRUE(Shown("BigAvatar" + name)) << name;
        const int lvl = GlobalData::GetInt(name);
        EXPECT_EQ(Text("LblUnitName"), lvl > 0 ? name + "\nLvl " + std::to_string(lvl) : name + "\nLocked.");
        // Only a locked kind is offered for gold; an owned one shows its gem price instead.
        if (lvl <= 0) {
            EXPECT_EQ(Text("LblGoldCost"), std::to_string(GuildManager::GetUnitGoldCost(name)));
        }
        Guild().CloseMenu();
    }
}

// Needs no scene, because the price lookup is static. Names must match exactly: "Knight" costs
// 3500 while "knight" falls outside the table and gives 0. A price of 0 therefore does not mean
// that a kind is for sale.
TEST(GuildPrices, FollowTheTableAndCostNothingOutsideIt) {
    const std::pair<const char*, int> prices[] = {
        {"Thief", 2000},      {"Knight", 3500},   {"Ninja", 5500},      {"Necromancer", 7500},
        {"Elf Maiden", 8500}, {"Steel Bat", 9000}, {"Tinker", 9500},     {"Paladin", 9500},
        {"Gunslinger", 9500}, {"Shieldman", 10000}, {"Megumi", 11000},  {"Dark Knight", 11500},
        {"Warrior", 0},       {"Archer", 0},      {"Undead", 0},        {"knight", 0},
    };
    for (const auto& [unit_class, gold] : prices) EXPECT_EQ(GuildManager::GetUnitGoldCost(unit_class), gold) << unit_class;
}

}  // namespace
}  // namespace game
