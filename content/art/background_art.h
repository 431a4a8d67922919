#pragma once
// The battle maps' backgrounds and the small pictures of their ambience.
//
// A background covers the battle camera's view (about 12.8 x 7.2 world units at 16:9) with a
// margin when its object has the scale BackgroundManager gives a 1280-pixel-wide screen
// (kBackgroundDesignScale) and sits at the origin. Its layers are centred on that object, far
// to near. The lanes' feet lines (y = 1.6, -0.35, -2.45) run along worn paths in every map,
// painted as strips of their own.
#include <string>
#include <string_view>
#include <vector>

namespace game::art {

inline constexpr int kMapTypeCount = 5;  // 0 summer field, 1 snowy forest, 2 desert, 3 dark forest, 4 arena
inline constexpr float kBackgroundDesignScale = 9.45f;

// Layer sprite names of a map type's scenery, far to near; empty for a type outside 0..4.
std::vector<std::string> BackgroundSprites(int map_type);

// The worn path of each lane, top lane first, drawn over the scenery at kBackgroundDesignScale
// with its centre at height `centreY`. The paths are apart from the scenery so that the scenery
// can be sized to the screen while they stay under the units' feet.
struct LanePathSprite {
    std::string name;
    float centreY;
};
std::vector<LanePathSprite> LanePathSprites(int map_type);

// Ambience pictures, sized for objects at scale 1 in the world.
inline constexpr std::string_view kCloudSprites[] = {"Ambience/Cloud1", "Ambience/Cloud2", "Ambience/Cloud3"};
inline constexpr std::string_view kFogSprites[] = {"Ambience/Fog1", "Ambience/Fog2", "Ambience/Fog3"};
inline constexpr std::string_view kSnowflakeSprite = "Ambience/Snowflake";
inline constexpr std::string_view kFireflySprite = "Ambience/Firefly";
inline constexpr std::string_view kGrassTuftSprite = "Ambience/GrassTuft";   // the desert's rolling dry grass
inline constexpr std::string_view kTumbleweedSprite = "Ambience/Tumbleweed";

}  // namespace game::art
