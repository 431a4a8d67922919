/*
 * Builds the guild screen on four canvases stacked by number: the list (0), the header with the
 * scroll buttons (1), the unit sheet with the big pictures (2) and notices (3). The manager and
 * its helper components are created first, the visible parts after them, and the pointers between
 * them are filled in once both ends exist. Rows, scroll buttons, swipe, purchase button and
 * manager therefore refer to each other through plain pointers to objects that live in the scene.
 * The sheet is hidden at the end, after everything inside it has been built and connected.
 */
#include "content/scenes/guild_scene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/avatar_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_store.h"
#include "game/battle/units/unit_data_loader.h"
#include "game/menus/guild_exit_button.h"
#include "game/menus/guild_manager.h"
#include "game/menus/guild_purchase_button.h"
#include "game/menus/guild_scroll_button.h"
#include "game/menus/guild_scroll_menu.h"
#include "game/menus/guild_swipe.h"
#include "game/menus/guild_take_unit_stats.h"
#include "game/menus/guild_unit_button.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_gold_and_gems_info.h"
#include "game/presentation/button_click_animation.h"
#include "game/texts/guild_unit_info.h"
#include "game/texts/translate_system.h"

namespace content {
namespace {

using engine::Vec2;
namespace ui = engine::ui;
namespace sprites = game::art::ui_sprites;

// Cheapest first, so a new player finds what they can afford at the top of the list.
constexpr std::array<std::string_view, 14> kGuildUnits{
    "Warrior",     "Archer", "Thief",  "Knight",     "Ninja",     "Necromancer", "Elf Maiden",
    "Steel Bat",   "Tinker", "Paladin", "Gunslinger", "Shieldman", "Megumi",      "Dark Knight",
};

// The list: a column of rows whose top starts 200 canvas pixels above the screen's centre, just
// under the header. The four pages place it at 1, 2.3, 3.65 and 4.95 times that height, about
// 265 pixels (nearly three rows) apart, and the last page shows the last row.
constexpr float kListTop = 200;
// Centre of the list. With rows 580 wide it covers -540 to 40, and the scroll buttons are placed
// relative to it, so moving the list moves them too.
constexpr float kListX = -250;
// Distance from one row's top to the next. Rows are 84 high, so 10 pixels stay free between them.
// The page positions described above were worked out with this value: on the last page the list's
// top is at 200 * 4.95 = 990, and the fourteenth row's centre at 990 - 42 - 13 * 94 = -274.
constexpr float kRowPitch = 94;
constexpr Vec2 kRowSize{580, 84};
constexpr float kHeaderHeight = 150;
// Together with the size below, the sheet covers x from -610 to 170 and y from -340 to 260.
constexpr Vec2 kSheetCentre{-220, -40};
constexpr Vec2 kSheetSize{780, 600};
// To the right of the sheet, whose edge is at 170. At height 320 a picture may be up to 480 wide
// (aspect 1.5) before it reaches under that edge.
constexpr Vec2 kBigAvatarCentre{410, -60};
constexpr float kBigAvatarHeight = 320;

// The flash over the sheet on each purchase: "activate" plays a white fade from any state.
std::shared_ptr<engine::AnimatorController> PurchaseFlash() {
    // Each call makes a new controller, unlike a shared static one; the scene needs just one.
    auto flash = std::make_shared<engine::AnimationClip>("PurchaseFlash", 0.4f, false);
    flash->AddColorTrack("", {{0.0f, {1, 1, 1, 0.55f}}, {0.4f, {1, 1, 1, 0}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddTrigger("activate");
    // Idle has no clip of its own. The image is created with alpha 0 and the flash ends at alpha
    // 0, so nothing shows in this state.
    controller->AddState("Idle", nullptr);
    controller->AddState("Flash", flash);
    controller->AddAnyStateTransition({"Flash", {engine::AnimatorCondition::Trigger("activate")}, std::nullopt, true});
    // The way back has no condition, so no second trigger is needed once the flash has played.
    controller->AddTransition("Flash", {"Idle", {}, 1.0f});
    return controller;
}

// What the header hands back for later wiring. The pointers own nothing: the objects belong to the
// scene, and the struct is needed only while the scene is being built.
struct Header {
    engine::GameObject* canvas = nullptr;
    ui::Label* gold = nullptr;
    ui::Label* gems = nullptr;
    std::vector<engine::Ref<ui::Label>> translated;
};

// Title, back button and balances, drawn over the list so scrolled rows pass under it.
Header BuildHeader(engine::Scene& scene) {
    Header header;
    engine::GameObject& canvas = kit::MakeCanvas(scene, "HeaderCanvas", 1);
    header.canvas = &canvas;
    ui::Image& bar = kit::MakeImage(scene, canvas, "ImgHeader", kit::kTop, {0, -kHeaderHeight / 2}, {0, kHeaderHeight},
                                    kit::kBackdrop);
    // Anchoring to both upper corners turns the width of 0 into "as wide as the canvas". Without
    // this the bar would have no width. Its centre lies 75 below the top edge, so at 150 high it
    // touches that edge exactly.
    if (auto* rect = bar.gameObject().GetComponent<ui::RectTransform>()) {
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
    }
    ui::Label& title = kit::MakeLabel(scene, canvas, "TxtGuild", "Guild", kit::kTop, {0, -60}, {500, 90},
                                      kit::kTitleFont, kit::kGold);
    title.bold = true;
    header.translated.emplace_back(&title);

    ui::Button& back = kit::MakeButton(scene, canvas, "BtnMenu", "Menu", kit::kTopLeft, {120, -60},
                                       kit::kBackButtonSize, kit::kButtonDark);
    kit::AddSound(back.gameObject(), "ui_click");
    back.gameObject().AddComponent<game::MenuButtons>();
    // Captions are looked up through a pointer that may be null, in which case there is just
    // nothing to translate.
    if (ui::Label* caption = kit::CaptionOf(back)) header.translated.emplace_back(caption);

    kit::MakeImage(scene, canvas, "ImgCoin", kit::kTopRight, {-330, -60}, {44, 44}, {1, 1, 1, 1},
                   kit::ArtSprite(sprites::kCoin));
    header.gold = &kit::MakeLabel(scene, canvas, "LblGold", "0", kit::kTopRight, {-240, -60}, {130, 50},
                                  kit::kHeaderFont, kit::kGold);
    header.gold->alignment = engine::TextAnchor::MiddleLeft;
    kit::MakeImage(scene, canvas, "ImgGem", kit::kTopRight, {-150, -60}, {40, 40}, {1, 1, 1, 1},
                   kit::ArtSprite(sprites::kGems[1]));
    header.gems = &kit::MakeLabel(scene, canvas, "LblGems", "0", kit::kTopRight, {-65, -60}, {110, 50},
                                  kit::kHeaderFont, kit::kGem);
    header.gems->alignment = engine::TextAnchor::MiddleLeft;
    return header;
}

// The scroll buttons are tinted white when usable and grey at the end of the list, so their
// face is a picture with its own colours rather than a white face tinted by the kit.
ui::Button& MakeScrollButton(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string arrow,
                             Vec2 position) {
    const engine::Sprite round = kit::ArtSprite(sprites::kButtonRound);
    // When the round picture is missing, a plain white sprite takes its place, so the tint still
    // has something to colour.
    ui::Image& face = kit::MakeImage(scene, parent, std::move(name), kit::kCentre, position,
                                     {kit::kTouchTarget, kit::kTouchTarget}, {1, 1, 1, 1},
                                     round.valid() ? round : engine::Sprites::White());
    kit::MakeLabel(scene, face.gameObject(), "TxtArrow", std::move(arrow), kit::kCentre, {0, 2}, {80, 80},
                   kit::kHeaderFont, kit::kBackdrop);
    auto& button = face.gameObject().AddComponent<ui::Button>();
    // Names the face as the graphic that takes the button's tint; the arrow keeps its own colour.
    button.targetGraphic = engine::Ref<ui::Graphic>(&face);
    return button;
}

// One list row: avatar, info label, gold price group, gems price group, in the order the button
// reads its children.
game::GuildUnitButton& BuildUnitRow(engine::Scene& scene, engine::GameObject& content, std::string_view unit_class,
                                    int row, engine::GameObject& big_avatar) {
    // Positions count down from the top of the content, with half a row added because the position
    // marks the row's centre: row 0 lies at -42, row 1 at -136 and row 13 at -1264.
    ui::Image& face = kit::MakeImage(scene, content, "Btn" + std::string(unit_class), kit::kTop,
                                     {0, -kRowSize.y / 2 - row * kRowPitch}, kRowSize, kit::kButtonDark,
                                     kit::ArtSprite(sprites::kPanel));
    engine::GameObject& o = face.gameObject();
    const float aspect = game::art::AvatarAspect(unit_class);
    // The height is fixed at 70 and the width follows the aspect, so a picture of aspect 0.8 is 56
    // wide. It ignores touches so that a tap on it goes to the row's button.
    kit::MakeImage(scene, o, "ImgAvatar", kit::kLeft, {50, 0}, {70 * aspect, 70}, {1, 1, 1, 1},
                   kit::AvatarPicture(unit_class))
        .raycastTarget = false;
    ui::Label& info = kit::MakeLabel(scene, o, "LblInfo", "", kit::kLeft, {270, 0}, {320, 70}, kit::kBodyFont);
    info.alignment = engine::TextAnchor::MiddleLeft;

    engine::GameObject& gold = scene.CreateObject("GoldCost", &o);
    kit::Place(gold, kit::kRight, {-80, 0}, {140, 60});
    kit::MakeLabel(scene, gold, "LblGoldCost", "", kit::kCentre, {-18, 0}, {100, 50}, kit::kBodyFont, kit::kGold)
        .alignment = engine::TextAnchor::MiddleRight;
    kit::MakeImage(scene, gold, "ImgCoin", kit::kRight, {-20, 0}, {34, 34}, {1, 1, 1, 1}, kit::ArtSprite(sprites::kCoin))
        .raycastTarget = false;

    // Occupies the same rectangle as the gold group, so the two prices can be read only when one
    // of the groups is hidden.
    engine::GameObject& gems = scene.CreateObject("GemsCost", &o);
    kit::Place(gems, kit::kRight, {-80, 0}, {140, 60});
    kit::MakeLabel(scene, gems, "LblGemCost", "", kit::kCentre, {-18, 0}, {100, 50}, kit::kBodyFont, kit::kGem)
        .alignment = engine::TextAnchor::MiddleRight;
    kit::MakeImage(scene, gems, "ImgGem", kit::kRight, {-20, 0}, {30, 30}, {1, 1, 1, 1},
                   kit::ArtSprite(sprites::kGems[1]))
        .raycastTarget = false;

    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = engine::Ref<ui::Graphic>(&face);
    auto& row_button = o.AddComponent<game::GuildUnitButton>();
    // The row keeps just the address, so the picture must already exist and has to stay in the
    // scene as long as the row does.
    row_button.big_avatar = &big_avatar;
    return row_button;
}

}  // namespace

// The span points at a constant array with static storage, so callers may keep it for as long as
// the program runs.
std::span<const std::string_view> GuildUnitClasses() { return kGuildUnits; }

void BuildGuildScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    kit::AddBackButton(scene, {"BtnClose", "BtnMenu"});

    // The guild's own object first: the buttons find the published manager on their first tick,
    // and the manager fetches its helpers from this object when it is created.
    engine::GameObject& guild = scene.CreateObject("GuildManager");
    kit::AddSound(guild, "ui_open");
    // The labels it writes to belong to the header, which does not exist yet; they are assigned
    // near the end of this function.
    auto& money = guild.AddComponent<game::MenuGoldAndGemsInfo>();
    guild.AddComponent<game::GuildUnitInfo>();
    auto& stats = guild.AddComponent<game::GuildTakeUnitStats>();
    // Copies the data of each listed kind. A kind the registry does not know is skipped, so
    // units_data can be shorter than the list, and an index in one is then not an index in the
    // other.
    for (std::string_view unit_class : kGuildUnits)
        if (const game::UnitData* data = game::UnitDataRegistry::Shipped().FindUnitData(unit_class))
            stats.units_data.push_back(*data);
    auto& manager = guild.AddComponent<game::GuildManager>();

    // ---- the list -------------------------------------------------------------------------------
    engine::GameObject& canvas = kit::MakeCanvas(scene, "Canvas", 0);
    kit::Fill(kit::MakeImage(scene, canvas, "ImgBackdrop", kit::kCentre, {0, 0}, {0, 0}, kit::kBackdrop).gameObject());
    engine::GameObject& content = scene.CreateObject("ScrollContent", &canvas);
    ui::RectTransform& content_rect =
        kit::Place(content, kit::kCentre, {kListX, kListTop}, {kRowSize.x, kRowPitch * kGuildUnits.size()});
    // With the pivot on the top edge, the content's y position is where its first row begins. The
    // content is 14 * 94 = 1316 high, so with a centred pivot the same y of 200 would put the top
    // at 858.
    content_rect.pivot = {0.5f, 1.0f};

    // ---- the sheet and the big pictures, over everything but the scene flow -----------------------
    engine::GameObject& sheet_canvas = kit::MakeCanvas(scene, "SheetCanvas", 2);
    // Root of the sheet and its shade; this is the object that is switched on and off. The big
    // pictures are not below it but directly on the canvas, so hiding it does not hide them.
    engine::GameObject& menu = scene.CreateObject("Menu", &sheet_canvas);
    kit::Fill(menu);
    // The shade catches every tap around the sheet, so the list cannot be used behind it.
    kit::Fill(kit::MakeImage(scene, menu, "ImgShade", kit::kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}).gameObject());
    ui::Image& body = kit::MakePanel(scene, menu, "ImgSheet", kit::kCentre, kSheetCentre, kSheetSize);
    engine::GameObject& sheet = body.gameObject();
    // Leaves a margin of 30 on both sides: 780 - 60 = 720.
    const float inner = kSheetSize.x - 60;

    ui::Label& title = kit::MakeLabel(scene, sheet, "LblTitle", "", kit::kTop, {0, -40}, {inner, 50}, kit::kHeaderFont,
                                      kit::kGold);
    title.bold = true;
    ui::Label& name = kit::MakeLabel(scene, sheet, "LblUnitName", "", kit::kTop, {0, -108}, {inner, 76},
                                     kit::kButtonFont);
    // The texts are stacked by hand. This one covers 150 to 280 below the sheet's top, which is 20
    // above the middle, and the perks start at the middle. A taller box here runs into them.
    ui::Label& lore = kit::MakeLabel(scene, sheet, "LblUnitInfo", "", kit::kTop, {0, -215}, {inner, 130},
                                     kit::kSmallFont, kit::kTextDim);
    ui::Label& perks = kit::MakeLabel(scene, sheet, "LblUnitPerks", "", kit::kLeft, {200, -85}, {340, 170},
                                      kit::kSmallFont);
    perks.alignment = engine::TextAnchor::UpperLeft;
    ui::Label& unit_stats = kit::MakeLabel(scene, sheet, "LblUnitStats", "", kit::kRight, {-190, -60}, {340, 90},
                                           kit::kBodyFont, kit::kText);
    unit_stats.alignment = engine::TextAnchor::MiddleLeft;

    // The purchase button carries its price: gold for an unlock, "balance - price" in gems for
    // an upgrade.
    ui::Button& buy = kit::MakeButton(scene, sheet, "BtnPurchase", "", kit::kBottomRight, {-190, 78}, {300, kit::kTouchTarget},
                                      kit::kButtonGreen);
    engine::GameObject& buy_object = buy.gameObject();
    // Both price groups fill the whole button and overlap, so the manager receives each of them
    // separately, to be shown in turn.
    engine::GameObject& gold_group = scene.CreateObject("GoldCost", &buy_object);
    kit::Fill(gold_group);
    ui::Label& gold_cost = kit::MakeLabel(scene, gold_group, "LblGoldCost", "", kit::kCentre, {-20, 2}, {180, 60},
                                          kit::kButtonFont, kit::kGold);
    gold_cost.bold = true;
    kit::MakeImage(scene, gold_group, "ImgCoin", kit::kCentre, {95, 2}, {40, 40}, {1, 1, 1, 1},
                   kit::ArtSprite(sprites::kCoin))
        .raycastTarget = false;
    engine::GameObject& gems_group = scene.CreateObject("GemsCost", &buy_object);
    kit::Fill(gems_group);
    // Right-aligned and ending 10 left of the button's middle, with the price box starting 5 left
    // of it, so balance, price and gem picture read as one line.
    ui::Label& current_gems = kit::MakeLabel(scene, gems_group, "LblCurrentGems", "", kit::kCentre, {-70, 2},
                                             {120, 60}, kit::kButtonFont, kit::kGem);
    current_gems.alignment = engine::TextAnchor::MiddleRight;
    ui::Label& gems_cost = kit::MakeLabel(scene, gems_group, "LblGemsCost", "", kit::kCentre, {30, 2}, {70, 60},
                                          kit::kButtonFont, kit::kGem);
    gems_cost.bold = true;
    kit::MakeImage(scene, gems_group, "ImgGem", kit::kCentre, {95, 2}, {36, 36}, {1, 1, 1, 1},
                   kit::ArtSprite(sprites::kGems[1]))
        .raycastTarget = false;
    kit::AddSound(buy_object, "ui_purchase");
    auto& purchase = buy_object.AddComponent<game::GuildPurchaseButton>();

    ui::Button& close = kit::MakeButton(scene, sheet, "BtnClose", "X", kit::kTopRight, {-42, -42}, {64, 64},
                                        kit::kButtonRed);
    // Sets the area that reacts to touch apart from the drawn 64-pixel face, and shifts it 8
    // pixels left and down, towards the inside of the sheet.
    kit::Reach(close, {kit::kTouchTarget, kit::kTouchTarget}, {-8, -8});
    kit::AddSound(close.gameObject(), "ui_click");
    close.gameObject().AddComponent<game::ButtonClickAnimation>();
    close.gameObject().AddComponent<game::GuildExitButton>();

    // Last, so it lies over the sheet; it lets taps through.
    ui::Image& flash = kit::MakeImage(scene, sheet, "ImgFlash", kit::kCentre, {0, 0}, {0, 0}, {1, 1, 1, 0});
    kit::Fill(flash.gameObject());
    flash.raycastTarget = false;
    auto& flash_animator = flash.gameObject().AddComponent<engine::Animator>(PurchaseFlash());
    // Wired here and not where the button is made, because the flash has to be the sheet's last
    // child and so comes into being later.
    purchase.fade_obj = &flash_animator;
    // The name must match the trigger added in PurchaseFlash.
    purchase.fade_activate = flash_animator.RequireParameter("activate", engine::AnimatorParameterType::Trigger);

    // ---- list rows, each with its big picture ------------------------------------------------------
    int row = 0;
    for (std::string_view unit_class : kGuildUnits) {
        const float aspect = game::art::AvatarAspect(unit_class);
        // All big pictures share one spot, and their canvas order puts them above the shade, since
        // they are created after the sheet.
        ui::Image& big = kit::MakeImage(scene, sheet_canvas, "BigAvatar" + std::string(unit_class), kit::kCentre,
                                        kBigAvatarCentre, {kBigAvatarHeight * aspect, kBigAvatarHeight}, {1, 1, 1, 1},
                                        kit::AvatarPicture(unit_class));
        big.raycastTarget = false;
        // Each starts hidden; otherwise all fourteen would be drawn on top of each other.
        big.gameObject().SetActive(false);
        // The row index grows with each kind, so the order of kGuildUnits is the order on screen.
        BuildUnitRow(scene, content, unit_class, row++, big.gameObject());
    }
    auto& scroll = content.AddComponent<game::GuildScrollMenu>();

    Header header = BuildHeader(scene);

    // ---- scroll buttons ------------------------------------------------------------------------------
    engine::GameObject& header_canvas = *header.canvas;
    // They live on the header canvas, so they stay put while the list moves and lie under the open
    // sheet. Their centre is at x = -250 + 370 = 120, which is 80 to the right of the list's edge.
    ui::Button& up = MakeScrollButton(scene, header_canvas, "BtnUp", "\u25B2", {kListX + 370, 120});
    ui::Button& down = MakeScrollButton(scene, header_canvas, "BtnDown", "\u25BC", {kListX + 370, -260});
    kit::AddSound(up.gameObject(), "ui_scroll");
    kit::AddSound(down.gameObject(), "ui_scroll");
    auto& up_scroll = up.gameObject().AddComponent<game::GuildScrollButton>();
    auto& down_scroll = down.gameObject().AddComponent<game::GuildScrollButton>();
    // Each button also points at its counterpart, which is why both components are created before
    // either is filled in.
    up_scroll.scroll_menu = &scroll;
    up_scroll.scroll_button = &down_scroll;
    down_scroll.scroll_menu = &scroll;
    down_scroll.scroll_button = &up_scroll;
    // Swiping uses the same scroll menu and the same two buttons as tapping, so both ways of
    // scrolling work on one shared position.
    auto& swipe = content.AddComponent<game::GuildSwipe>();
    swipe.scroll_menu = &scroll;
    swipe.up_button = &up_scroll;
    swipe.down_button = &down_scroll;
    swipe.sheet = &menu;

    money.txt_gold = header.gold;
    money.txt_gems = header.gems;
    auto& translate = scene.CreateObject("TranslateSystem").AddComponent<game::TranslateSystem>();
    // The list of references is copied, so it does not matter that the local header goes away when
    // this function returns.
    translate.txt_short = header.translated;

    // The manager was created before any of these objects, so its fields are filled only now. A
    // new sheet element that the manager must update needs its pointer set here as well, before
    // the scene's first tick.
    manager.menu = &menu;
    manager.menu_gold_obj = &gold_group;
    manager.menu_gems_obj = &gems_group;
    manager.txt_gold_cost = &gold_cost;
    manager.txt_current_gems = &current_gems;
    manager.txt_gems_cost = &gems_cost;
    manager.txt_menu_title = &title;
    manager.txt_unit_name = &name;
    manager.txt_unit_info = &lore;
    manager.txt_unit_perks = &perks;
    manager.txt_unit_stats = &unit_stats;
    // The sheet starts closed; the purchase button gets its first tick when it first opens.
    menu.SetActive(false);
    // The highest canvas number here, so a notice can be seen even while the sheet is open.
    kit::AddNotice(scene, kit::MakeCanvas(scene, "NoticeCanvas", 3));
}

}  // namespace content
