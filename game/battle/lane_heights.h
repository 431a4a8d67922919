#pragma once
// The three lanes' heights in the world, top to bottom (lane numbers 1, 2 and 3): where units
// walk, where the lane buttons and the scene's lane objects stand, where the maps paint their
// paths. A unit's feet are on its lane's line.
#include <array>

namespace game {

inline constexpr std::array<float, 3> kLaneHeights{1.6f, -0.35f, -2.45f};

}  // namespace game
