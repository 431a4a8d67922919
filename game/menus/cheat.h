#pragma once
// The debug grant: a hidden button on the donation screen that, after more taps than the
// build's threshold, adds gold and gems and reloads the menu. The grant is not counted in any
// statistic. A threshold of 0 in the build leaves the button out of the scene altogether.
#include "engine/core/behaviour.h"

#ifndef LANEBOUND_CHEAT_TAPS
#define LANEBOUND_CHEAT_TAPS 0
#endif

namespace game {

class CHEAT : public engine::BehaviourOf<CHEAT> {
public:
    // Taps beyond this many grant.
    static constexpr int kThreshold = LANEBOUND_CHEAT_TAPS;
    static constexpr bool kEnabled = kThreshold > 0;
    static constexpr int kGold = 5000;
    static constexpr int kGems = 2;

    int clicks = 0;

    void Start() override;
    void TaskOnClick();
};

}  // namespace game
