// The donation screen: completed, unknown and failed purchases through a scripted store, the
// greeting, the tap sound and the hidden debug grant.
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/purchase/purchase_service.h"
#include "game/data/global_data.h"
#include "game/menus/cheat.h"
#include "game/menus/purchase_source.h"
#include "game/menus/scenes_manager.h"
#include "tests/content/scenes/scenes_fixture.h"

namespace content::testing {
namespace {

using game::GlobalData;

// A store that completes every purchase, or fails it with a given reason. It may report another
// identifier than the one asked for, as a store that mixes up its catalogue would.
class ScriptedPurchases : public engine::PurchaseService {
public:
    // Exactly one handler runs, and it runs before this returns, so a test can check balances and
    // log lines right after the click without advancing a frame.
    void Purchase(std::string_view productId, CompleteHandler onComplete, FailureHandler onFailure) override {
        const engine::Product product{reportedId.value_or(std::string(productId))};
        if (failure)
            onFailure(product, *failure);
        else
            onComplete(product);
    }
    // While set, every purchase fails with this reason until the test clears it.
    std::optional<engine::PurchaseFailureReason> failure;
    // Replaces the requested identifier for both handlers; when empty, the store reports the
    // product it was asked for.
    std::optional<std::string> reportedId;
};

class DonationSceneTest : public ScenesTest {
protected:
    // The order matters: the menu comes first so the first launch has happened before the donation
    // screen is built, and the log is cleared last so the tests can count lines from zero.
    DonationSceneTest() {
        Load(game::kMenuScene);  // first launch
        engine::SetPurchaseService(&store_);
        Load(game::kDonationScene);
        engine::Log::Clear();
    }
    // Balances and lifetime statistics are separate arguments because a purchase raises both by
    // the same amount.
    void ExpectBalances(int gold, int gems, int goldEarned, int gemsCollected) {
        EXPECT_EQ(GlobalData::GetInt("Gold"), gold);
        EXPECT_EQ(GlobalData::GetInt("Gems"), gems);
        EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), goldEarned);
        EXPECT_EQ(GlobalData::GetInt("StatsGemsCollected"), gemsCollected);
    }
    // The name of the animation state the FadeOut object is in now; it tells a thanked purchase
    // from one that granted nothing.
    std::string ThanksState() { return Get<engine::Animator>("FadeOut").currentStateName(); }

    ScriptedPurchases store_;
};

TEST_F(DonationSceneTest, CompletedPurchaseGrantsItsAmountsAndShowsThem) {
    ASSERT_TRUE(Click("BtnProduct2"));
    ExpectBalances(40000, 20, 40000, 20);
    EXPECT_EQ(Text("TxtGold"), "40000");
    EXPECT_EQ(Text("TxtGems"), "20");
    EXPECT_EQ(ThanksState(), "Thanks");
    // The stored StatsGoldEarned rose to 40000, but the counter in GlobalStats is a separate one
    // that a purchase must leave at 0.
    EXPECT_EQ(game::GlobalStats::GoldEarned(), 0);

    // Grants add up: the third product brings 60000 gold and 30 gems on top of 40000 and 20, then
    // the first brings 20000 and 10, ending at 120000 and 60.
    ASSERT_TRUE(Click("BtnProduct3"));
    ExpectBalances(100000, 50, 100000, 50);
    ASSERT_TRUE(Click("BtnProduct1"));
    ExpectBalances(120000, 60, 120000, 60);
}

TEST_F(DonationSceneTest, UnknownProductGrantsNothingEvenAfterAKnownOne) {
    // The button asks for a known product but the store reports another, so this holds only if the
    // grant goes by the reported identifier.
    store_.reportedId = "fourth_product";
    ASSERT_TRUE(Click("BtnProduct1"));
    ExpectBalances(0, 0, 0, 0);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("fourth_product"), std::string::npos);
    EXPECT_NE(ThanksState(), "Thanks");

    // A known purchase goes first so that amounts left over from it would show up if the unknown
    // one after it paid them again. The second unknown name differs only in its capital letter, so
    // matching is case-sensitive.
    store_.reportedId.reset();
    ASSERT_TRUE(Click("BtnProduct1"));
    ExpectBalances(20000, 10, 20000, 10);
    store_.reportedId = "First_product";
    ASSERT_TRUE(Click("BtnProduct1"));
    ExpectBalances(20000, 10, 20000, 10);
    // One line for each of the two unknown products; the completed purchase between them writes
    // none.
    EXPECT_EQ(engine::Log::lines().size(), 2u);
}

