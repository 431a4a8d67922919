#pragma once
// Colour helpers for pictures drawn by code. Every picture of the game shares one outline
// colour, which is most of what makes generated art look like one set.
#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"

namespace game::art {

// 0xRRGGBB.
constexpr engine::Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Towards black by `amount` (0..1); alpha kept.
inline engine::Color Darker(engine::Color c, float amount) {
    const float k = std::clamp(1 - amount, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Towards white by `amount` (0..1); alpha kept.
inline engine::Color Lighter(engine::Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
inline engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// The dark ink of every outline: a blue-black rather than pure black, so outlines sit softly on
// every palette.
inline constexpr engine::Color kInk = Hex(0x1d1a26);

}  // namespace game::art
