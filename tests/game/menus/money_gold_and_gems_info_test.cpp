// The gold and gems display: what the store holds when the screen starts, and again after each
// purchase the guild makes.
#include "game/menus/menu_gold_and_gems_info.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "tests/game/menus/guild_menu_fixture.h"

namespace game {
namespace {

class MoneyDisplayTest : public testing::MenuSceneTest {
protected:
    std::string Gold() { return Get<engine::ui::Label>("LblGold").text; }
    std::string Gems() { return Get<engine::ui::Label>("LblGems").text; }
};

TEST_F(MoneyDisplayTest, ShowsTheStoredBalancesWhenTheGuildStarts) {
    GlobalData::SetInt("Gold", 5000);
    GlobalData::SetInt("Gems", 7);
    Load(kGuildScene);
    EXPECT_EQ(Gold(), "5000");
    EXPECT_EQ(Gems(), "7");
}

TEST_F(MoneyDisplayTest, FollowsAGuildPurchaseAndAnUpgrade) {
    GlobalData::SetInt("Gold", 5000);
    GlobalData::SetInt("Gems", 3);
    Load(kGuildScene);
    Tap("BtnKnight");
    Tap("BtnPurchase");
    EXPECT_EQ(Gold(), "1500");
    Tap("BtnPurchase");  // level 1 to 2 for one gem
    EXPECT_EQ(Gems(), "2");
    EXPECT_EQ(Gold(), "1500");
}

TEST_F(MoneyDisplayTest, ReadsTheStoreAgainOnEveryUpdate) {
    Load(kGuildScene);
    EXPECT_EQ(Gold(), "0");
    // A store purchase on another screen pays in while this one lives.
    GlobalData::SetInt("Gold", 250);
    GlobalData::SetInt("Gems", 12);
    Get<MenuGoldAndGemsInfo>("GuildManager").UpdateInfo();
    EXPECT_EQ(Gold(), "250");
    EXPECT_EQ(Gems(), "12");
}

}  // namespace
}  // namespace game
