/*
 * Start draws a case and a byte value once, and TintOf turns them into a colour through a table
 * that gives each channel its role.
 */
#include "game/presentation/slime_coloring.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

// Which channel is full, which is low and which takes the drawn value, per case.
enum Channel : uint8_t { kFull, kLowest, kFree };
constexpr std::array<std::array<Channel, 3>, 6> kCases{{
    {kFull, kFree, kLowest},
    {kFull, kLowest, kFree},
    {kFree, kFull, kLowest},
    {kLowest, kFull, kFree},
    {kFree, kLowest, kFull},
    {kLowest, kFree, kFull},
}};

}  // namespace

engine::Color SlimeColoring::TintOf(int kind, int value) {
    // A kind outside the table falls back to case 0, which keeps the index in range.
    const auto& rgb = kCases[static_cast<size_t>(kind >= 0 && kind < 6 ? kind : 0)];
    auto channel = [&](Channel c) -> uint8_t {
        switch (c) {
            case kFull: return 255;
            case kLowest: return kLow;
            case kFree: break;
        }
        return static_cast<uint8_t>(value);
    };
    // Case 3 with value 100 reads low, full, free, giving red 72, green 255, blue 100.
    return engine::Color::FromBytes(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), kAlpha);
}

void SlimeColoring::Start() {
    image = gameObject().GetComponent<engine::SpriteRenderer>();
    const int kind = engine::Random::Range(0, 6);
    // The upper bound is exclusive, so the draw runs from 72 to 255 and fits the byte cast in
    // TintOf.
    const int value = engine::Random::Range(kLow, 256);
    if (auto* sprite = image.get()) sprite->color = TintOf(kind, value);
}

}  // namespace game
