#pragma once
// The guild list's content, scrolled by pages 0 (top) to 3. Each page places the content at a
// multiple of its starting height, so the scene must start it away from height 0; the content
// glides toward that height a little every frame.
#include <array>

#include "engine/core/behaviour.h"

namespace game {

class GuildScrollMenu : public engine::BehaviourOf<GuildScrollMenu> {
public:
    static constexpr int kLastPage = 3;
    // The content's height on each page as a multiple of its starting height.
    static constexpr std::array<float, kLastPage + 1> kPageFactors{1.0f, 2.3f, 3.65f, 4.95f};

    float state = 0;     // the page; its starting value is set in the scene
    float startY = 0;    // vertical world position at first tick
    float currentY = 0;  // the position it moves toward
    float targetY = 0;   // the position set this frame

    void Start() override;
    void Update() override;

    // Moves `i` pages (negative: up), kept within the first and last page.
    void Move(int i);
};

}  // namespace game
