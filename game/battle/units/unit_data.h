#pragma once
// The design-time definition of one unit kind: what a unit copies into itself on its first tick
// before its stats are scaled. Definitions are authored as JSON files in content/units/ and read
// by UnitDataRegistry; the values below are what a fresh definition holds before the designer
// edits it, and they are also what an optional field that a file leaves out keeps.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/battle/units/perk_codes.h"

namespace game {

// One perk entry of a definition. Which of the numbers matter depends on the perk code.
struct Perks {
    std::string PerkName;
    float PerkChance = 0;    // percent, compared against a draw in [0, 99)
    float PerkDuration = 0;  // seconds of the effect the perk applies
    float PerkValue = 0;     // multiplier, fraction, slow amount or hit count
    Perk code = Perk::kUnknown;  // PerkName as the loader resolved it; what a blow compares

    bool operator==(const Perks&) const = default;
};

// Field order is the declaration order the rest of the game and the content files follow.
class UnitData {
public:
    std::string unit_class;
    int32_t death_particles_size = 0;
    bool isMelee = true;
    bool canBePushed = true;
    bool shakeHits = false;
    bool shakeShoot = false;
    bool canBleed = true;
    bool canBePoisoned = true;
    bool canBeInfected = true;
    bool canAlwaysMove = false;
    bool canSwapLanes = false;
    // Name of the projectile template a ranged kind fires; empty for none. Templates are built in
    // code, so the definition names one instead of holding it.
    std::string shell_prefab;
    // Sounds are synthesized at start-up and found by name; empty for none.
    std::string hit_sfx;
    float hit_sfx_volume = 1;
    float hit_sfx_pitch = 1;
    std::string spawn_sfx;
    float spawn_sfx_volume = 1;
    float spawn_sfx_pitch = 1;
    float health = 0;
    float damage = 0;
    float move_speed = 0;
    float attack_speed = 0;
    float slow_strength = 0.3f;
    int32_t slow_frames = 2;
    float punch_strength = 5;
    int32_t punch_chance = 25;
    engine::Color dp_color1{0, 0, 0, 0};
    engine::Color dp_color2{0, 0, 0, 0};
    engine::Color dp_color3{0, 0, 0, 0};
    // Qualified because the member shares its name with the entry type.
    std::vector<::game::Perks> Perks;

    // Red, green, blue of dp_color1, then dp_color2, then dp_color3; alpha is dropped because the
    // death burst takes its fade from its own animation.
    std::array<float, 9> GetColors() const;

    // Editing aid: a definition named after its unit class code takes that code.
    void SetClass(std::string_view asset_name);
};

}  // namespace game
