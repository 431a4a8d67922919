/*
 * Settles each purchase with a draw from one seeded stream: some are answered inside the call, the
 * rest wait in a list whose countdowns run down once per frame. Both ways end in the same
 * answering step, which counts the result and calls the matching handler. The same seed and the
 * same order of calls give the same answers.
 */
#include "tools/sim/input_chaos_purchases.h"

#include <array>
#include <utility>

#include "engine/core/random_draws.h"

namespace game::sim {
namespace {

constexpr std::array kReasons{
    engine::PurchaseFailureReason::PurchasingUnavailable, engine::PurchaseFailureReason::ExistingPurchasePending,
    engine::PurchaseFailureReason::ProductUnavailable,    engine::PurchaseFailureReason::SignatureInvalid,
    engine::PurchaseFailureReason::UserCancelled,         engine::PurchaseFailureReason::PaymentDeclined,
    engine::PurchaseFailureReason::DuplicateTransaction,  engine::PurchaseFailureReason::Unknown,
};
// Up to three seconds at 60 frames per second: long enough to leave the screen meanwhile.
constexpr int kLongestAnswerFrames = 180;

}  // namespace

void ChaosPurchaseService::Purchase(std::string_view productId, CompleteHandler onComplete,
                                    FailureHandler onFailure) {
    engine::Product product{std::string(productId)};
    // Kinds 0 and 1 succeed at once, 2 and 3 fail at once, 4 to 6 succeed late and the others fail
    // late.
    const int kind = engine::DrawInt(stream_, 0, 10);
    if (kind < 4) {
        Answer(product, onComplete, onFailure, kind < 2);
        return;
    }
    const int frames = engine::DrawInt(stream_, 1, kLongestAnswerFrames + 1);
    late_.push_back({std::move(product), std::move(onComplete), std::move(onFailure), frames, kind < 7});
}

void ChaosPurchaseService::Pump() {
    // Answers run after the list is settled: a handler may ask for another purchase.
    std::vector<Late> due;
    for (auto it = late_.begin(); it != late_.end();) {
        // A wait of 1 drawn during one frame is over at the next Pump.
        if (--it->frames_left <= 0) {
            due.push_back(std::move(*it));
            it = late_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Late& l : due) Answer(l.product, l.onComplete, l.onFailure, l.succeeds);
}

void ChaosPurchaseService::Answer(const engine::Product& product, const CompleteHandler& onComplete,
                                  const FailureHandler& onFailure, bool succeeds) {
    if (succeeds) {
        ++completed_;
        if (onComplete) onComplete(product);
        return;
    }
    ++failed_;
    // Drawn even when there is no failure handler, so the stream moves on the same either way.
    const auto reason = kReasons[engine::DrawBelow(stream_, kReasons.size())];
    if (onFailure) onFailure(product, reason);
}

}  // namespace game::sim
