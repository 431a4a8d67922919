#pragma once
// The card and inventory pictures of the thirteen player kinds ("Avatar/<class>"): the kind's
// own rig at rest from the hips up, on a transparent ground. Each picture has the proportions of
// the rectangle the cards give that kind (a Dark Knight's is wide, a Shieldman's tall), so
// stretching it there does not distort it.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game::art {

std::string AvatarSpriteName(std::string_view unit_class);
// Width over height of a kind's avatar picture (1 for a kind without a card).
float AvatarAspect(std::string_view unit_class);

}  // namespace game::art