TEST_F(DonationSceneTest, FailedPurchaseOnlyWritesItsReason) {
    store_.failure = engine::PurchaseFailureReason::UserCancelled;
    ASSERT_TRUE(Click("BtnProduct3"));
    ExpectBalances(0, 0, 0, 0);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0], "Purchase of product third_product failed because UserCancelled");
    EXPECT_FALSE(NoticeShown()) << "the player cancelled: nothing to explain";
}

TEST_F(DonationSceneTest, TheDesktopStoreFailsEveryPurchaseAsUnavailable) {
    // The service is removed after the screen was built, so the change has to reach buttons that
    // already exist.
    engine::SetPurchaseService(nullptr);
    ASSERT_TRUE(Click("BtnProduct1"));
    ExpectBalances(0, 0, 0, 0);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0], "Purchase of product first_product failed because PurchasingUnavailable");
    EXPECT_TRUE(NoticeShown()) << "the button is not dead, the store is missing";
    EXPECT_EQ(NoticeText(), "Purchases are not available in this version of the game.");
}

TEST_F(DonationSceneTest, PurchaseButtonsClickOnlyWithSoundOn) {
    // The count is compared with its value before the tap, since loading the earlier scenes is not
    // required to be silent.
    const int before = platform.nullMixer().PlayCount("click");
    ASSERT_TRUE(Click("BtnProduct1"));
    EXPECT_EQ(platform.nullMixer().PlayCount("click"), before + 1);
    // The setting changes without a reload, so it has to be read at each tap; the second tap
    // leaves the count at before + 1.
    GlobalData::SetInt("Sound", 0);
    ASSERT_TRUE(Click("BtnProduct1"));
    EXPECT_EQ(platform.nullMixer().PlayCount("click"), before + 1);
}

TEST_F(DonationSceneTest, GreetingIsInThePlayersLanguage) {
    EXPECT_EQ(Text("GirlText"),
              "Hello!\n\nIf you enjoy the game and want to support the developers, please select the appropriate "
              "amount on the left :)");
    EXPECT_EQ(Text("TxtDonation"), "Donation");
    GlobalData::SetString("Language", "ru");
    // The labels are checked after a reload, which builds the scene again with the new language
    // stored.
    Load(game::kDonationScene);
    EXPECT_EQ(Text("GirlText"),
              "Привет!\n\nЕсли Вам понравилась игра и Вы хотите поддержать разработчиков, пожалуйста выберите "
              "нужную сумму левее :)");
    EXPECT_EQ(Text("TxtDonation"), "Пожертвования");
    EXPECT_EQ(Text("TxtDonate"), "Пожертвовать");
}

TEST_F(DonationSceneTest, DebugGrantPaysAfterTheThresholdWithoutCountingAndReloadsTheMenu) {
    // In a build without the grant the button must not exist in the scene, and there is nothing
    // further to test.
    if constexpr (!game::CHEAT::kEnabled) {
        EXPECT_EQ(FindAny("BtnCheat"), nullptr);
        return;
    }
    GlobalData::SetInt("Gold", 100);
    // Exactly kThreshold clicks pay nothing; the next one does. The 60 frames after them show that
    // no delayed grant or scene change was started.
    for (int i = 0; i < game::CHEAT::kThreshold; ++i) ASSERT_TRUE(ButtonOf("BtnCheat").Click());
    eng.Advance(60);
    EXPECT_EQ(sceneIndex(), game::kDonationScene);
    EXPECT_EQ(GlobalData::GetInt("Gold"), 100);

    ASSERT_TRUE(ButtonOf("BtnCheat").Click());
    // The grant adds 5000 gold to the 100 already there and 2 gems to none. Unlike a purchase it
    // leaves both statistics at 0.
    EXPECT_EQ(GlobalData::GetInt("Gold"), 5100);
    EXPECT_EQ(GlobalData::GetInt("Gems"), 2);
    EXPECT_EQ(GlobalData::GetInt("StatsGoldEarned"), 0);
    EXPECT_EQ(GlobalData::GetInt("StatsGemsCollected"), 0);
    // The counter starts over after paying, so one more click does not pay again.
    EXPECT_EQ(Get<game::CHEAT>("BtnCheat").clicks, 0);
    // The menu arrives some frames after the paying click, so the test runs until the scene
    // changes and then reads the new balance from the menu's own label.
    EXPECT_EQ(RunUntilSceneChanges(), game::kMenuScene);
    EXPECT_EQ(Text("TxtGold"), "5100");
}

}  // namespace
}  // namespace content::testing
