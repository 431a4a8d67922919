#pragma once
// The state a new player starts from: the Warrior at level 1 in battle slot 1, Classic level 1 of
// at most 1, English, sound and music on, player level 1, no gold or gems.

namespace game {

// True until FirstLaunch() has run on this store ("FirstLaunch" still reads 0).
bool NeedsFirstLaunch();

// Writes the starting keys. Callers guard it with NeedsFirstLaunch(); running it again would
// reset settings and levels and count the Warrior as unlocked a second time.
void FirstLaunch();

}  // namespace game
