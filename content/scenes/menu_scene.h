#pragma once
// The menu scene (index 0): title, "Tap to play" (opens the game-mode panel), the buttons to the
// inventory, guild, statistics and donation screens, the settings panel with its four switches,
// the player's level and the balances. The menu music starts here and lives on across the menu
// screens.
//
// Object names the tests and the other screens rely on: "BtnGamemode", "BtnInventory",
// "BtnGuild", "BtnStats", "BtnDonation", "BtnSettings"; the settings panel "SettingsPanel" with
// "BtnSound", "BtnMusic", "BtnEnglish", "BtnRussian", "BtnBack"; the game-mode panel
// "GamemodePanel" with "BtnClassic", "BtnArena", "BtnTower Defenсe (soon)", "BtnPlay",
// "BtnClose" and the outlines "OutlineClassic", "OutlineArena".
#include "engine/core/scene.h"

namespace content {

void BuildMenuScene(engine::Scene& scene);

}  // namespace content
