/*
 * Routes purchases through one process-wide pointer, falling back to a built-in service that
 * refuses at once, and turns failure reasons into fixed text.
 */
#include "engine/purchase/purchase_service.h"

namespace engine {

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

void UnavailablePurchaseService::Purchase(std::string_view productId, CompleteHandler,
                                          FailureHandler onFailure) {
    // The handler runs before Purchase returns, so callers must be ready for it by then; calling
    // an empty one would throw std::bad_function_call.
    if (onFailure) onFailure(Product{std::string(productId)}, PurchaseFailureReason::PurchasingUnavailable);
}

namespace {
UnavailablePurchaseService g_unavailable;
PurchaseService* g_service = nullptr;
}  // namespace

// Chosen anew on each call, so a reference kept across SetPurchaseService still names the earlier
// service.
PurchaseService& Purchases() { return g_service ? *g_service : g_unavailable; }
void SetPurchaseService(PurchaseService* service) { g_service = service; }

}  // namespace engine
