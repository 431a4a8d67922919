#pragma once
// The physics categories of the battlefield's trigger shapes. Two shapes meet only when each
// one's mask holds the other's category, so allies never even form a pair with allies: with
// thousands of units on three lanes most would-be pairs are filtered out in the broad phase.
//
//   shape                      category     meets
//   ally unit (root box)       kAllyUnit    enemy units, base-end triggers, enemy projectiles
//   enemy unit (root box)      kEnemyUnit   ally units, base-end triggers, ally projectiles
//   base-end trigger           kBaseEnd     units of both sides (each trigger reads the tag)
//   ally projectile            kAllyShell   enemy units
//   enemy projectile           kEnemyShell  ally units and shields
//   shield ("Shieldman")       kShield      enemy projectiles
//
// Category 1 is the engine's default for shapes nobody configured; no battle shape uses it, so
// a stray default shape meets nothing here.
#include <cstdint>

namespace game::collision {

inline constexpr uint16_t kAllyUnit = 1u << 1;
inline constexpr uint16_t kEnemyUnit = 1u << 2;
inline constexpr uint16_t kBaseEnd = 1u << 3;
inline constexpr uint16_t kAllyShell = 1u << 4;
inline constexpr uint16_t kEnemyShell = 1u << 5;
inline constexpr uint16_t kShield = 1u << 6;

inline constexpr uint16_t kAllyUnitMask = kEnemyUnit | kBaseEnd | kEnemyShell;
inline constexpr uint16_t kEnemyUnitMask = kAllyUnit | kBaseEnd | kAllyShell;
inline constexpr uint16_t kBaseEndMask = kAllyUnit | kEnemyUnit;
inline constexpr uint16_t kAllyShellMask = kEnemyUnit;
inline constexpr uint16_t kEnemyShellMask = kAllyUnit | kShield;
inline constexpr uint16_t kShieldMask = kEnemyShell;

}  // namespace game::collision
