#pragma once
// Whether two shapes touch: the distance between their cores, less both skins, is below
// kTouchTolerance. Cores that overlap (or one inside the other) are at distance 0.
#include "engine/physics/convex_shape.h"
#include "engine/physics/plane_geometry.h"

namespace engine {

// The shortest distance between the cores of the two shapes, their bodies at the poses given.
float CoreDistance(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB);

// Skins are taken off in the order of the arguments: a's, then b's.
bool Touching(const ConvexShape& a, const Pose& poseA, const ConvexShape& b, const Pose& poseB);

}  // namespace engine
