#pragma once
// In-app purchases. A phone build talks to its store; the desktop has none, so its service
// fails every purchase with a named reason. Tests install a scripted service.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Product {
    std::string id;  // the store's text identifier, such as "first_product"
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The reason's name as the log line shows it ("PurchasingUnavailable").
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

class PurchaseService {
public:
    using CompleteHandler = std::function<void(const Product&)>;
    using FailureHandler = std::function<void(const Product&, PurchaseFailureReason)>;
    virtual ~PurchaseService() = default;
    // Starts buying `productId`; exactly one of the handlers is called, now or later.
    virtual void Purchase(std::string_view productId, CompleteHandler onComplete, FailureHandler onFailure) = 0;
};

// The desktop's service: there is no store here.
class UnavailablePurchaseService : public PurchaseService {
public:
    void Purchase(std::string_view productId, CompleteHandler onComplete, FailureHandler onFailure) override;
};

// The service purchase buttons use; the unavailable one until another is installed.
PurchaseService& Purchases();
// Not owned; nullptr returns to the unavailable service.
void SetPurchaseService(PurchaseService* service);

}  // namespace engine
