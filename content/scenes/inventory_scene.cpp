#include "content/scenes/inventory_scene.h"

#include <array>
#include <string>
#include <vector>

#include "content/art/avatar_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"
#include "game/menus/inventory_arena_record_info.h"
#include "game/menus/inventory_lvl_button.h"
#include "game/menus/inventory_manager.h"
#include "game/menus/inventory_player_slots.h"
#include "game/menus/inventory_unit_button.h"
#include "game/menus/menu_buttons.h"
#include "game/presentation/button_click_animation.h"
#include "game/texts/translate_system.h"

namespace content {
namespace {

using engine::Vec2;
namespace ui = engine::ui;

// Every kind the guild sells, in the guild's order, then placeholders to fill two rows of eight.
constexpr std::array<std::string_view, 16> kListEntries{
    "Warrior", "Archer",     "Thief",     "Knight", "Ninja",       "Necromancer", "Elf Maiden", "Steel Bat",
    "Tinker",  "Paladin",    "Gunslinger", "Shieldman", "Megumi", "Dark Knight", "Empty",      "Empty",
};
constexpr int kColumns = 8;

// List buttons and slots are laid out in small design units and scaled up, so that the pulse
// (0.86 added to the scale) swells them by under a tenth, and the slot pictures' sizes and
// offsets are in the same units as the slot itself.
constexpr float kUnitButtonScale = 10;
constexpr Vec2 kUnitButtonSize{9, 9};
constexpr float kSlotScale = 11;
constexpr Vec2 kSlotSize{10, 10};

constexpr float kGridX = -170;      // centre of the list and of the slot row
constexpr float kColumnPitch = 105;  // canvas pixels
constexpr float kRowY[] = {165, 60};
constexpr float kSlotPitch = 125;
constexpr float kSlotY = -140;
constexpr Vec2 kPanelCentre{470, -10};
constexpr Vec2 kPanelSize{290, 430};

// The selection outline: a bright rounded frame with a faint fill, white so that the refusal
// flash can tint it red. Drawn once per process.
const engine::Sprite& OutlinePicture() {
    static const engine::Sprite outline = [] {
        if (const engine::Sprite* made = engine::Sprites::store().Find("Inventory/Outline")) return *made;
        return engine::Sprites::Generate("Inventory/Outline", 96, 96, [](engine::CanvasPainter& p) {
            p.FillRoundedRect({6, 6}, {90, 90}, 12, {1, 1, 1, 0.22f});
            p.StrokeRoundedRect({4, 4}, {92, 92}, 14, 6, {1, 1, 1, 1});
        });
    }();
    return outline;
}

void Scale(engine::GameObject& o, float k) { o.transform().localScale = {k, k}; }

// A picture fitted inside a square of side `side`, keeping its proportions.
Vec2 FitAvatar(std::string_view unit_class, float side) {
    const float aspect = game::art::AvatarAspect(unit_class);
    return aspect >= 1 ? Vec2{side, side / aspect} : Vec2{side * aspect, side};
}

// One list entry: the outline (first child) and the avatar (second child) the button reads.
void BuildUnitButton(engine::Scene& scene, engine::GameObject& parent, std::string_view entry, Vec2 position) {
    ui::Image& face = kit::MakeImage(scene, parent, "Btn" + std::string(entry), kit::kCentre, position,
                                     kUnitButtonSize, kit::kButtonDark, kit::ArtSprite(game::art::ui_sprites::kCard));
    engine::GameObject& o = face.gameObject();
    Scale(o, kUnitButtonScale);
    // The outline is a bright plate behind the picture; it shows while the kind is picked.
    ui::Image& outline =
        kit::MakeImage(scene, o, "ImgOutline", kit::kCentre, {0, 0}, {10, 10}, {1, 1, 1, 1}, OutlinePicture());
    outline.raycastTarget = false;
    outline.gameObject().SetActive(false);
    kit::MakeImage(scene, o, "ImgAvatar", kit::kCentre, {0, 0}, FitAvatar(entry, 8), {1, 1, 1, 1},
                   kit::AvatarPicture(entry))
        .raycastTarget = false;
    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = engine::Ref<ui::Graphic>(&face);
    o.AddComponent<game::ButtonClickAnimation>();
    o.AddComponent<game::InventoryUnitButton>();
}

void BuildSlot(engine::Scene& scene, engine::GameObject& parent, int n, Vec2 position) {
    ui::Image& face = kit::MakeImage(scene, parent, "BtnSlot" + std::to_string(n), kit::kCentre, position, kSlotSize,
                                     kit::kPanel, kit::ArtSprite(game::art::ui_sprites::kCard));
    engine::GameObject& o = face.gameObject();
    Scale(o, kSlotScale);
    // Sized and placed by the slot from its kind; starts empty.
    kit::MakeImage(scene, o, "ImgAvatar", kit::kCentre, {0, 0}, {0, 0}).raycastTarget = false;
    kit::AddSound(o, "ui_slot");
    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = engine::Ref<ui::Graphic>(&face);
    o.AddComponent<game::ButtonClickAnimation>();
    o.AddComponent<game::InventoryPlayerSlots>();
}

}  // namespace

std::span<const std::string_view> InventoryListEntries() { return kListEntries; }

void BuildInventoryScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    kit::AddBackButton(scene, {"BtnMenu"});

