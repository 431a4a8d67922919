/*
 * Builds the statistics screen from back to front: backdrop, veil, title, a panel of eight lines
 * and a menu button. The labels are created empty. The panel's StatsManager receives references to
 * the eight lines, while the title and the button's caption are handed to a TranslateSystem.
 */
#include "content/scenes/stats_scene.h"

#include <array>
#include <string>
#include <vector>

#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/stats_manager.h"
#include "game/presentation/button_click_animation.h"
#include "game/texts/translate_system.h"

namespace content {

namespace {

using namespace kit;
using engine::GameObject;
using engine::Ref;
namespace ui = engine::ui;

// The ledger's lines, in the order the table on screen lists them.
constexpr std::array<Ref<ui::Label> game::StatsManager::*, 8> kLineFields{
    &game::StatsManager::enemies_defeated, &game::StatsManager::units_summoned, &game::StatsManager::victories,
    &game::StatsManager::gold_earned,      &game::StatsManager::gems_earned,    &game::StatsManager::units_unlocked,
    &game::StatsManager::defeats,          &game::StatsManager::arena_record,
};

}  // namespace

void BuildStatsScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    // The button is named here before it exists, so this string must match the name given to
    // MakeButton below.
    AddBackButton(scene, {"BtnMenu"});
    GameObject& canvas = MakeCanvas(scene, "StatsCanvas");
    ui::Image& back = MakeImage(scene, canvas, "Background", kCentre, {0, 0}, {0, 0}, {1, 1, 1, 1},
                                ArtSprite("Background/DarkForest/Ground"));
    Fill(back.gameObject());
    if (!back.sprite.valid()) back.color = kBackdrop;
    Fill(MakeImage(scene, canvas, "Veil", kCentre, {0, 0}, {0, 0}, {0.04f, 0.04f, 0.1f, 0.55f}).gameObject());

    // Collects the title and then the menu caption; the list is moved away at the end, so a label
    // must be added before that.
    std::vector<Ref<ui::Label>> translated;
    ui::Label& title = MakeLabel(scene, canvas, "TxtStats", "", kTop, {0, -70}, {800, 80}, 60, kGold);
    title.bold = true;
    translated.emplace_back(&title);

    ui::Image& body = MakePanel(scene, canvas, "StatsPanel", kCentre, {0, -20}, {760, 460});
    GameObject& panel = body.gameObject();
    auto& manager = panel.AddComponent<game::StatsManager>();
    for (size_t i = 0; i < kLineFields.size(); ++i) {
        const float y = -40.0f - 52.0f * static_cast<float>(i);
        // Alternate rows are shaded, as in a ledger.
        if (i % 2 == 0)
            MakeImage(scene, panel, "Row" + std::to_string(i), kTop, {0, y}, {720, 50}, {1, 1, 1, 0.05f});
        ui::Label& line = MakeLabel(scene, panel, "StatsLine" + std::to_string(i), "", kTop, {0, y}, {660, 50},
                                    30, i == 7 ? kGold : kText);
        line.alignment = engine::TextAnchor::MiddleLeft;
        // The member pointer selects which field of the manager this line fills, so reordering
        // kLineFields moves the figures on screen, and the gold colour stays with index 7.
        manager.*kLineFields[i] = Ref<ui::Label>(&line);
    }

    ui::Button& menu = MakeButton(scene, canvas, "BtnMenu", "", kBottomLeft, {130, 60}, kBackButtonSize, kButton);
    AddClickSound(menu.gameObject());
    menu.gameObject().AddComponent<game::MenuButtons>();
    menu.gameObject().AddComponent<game::ButtonClickAnimation>();
    translated.emplace_back(CaptionOf(menu));

    scene.CreateObject("TranslateSystem").AddComponent<game::TranslateSystem>().txt_short = std::move(translated);
}

}  // namespace content
