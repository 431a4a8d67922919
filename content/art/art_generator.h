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
// The same art a job at a time, for a start-up that must keep drawing frames meanwhile (the
// browser's, behind the loading bar): paints one job and returns whether all the art is made
// and registered. GenerateArt at any point makes what is left at once.
bool GenerateArtStep();
// The share of the art's jobs painted, 0 to 1.
float ArtProgress();
bool ArtGenerated();
// Wall-clock milliseconds spent making the art (0 before it started).
double ArtGenerationMilliseconds();

}  // namespace game::art
