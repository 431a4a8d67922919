#pragma once
// The two pictures unit templates add to the art's rigs: the swing trail of a melee blow and the
// stars over a stunned unit's head. Painted with the unit parts (UnitPictureJobs), so they share
// the parts' atlas: the trail is drawn between a unit's parts, and from another atlas it would
// split every unit's run of quads in two.
#include "content/art/picture_jobs.h"
#include "engine/render/sprite.h"

namespace game::art {

// A white crescent (tinted and faded by its clip), pivot on its inner edge: the weapon's path
// about the shoulder. About 0.5 world units tall at scale 1.
engine::Sprite SwingTrailSprite();
// Three outlined yellow stars in a row, about 0.36 world units wide at scale 1.
engine::Sprite StunStarsSprite();

// The job that paints both into a batch.
PictureJob UnitFxPictureJob();

}  // namespace game::art
