#pragma once
// Every picture of the game, drawn by code at start-up into engine::Sprites. Generation runs once
// per process; later calls return at once.
//
// Sprite names:
//   "Unit/<class>/<part>"  body parts of every unit kind (see unit_rig.h); "Unit/Default/..." for
//                          a class without a look of its own
//   "Avatar/<class>"       card and inventory pictures of the thirteen player kinds
//   "Background/<map>/..." and "Ambience/..."  see background_art.h
//   "UI/..."               see interface_art.h
namespace game::art {

void GenerateArt();
bool ArtGenerated();
// Wall-clock milliseconds the first GenerateArt took (0 before it ran).
double ArtGenerationMilliseconds();

}  // namespace game::art
