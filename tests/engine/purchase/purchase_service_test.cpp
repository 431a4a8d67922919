// The desktop has no store: every purchase fails with a reason the log can name.
#include <gtest/gtest.h>

#include "engine/purchase/purchase_service.h"

namespace engine {
namespace {

// Completes each purchase immediately, inside the call, and ignores the failure handler, so a test
// can check the result on the next line.
class CompletingService : public PurchaseService {
public:
    void Purchase(std::string_view id, CompleteHandler onComplete, FailureHandler) override {
        onComplete(Product{std::string(id)});
    }
};

TEST(PurchaseService, DesktopServiceFailsEveryPurchaseWithANamedReason) {
    std::string failedId;
    // Starts as Unknown, so the name checked below can come only from the failure handler, which
    // must run before Purchase returns.
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    bool completed = false;
    Purchases().Purchase(
        "second_product", [&](const Product&) { completed = true; },
        [&](const Product& p, PurchaseFailureReason r) {
            failedId = p.id;
            reason = r;
        });
    EXPECT_FALSE(completed);
    EXPECT_EQ(failedId, "second_product");
    EXPECT_EQ(PurchaseFailureReasonName(reason), "PurchasingUnavailable");
}

TEST(PurchaseService, AnInstalledServiceReplacesTheDesktopOneUntilRemoved) {
    CompletingService scripted;
    SetPurchaseService(&scripted);
    std::string completedId;
    Purchases().Purchase("first_product", [&](const Product& p) { completedId = p.id; }, nullptr);
    // The service is installed by pointer and lives on this stack frame, so it must be removed
    // before the test ends. Passing null brings the desktop service back, as the failing purchase
    // below confirms.
    SetPurchaseService(nullptr);
    EXPECT_EQ(completedId, "first_product");
    bool failed = false;
    Purchases().Purchase("first_product", nullptr, [&](const Product&, PurchaseFailureReason) { failed = true; });
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace engine
