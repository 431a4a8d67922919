#pragma once
// A phone's store as the chaos meets it: a purchase may go through at once, fail at once for
// any of the store's reasons, or be answered a while later, when the player may have left the
// screen (or the battle) that asked. Answers come from the chaos's own seeded stream.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/purchase/purchase_service.h"

namespace game::sim {

class ChaosPurchaseService : public engine::PurchaseService {
public:
    explicit ChaosPurchaseService(uint64_t seed) : stream_(seed) {}

    void Purchase(std::string_view productId, CompleteHandler onComplete, FailureHandler onFailure) override;
    // Called once per frame: answers the late purchases whose time has come.
    void Pump();

    int completed() const { return completed_; }
    int failed() const { return failed_; }
    // Purchases asked and not answered yet (dropped with the service, as when the app is killed).
    size_t pending() const { return late_.size(); }

private:
    struct Late {
        engine::Product product;
        CompleteHandler onComplete;
        FailureHandler onFailure;
        int frames_left;
        bool succeeds;
    };
    void Answer(const engine::Product& product, const CompleteHandler& onComplete, const FailureHandler& onFailure,
                bool succeeds);

    std::mt19937_64 stream_;
    std::vector<Late> late_;
    int completed_ = 0;
    int failed_ = 0;
};

}  // namespace game::sim
