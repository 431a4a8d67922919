// The inventory screen, driven by taps: picking a kind and placing it into a battle slot, the
// refused duplicate, emptying a slot but never the last one, and the Arena record.
#include "content/scenes/inventory_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/inventory_player_slots.h"
#include "game/menus/inventory_unit_button.h"
#include "game/presentation/button_click_animation.h"
#include "tests/content/scenes/scenes_fixture.h"
#include "tests/game/menus/guild_menu_fixture.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kFlash = Color::FromBytes(255, 105, 105, 255);
constexpr Color kWhite = Color::FromBytes(255, 255, 255, 255);

// Each test calls Load itself, after writing the GlobalData values it depends on, because the
// screen takes owned kinds and stored slots from them when it starts. The helpers find objects by
// name and work only once the scene is loaded.
class InventorySceneTest : public testing::MenuSceneTest {
protected:
    InventoryManager& Manager() { return *InventoryManager::inventory_manager; }
    std::string Slot(int n) { return GlobalData::GetString("Slot" + std::to_string(n)); }
    InventoryPlayerSlots& SlotButton(int n) { return Get<InventoryPlayerSlots>("BtnSlot" + std::to_string(n)); }
    engine::GameObject& OutlineOf(const std::string& unit_class) {
        return *Get<InventoryUnitButton>("Btn" + unit_class).outline;
    }
    Color OutlineTint(const std::string& unit_class) {
        return OutlineOf(unit_class).GetComponent<engine::ui::Image>()->color;
    }
    // Returns -1 when no sound has played, so a silent tap fails the pitch check instead of
    // dereferencing null.
    float LastPitch() {
        const engine::PlayedSound* s = LastSound();
        return s ? s->pitch : -1.0f;
    }
};

TEST_F(InventorySceneTest, TheOnlyFilledSlotCannotBeEmptied) {
    Load(kInventoryScene);
    // Everything below needs the default store to have the Warrior in slot 1, so the test stops
    // here if it does not.
    ASSERT_EQ(Slot(1), "Warrior");
    // With no kind picked, tapping a filled slot asks to empty it.
    Tap("BtnSlot1");
    EXPECT_EQ(Slot(1), "Warrior");
    EXPECT_EQ(SlotButton(1).choosed_unit, "Warrior");
    EXPECT_FLOAT_EQ(LastPitch(), InventoryPlayerSlots::kEmptyPitch) << "the low tap sound, also when nothing changes";
    EXPECT_EQ(SlotButton(1).rect_transform->size, (engine::Vec2{7, 8})) << "the Warrior's picture stays";
}

TEST_F(InventorySceneTest, AKindAlreadyInASlotIsRefusedWithARedFlashAndStaysPicked) {
    Load(kInventoryScene);
    // The Warrior already fills slot 1, so offering it to slot 2 is the duplicate.
    Tap("BtnWarrior");
    EXPECT_EQ(Manager().ChoosedUnit, "Warrior");
    EXPECT_TRUE(OutlineOf("Warrior").activeSelf());
    const float rest_scale = Object("BtnWarrior").transform().localScale.x;

    Tap("BtnSlot2");
    EXPECT_EQ(Slot(2), "") << "a refusal stores nothing";
    EXPECT_EQ(Slot(1), "Warrior");
    EXPECT_EQ(Manager().ChoosedUnit, "Warrior") << "the pick stays";
    EXPECT_TRUE(Manager().isAnimated);
    EXPECT_EQ(OutlineTint("Warrior"), kFlash);
    EXPECT_FLOAT_EQ(LastPitch(), InventoryPlayerSlots::kPlacePitch);
    Frames(2);
    EXPECT_GT(Object("BtnWarrior").transform().localScale.x, rest_scale) << "the list button pulses";

    // A second refusal during the flash does not restart it.
    Tap("BtnSlot3");
    Frames(24);  // 0.45 s after the first refusal
    EXPECT_EQ(OutlineTint("Warrior"), kFlash);
    // At 60 frames a second these 6 add 0.1 s, so 0.45 s becomes 0.55 s: the flash ends by the
    // first refusal's clock, and isAnimated clears with it.
    Frames(6);  // past 0.5 s
    EXPECT_EQ(OutlineTint("Warrior"), kWhite);
    EXPECT_FALSE(Manager().isAnimated);
    EXPECT_EQ(Manager().ChoosedUnit, "Warrior");
}

TEST_F(InventorySceneTest, AnOwnedArcherIsPlacedThenTheOtherSlotCanBeEmptied) {
    // Written before Load so that the Archer's button starts unlocked; a locked kind cannot be
    // picked.
    GlobalData::SetInt("Archer", 1);
    Load(kInventoryScene);
    Tap("BtnArcher");
    ASSERT_EQ(Manager().ChoosedUnit, "Archer");
    Tap("BtnSlot2");
    EXPECT_EQ(Slot(2), "Archer");
    InventoryPlayerSlots& slot2 = SlotButton(2);
    EXPECT_EQ(slot2.rect_transform->size, (engine::Vec2{9, 7}));
    // The picture's size depends on the kind, 9 by 7 here against the Warrior's 7 by 8, and the
    // Archer's is also shifted along x.
    EXPECT_FLOAT_EQ(slot2.rect_transform->transform().localPosition.x, -0.89f);
    EXPECT_EQ(slot2.avatar->sprite, Manager().sprites[1]);
    EXPECT_FALSE(Manager().ChoosedUnit.has_value()) << "a placement drops the pick";
    EXPECT_FALSE(OutlineOf("Archer").activeSelf());

    // The pick is gone and slot 2 is filled, so this tap may empty slot 1, which the first test
    // could not do.
    Tap("BtnSlot1");
    EXPECT_EQ(Slot(1), "");
    EXPECT_EQ(SlotButton(1).rect_transform->size, (engine::Vec2{0, 0}));
    // Slot 1 is now empty, so the same rule guards slot 2: it follows the number of filled slots,
    // not the Warrior or slot 1.
    Tap("BtnSlot2");
    EXPECT_EQ(Slot(2), "Archer") << "now the last filled slot";
}

