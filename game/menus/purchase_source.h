#pragma once
// The donation screen's end of a store purchase: the purchase service calls OnPurchaseComplete or
// OnPurchaseFailure. A completed purchase of a known product is thanked with gold and gems at
// once; a failure only writes its reason to the log.
#include <optional>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/purchase/purchase_service.h"
#include "engine/ui/label.h"

namespace game {

struct DonationProduct {
    std::string_view id;
    int gold;
    int gems;
};

class PurchaseSource : public engine::BehaviourOf<PurchaseSource> {
public:
    engine::Ref<engine::Animator> fade_out;  // the thank-you effect
    engine::AnimatorParameterId fade_activate;  // its trigger "activate", set with it
    engine::Ref<engine::ui::Label> girl_text;
    int gold = 0;  // granted by the last completed purchase of this screen
    int gems = 0;

    // The three products of the store and what each grants.
    static const DonationProduct* FindProduct(std::string_view id);

    void Start() override;
    void OnPurchaseComplete(const engine::Product& product);
    void OnPurchaseFailure(const engine::Product& product, engine::PurchaseFailureReason reason);

    // Asks the installed purchase service for `productId`, with this screen as the receiver.
    void Buy(std::string_view productId);
};

}  // namespace game
