#pragma once
// The lengths the collision code is tuned by, in world units (a unit is about one body wide).
#include <cfloat>

namespace engine {

// The smallest length the physics distinguishes; the other lengths are built from it.
constexpr float kLinearSlop = 0.005f;
// A box's core is wrapped in a skin this thick: two boxes count as touching once their outlines
// are closer than both skins, a hair before they meet.
constexpr float kBoxSkin = 2.0f * kLinearSlop;
// Two shapes touch when the distance between their cores, less both skins, is below this: a
// little over nothing, so shapes that exactly meet (or were rounded apart by a last bit) touch.
constexpr float kTouchTolerance = 10.0f * FLT_EPSILON;
// A shape's box in the broad-phase is this much larger on every side than the shape...
constexpr float kFatBoxMargin = 0.1f;
// ... and stretched this many times a move's length ahead in the direction the shape went.
constexpr float kFatBoxLead = 4.0f;
// The furthest a body's velocity carries it in one step: a hard knock cannot jump it through.
constexpr float kMaxStepTravel = 2.0f;
constexpr float kMaxStepTravelSquared = kMaxStepTravel * kMaxStepTravel;

}  // namespace engine
