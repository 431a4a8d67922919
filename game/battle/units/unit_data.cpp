/*
 * Flattens a definition's three colours into nine floats for the death burst, and sets its class
 * code by name.
 */
#include "game/battle/units/unit_data.h"

namespace game {

std::array<float, 9> UnitData::GetColors() const {
    return {dp_color1.r, dp_color1.g, dp_color1.b,  //
            dp_color2.r, dp_color2.g, dp_color2.b,  //
            dp_color3.r, dp_color3.g, dp_color3.b};
}

void UnitData::SetClass(std::string_view asset_name) { unit_class = asset_name; }

}  // namespace game