TEST_F(InventorySceneTest, APlacedKindReplacesWhatTheSlotHeld) {
    GlobalData::SetInt("Knight", 3);
    GlobalData::SetString("Slot2", "Archer");
    Load(kInventoryScene);
    EXPECT_EQ(SlotButton(2).rect_transform->size, (engine::Vec2{9, 7})) << "a stored slot shows at start";
    Tap("BtnKnight");
    // One tap swaps the kinds; the slot need not be emptied first.
    Tap("BtnSlot2");
    EXPECT_EQ(Slot(2), "Knight");
    EXPECT_EQ(SlotButton(2).rect_transform->transform().localScale, (engine::Vec2{1.1f, 1.1f}));
}

TEST_F(InventorySceneTest, PickingTheSameKindTwiceDropsThePickWithALowerSound) {
    GlobalData::SetInt("Archer", 1);
    Load(kInventoryScene);
    Tap("BtnWarrior");
    EXPECT_FLOAT_EQ(LastPitch(), 1.19f);
    Tap("BtnWarrior");
    EXPECT_FLOAT_EQ(LastPitch(), 1.0f);
    EXPECT_FALSE(Manager().ChoosedUnit.has_value());
    EXPECT_FALSE(OutlineOf("Warrior").activeSelf());

    // Another kind replaces the pick: its outline shows, the first one hides.
    Tap("BtnWarrior");
    Tap("BtnArcher");
    EXPECT_EQ(Manager().ChoosedUnit, "Archer");
    EXPECT_FALSE(OutlineOf("Warrior").activeSelf());
    EXPECT_TRUE(OutlineOf("Archer").activeSelf());
}

TEST_F(InventorySceneTest, LockedKindsAreGreyAndPlaceholdersShowNoPicture) {
    Load(kInventoryScene);
    EXPECT_FALSE(Interactable("BtnKnight"));
    EXPECT_EQ(Get<InventoryUnitButton>("BtnKnight").avatar->color, Color::FromBytes(120, 120, 120, 255));
    // A locked button is not interactable, yet the tap on it is still answered with a notice and
    // leaves the pick empty.
    Tap("BtnKnight");
    EXPECT_FALSE(Manager().ChoosedUnit.has_value());
    EXPECT_TRUE(content::testing::NoticeShown()) << "a locked kind says how to get it";
    EXPECT_EQ(content::testing::NoticeText(), "Locked: buy this unit in the Guild first.");
    EXPECT_TRUE(Interactable("BtnWarrior"));
    EXPECT_EQ(Get<InventoryUnitButton>("BtnWarrior").avatar->color, kWhite);

    // A placeholder differs from a locked kind: its picture object is switched off rather than
    // greyed, and its InventoryUnitButton component is disabled.
    InventoryUnitButton& empty = Get<InventoryUnitButton>("BtnEmpty");
    EXPECT_FALSE(Interactable("BtnEmpty"));
    EXPECT_FALSE(empty.avatar->gameObject().activeSelf());
    EXPECT_FALSE(empty.enabled());
}

TEST_F(InventorySceneTest, PulsesOfListButtonsAndSlotsAreSetBeforeTheirFirstTick) {
    Load(kInventoryScene);
    for (const std::string name : {"BtnWarrior", "BtnSlot4"}) {
        // No Frames call stands between Load and these reads, so the values must be in place as
        // soon as loading is done.
        const auto& pulse = Get<ButtonClickAnimation>(name);
        EXPECT_FLOAT_EQ(pulse.size, 0.86f) << name;
        EXPECT_FLOAT_EQ(pulse.anim_speed, 0.14f) << name;
    }
}

struct RecordCase {
    const char* language;
    int max_wave;
    const char* shown;
};

// InventorySceneTest already brings the gtest Test base, so only WithParamInterface is added;
// TestWithParam would bring in a second one.
class ArenaRecordTest : public InventorySceneTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ArenaRecordTest, ArenaModeShowsTheRecordInPlaceOfTheLevelPanel) {
    const RecordCase& k = GetParam();
    // GameMode 1 is Arena; it, the language and the record are stored before Load so that the
    // screen starts with them.
    GlobalData::SetInt("GameMode", 1);
    GlobalData::SetString("Language", k.language);
    GlobalData::SetInt("MaxWave", k.max_wave);
    Load(kInventoryScene);
    Frames(1);
    EXPECT_EQ(Get<engine::ui::Label>("LblRecord").text, k.shown);
    EXPECT_EQ(scene().Find("BtnNext"), nullptr) << "the level panel is hidden";
}

// Case names come from max_wave (Wave0, Wave17, Wave3), so a new case needs a wave number not used
// yet: gtest requires unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Languages, ArenaRecordTest,
                         ::testing::Values(RecordCase{"ru", 0, "Рекорд 0"}, RecordCase{"en", 17, "Record 17"},
                                           RecordCase{"", 3, "Record 3"}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.max_wave); });

TEST_F(InventorySceneTest, ClassicModeShowsTheLevelPanelAndHidesTheRecord) {
    Load(kInventoryScene);
    EXPECT_NE(scene().Find("BtnNext"), nullptr);
    EXPECT_EQ(scene().Find("LblRecord"), nullptr);
}

}  // namespace
}  // namespace game
