#pragma once
// The two pictures unit templates add to the art's rigs: the swing trail of a melee blow and the
// stars over a stunned unit's head. Drawn once per process into engine::Sprites.
#include "engine/render/sprite.h"

namespace content {

// A white crescent (tinted and faded by its clip), pivot on its inner edge: the weapon's path
// about the shoulder. About 0.5 world units tall at scale 1.
engine::Sprite SwingTrailSprite();
// Three outlined yellow stars in a row, about 0.36 world units wide at scale 1.
engine::Sprite StunStarsSprite();

}  // namespace content
