#pragma once
// Interface pictures, drawn at about the size they show on a 1280 x 720 canvas and stretched by
// the widgets that use them.
#include <string_view>

namespace game::art {

namespace ui_sprites {
inline constexpr std::string_view kButton = "UI/Button";            // gold, the main action
inline constexpr std::string_view kButtonBlue = "UI/ButtonBlue";
inline constexpr std::string_view kButtonGreen = "UI/ButtonGreen";
inline constexpr std::string_view kButtonRed = "UI/ButtonRed";
inline constexpr std::string_view kButtonRound = "UI/ButtonRound";  // round icon button
inline constexpr std::string_view kPanel = "UI/Panel";              // dark blue, gold rim
inline constexpr std::string_view kPanelLight = "UI/PanelLight";    // parchment
inline constexpr std::string_view kCard = "UI/Card";                // unit card frame
inline constexpr std::string_view kBarBackground = "UI/BarBackground";
inline constexpr std::string_view kBarFill = "UI/BarFill";          // white: tint it
inline constexpr std::string_view kBanner = "UI/Banner";            // red ribbon (defeat, waves)
inline constexpr std::string_view kBannerGold = "UI/BannerGold";    // victory
inline constexpr std::string_view kManaIcon = "UI/ManaIcon";
inline constexpr std::string_view kCoin = "UI/Coin";
inline constexpr std::string_view kGems[] = {"UI/GemGreen", "UI/GemBlue", "UI/GemRed", "UI/GemPurple"};
inline constexpr std::string_view kLock = "UI/Lock";
inline constexpr std::string_view kLaneArrow = "UI/LaneArrow";      // points right (+x)
}  // namespace ui_sprites

}  // namespace game::art