    // The manager first: the list buttons and slots find it published on their first tick.
    engine::GameObject& inventory = scene.CreateObject("InventoryManager");
    kit::AddSound(inventory, "ui_pick");
    auto& manager = inventory.AddComponent<game::InventoryManager>();
    const auto layouts = game::InventoryPlayerSlots::AvatarLayouts();
    manager.sprites.resize(layouts.size());
    for (const game::SlotAvatarLayout& layout : layouts)
        manager.sprites[static_cast<size_t>(layout.picture)] = kit::ArtSprite(game::art::AvatarSpriteName(layout.unit_class));

    std::vector<engine::Ref<ui::Label>> translated;
    engine::GameObject& canvas = kit::MakeCanvas(scene, "Canvas", 0);
    kit::Fill(kit::MakeImage(scene, canvas, "ImgBackdrop", kit::kCentre, {0, 0}, {0, 0}, kit::kBackdrop).gameObject());

    ui::Label& title = kit::MakeLabel(scene, canvas, "TxtChoose units:", "", kit::kTop, {-170, -55}, {700, 70},
                                      kit::kHeaderFont, kit::kGold);
    title.bold = true;
    translated.emplace_back(&title);

    ui::Button& back = kit::MakeButton(scene, canvas, "BtnMenu", "Menu", kit::kTopLeft, {110, -55},
                                       kit::kBackButtonSize, kit::kButtonDark);
    ui::Button& play = kit::MakeButton(scene, canvas, "BtnPlay", "Play", kit::kBottomRight, {-165, 70},
                                       kit::kButtonSize, kit::kButtonGreen);
    for (ui::Button* b : {&back, &play}) {
        kit::AddSound(b->gameObject(), "ui_click");
        b->gameObject().AddComponent<game::MenuButtons>();
        if (ui::Label* caption = kit::CaptionOf(*b)) translated.emplace_back(caption);
    }

    // ---- the list and the slots ---------------------------------------------------------------------
    for (size_t i = 0; i < kListEntries.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const float x = kGridX + (static_cast<float>(column) - (kColumns - 1) / 2.0f) * kColumnPitch;
        BuildUnitButton(scene, canvas, kListEntries[i], {x, kRowY[row]});
    }
    kit::MakePanel(scene, canvas, "ImgSlotsShelf", kit::kCentre, {kGridX, kSlotY},
                   {game::InventoryPlayerSlots::kSlotCount * kSlotPitch + 20, 150}, kit::kPanel);
    for (int n = 1; n <= game::InventoryPlayerSlots::kSlotCount; ++n) {
        const float x = kGridX + (static_cast<float>(n) - 3.5f) * kSlotPitch;
        BuildSlot(scene, canvas, n, {x, kSlotY});
    }

    // ---- the level panel (Classic) ------------------------------------------------------------------
    ui::Image& classic = kit::MakePanel(scene, canvas, "ImgLevelPanel", kit::kCentre, kPanelCentre, kPanelSize);
    engine::GameObject& classic_body = classic.gameObject();
    ui::Label& level_caption = kit::MakeLabel(scene, classic_body, "TxtLevel:", "", kit::kTop, {0, -45}, {260, 60},
                                              kit::kHeaderFont, kit::kGold);
    translated.emplace_back(&level_caption);
    ui::Label& level_number = kit::MakeLabel(scene, classic_body, "LblLevelNumber", "1", kit::kCentre, {0, 20},
                                             {270, 190}, game::InventoryManager::kLargeLevelFont);
    level_number.bold = true;
    ui::Button& lower = kit::MakeButton(scene, classic_body, "BtnPrev", "<", kit::kBottom, {-65, 65}, {100, kit::kTouchTarget},
                                        kit::kButton, kit::kHeaderFont);
    ui::Button& raise = kit::MakeButton(scene, classic_body, "BtnNext", ">", kit::kBottom, {65, 65}, {100, kit::kTouchTarget},
                                        kit::kButton, kit::kHeaderFont);
    for (ui::Button* b : {&lower, &raise}) {
        kit::AddSound(b->gameObject(), "ui_click");
        b->gameObject().AddComponent<game::InventoryLvlButton>();
    }

    // ---- the Arena record, in the same place; shown instead of the level panel in Arena mode -----
    ui::Image& arena = kit::MakePanel(scene, canvas, "ImgArenaPanel", kit::kCentre, kPanelCentre, kPanelSize);
    engine::GameObject& arena_body = arena.gameObject();
    ui::Label& arena_caption = kit::MakeLabel(scene, arena_body, "TxtArena", "", kit::kTop, {0, -45}, {260, 60},
                                              kit::kHeaderFont, kit::kGold);
    translated.emplace_back(&arena_caption);
    engine::GameObject& record = scene.CreateObject("ArenaRecord", &arena_body);
    kit::Place(record, kit::kCentre, {0, 0}, {270, 120});
    kit::MakeLabel(scene, record, "LblRecord", "", kit::kCentre, {0, 0}, {270, 120}, kit::kHeaderFont);
    record.AddComponent<game::InventoryArenaRecordInfo>();

    auto& translate = scene.CreateObject("TranslateSystem").AddComponent<game::TranslateSystem>();
    translate.txt_short = translated;
    kit::AddNotice(scene, canvas);

    manager.txt_lvl_num = &level_number;
    // The panels' root objects (the framed edges) are what is shown and hidden.
    if (engine::GameObject* edge = classic_body.transform().parent()) manager.classic_obj = edge;
    if (engine::GameObject* edge = arena_body.transform().parent()) {
        manager.arena_obj = edge;
        edge->SetActive(false);
    }
}

}  // namespace content
