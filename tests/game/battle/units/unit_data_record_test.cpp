// The death burst reads the nine colour floats by position, so their order is a contract.
#include <gtest/gtest.h>

#include "game/battle/units/unit_data.h"

namespace game {
namespace {

TEST(UnitDataRecordTest, GetColorsGivesRgbOfEachColourInTurnAndDropsAlpha) {
    UnitData data;
    data.dp_color1 = {0.1f, 0.2f, 0.3f, 0.4f};
    data.dp_color2 = {0.5f, 0.6f, 0.7f, 0.8f};
    data.dp_color3 = {0.9f, 0.25f, 0.75f, 0.0f};

    const std::array<float, 9> expected = {0.1f, 0.2f, 0.3f, 0.5f, 0.6f, 0.7f, 0.9f, 0.25f, 0.75f};
    EXPECT_EQ(data.GetColors(), expected);
}

TEST(UnitDataRecordTest, FreshDefinitionHasBlackInvisibleDeathColours) {
    // Not white: an unedited definition must not look like a finished one.
    EXPECT_EQ(UnitData{}.GetColors(), (std::array<float, 9>{}));
    EXPECT_EQ(UnitData{}.dp_color1.a, 0.0f);
}

TEST(UnitDataRecordTest, SetClassTakesTheAssetNameAsItIs) {
    UnitData data;
    data.unit_class = "Warrior";
    data.SetClass("Dark Knight");
    EXPECT_EQ(data.unit_class, "Dark Knight");
}

}  // namespace
}  // namespace game
