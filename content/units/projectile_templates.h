#pragma once
// The projectile templates of the ranged kinds, found by the name their definitions give in
// "shell_prefab": "Arrow", "Bullet", "Shuriken", "Spike", "Magic Bolt", "Snowball",
// "Turret Bullet", "Web", "Venom" and "Acid".
//
//   <name>  tag "Shell"; ShellManager, BoxCollider (sensor), SpriteRenderer (a picture of its
//           own, drawn pointing toward +x); a "Shuriken" also has the AudioSource of its throw
//
// One template serves both sides: the shooter's SetStats gives each copy its side (contact
// filter, and the picture mirrored for enemy shots). Until then a copy meets nothing, so a
// projectile nobody fired can never strike. Built once per process, pictures with them.
#include <span>
#include <string_view>

#include "engine/core/game_object.h"

namespace content {

// The template named `name`, or null for an unknown name (and for the empty name of a kind that
// shoots nothing of its own).
const engine::GameObject* FindProjectileTemplate(std::string_view name);

// Every projectile name there is a template for.
std::span<const std::string_view> ProjectileNames();

}  // namespace content
