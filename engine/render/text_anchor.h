#pragma once
// Where a text sits inside its rectangle.
#include <cstdint>

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 1 centre, 2 right; and 0 top, 1 middle, 2 bottom.
constexpr int HorizontalSlot(TextAnchor a) { return static_cast<int>(a) % 3; }
constexpr int VerticalSlot(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
