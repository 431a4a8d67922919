/*
 * Starts store purchases and turns their results into gold and gems. Buy passes two handlers to
 * the purchase service. A completion goes to OnPurchaseComplete, which looks the product up in
 * kProducts, credits the amounts, refreshes the balance labels and fires the effect. A failure is
 * logged and, when purchasing is unavailable, also shown as a notice.
 */
#include "game/menus/purchase_source.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/global_data.h"
#include "game/data/global_stats.h"
#include "game/menus/menu_gold_and_gems_info.h"
#include "game/menus/menu_notice.h"
#include "game/texts/guide_texts.h"

namespace game {

namespace {

// The ids must match those the service reports back exactly; a product without a row here is
// granted nothing.
constexpr std::array<DonationProduct, 3> kProducts{{
    {"first_product", 20000, 10},
    {"second_product", 40000, 20},
    {"third_product", 60000, 30},
}};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run; null means an
// unknown id.
const DonationProduct* PurchaseSource::FindProduct(std::string_view id) {
    for (const DonationProduct& product : kProducts)
        if (product.id == id) return &product;
    return nullptr;
}

void PurchaseSource::Start() {
    if (auto* label = girl_text.get()) {
        label->text = GlobalData::GetString("Language") == "ru"
                          ? "Привет!\n\nЕсли Вам понравилась игра и Вы хотите поддержать разработчиков, "
                            "пожалуйста выберите нужную сумму левее :)"
                          : "Hello!\n\nIf you enjoy the game and want to support the developers, please "
                            "select the appropriate amount on the left :)";
    }
}

void PurchaseSource::OnPurchaseComplete(const engine::Product& product) {
    const DonationProduct* known = FindProduct(product.id);
    if (!known) {
        // Granting the previous purchase's amounts again would pay for something never sold.
        engine::Log::Write("Purchase of unknown product " + product.id + " completed; nothing granted");
        return;
    }
    // These fields are overwritten, not summed: after first_product and then second_product they
    // hold 40000 and 20, although 60000 gold and 30 gems were passed on in total.
    gold = known->gold;
    gems = known->gems;
    GlobalStats::AddInstantGold(gold);
    GlobalStats::AddInstantGems(gems);
    // UpdateInfo reads the stored balances, so it has to follow both Add calls. It is looked up on
    // this same object.
    if (auto* info = gameObject().GetComponent<MenuGoldAndGemsInfo>()) info->UpdateInfo();
    if (auto* effect = fade_out.get()) effect->SetTrigger(fade_activate);
}

void PurchaseSource::OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason reason) {
    engine::Log::Write("Purchase of product " + product.id + " failed because " +
                       std::string(engine::PurchaseFailureReasonName(reason)));
    // A build without a store (the desktop, a browser) must not look as if the button were dead.
    if (reason == engine::PurchaseFailureReason::PurchasingUnavailable)
        MenuNotice::Say(GuideTexts::Get("PurchasesUnavailable"));
}

void PurchaseSource::Buy(std::string_view productId) {
    const engine::Ref<PurchaseSource> self(this);
    // The service may answer later, after the screen has gone: the handlers check first.
    engine::Purchases().Purchase(
        productId,
        [self](const engine::Product& product) {
            if (auto* source = self.get()) source->OnPurchaseComplete(product);
        },
        [self](const engine::Product& product, engine::PurchaseFailureReason reason) {
            if (auto* source = self.get()) source->OnPurchaseFailure(product, reason);
        });
}

}  // namespace game
