/*
 * Builds the whole menu as one object tree: a helper per screen region creates its widgets under a
 * shared canvas, and later siblings cover earlier ones, so the order of the calls in
 * BuildMenuScene is the drawing order. Widgets whose content is supplied at run time start empty,
 * and the behaviour that needs them receives references to them as soon as they exist. Captions to
 * be translated are gathered in one list that passes through the helpers and goes to the
 * TranslateSystem at the very end. The two panels are built in full and left hidden, each
 * reachable through references held by the buttons that work with it.
 */
#include "content/scenes/menu_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"
#include "engine/ui/slider.h"
#include "game/battle/control/player_lvl_info.h"
#include "game/menus/gamemode_buttons.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_gold_and_gems_info.h"
#include "game/menus/settings_language_button.h"
#include "game/menus/settings_menu_button.h"
#include "game/menus/settings_sound_button.h"
#include "game/presentation/button_click_animation.h"
#include "game/presentation/music_manager.h"
#include "game/presentation/play_button_animation.h"
#include "game/texts/translate_system.h"

namespace content {

namespace {

using namespace kit;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

// The switch pictures of the settings panel: off (index 0) and on (index 1).
std::array<engine::Sprite, 2> SwitchSprites() {
    // The lambda runs on the first call only; later calls copy the finished array, so the pictures
    // are not painted again when the menu is rebuilt.
    static const std::array<engine::Sprite, 2> sprites = [] {
        auto make = [](const char* name, Color face) {
            // A picture already in the store under this name is reused rather than generated a
            // second time.
            if (const engine::Sprite* made = engine::Sprites::store().Find(name)) return *made;
            return engine::Sprites::Generate(name, 300, 64, [=](engine::CanvasPainter& p) {
                // Green when on, grey when off, raised like the other keys.
                p.FillRoundedRect({0, 0}, {300, 64}, 16, {face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, 1});
                // The face ends at y 58 of 64, which leaves a 6 pixel strip of the darker shade
                // showing as the lower edge. That shade is 0.6 of the face: the green byte 160 of
                // the "on" picture becomes 96.
                p.FillRoundedRect({0, 0}, {300, 58}, 16, face);
                p.FillRoundedRect({4, 3}, {296, 24}, 10, {1, 1, 1, 0.25f});
            });
        };
        return std::array<engine::Sprite, 2>{make("menu/SwitchOff", Color::FromBytes(96, 96, 112)),
                                             make("menu/SwitchOn", Color::FromBytes(74, 160, 84))};
    }();
    return sprites;
}

// Hands back the button it was given, so a call can be wrapped around MakeButton and the result
// used at once.
ui::Button& ClickAnimated(ui::Button& button) {
    button.gameObject().AddComponent<game::ButtonClickAnimation>();
    return button;
}

// Layers are created from back to front: field, veil, title band, heroes. The title comes from a
// later call and so lies over all of them.
void Backdrop(engine::Scene& scene, GameObject& canvas) {
    ui::Image& back = MakeImage(scene, canvas, "Background", kCentre, {0, 0}, {0, 0}, {1, 1, 1, 1},
                                ArtSprite("Background/SummerField/Ground"));
    Fill(back.gameObject());
    // White leaves the picture's own colours untouched, but with no picture it would fill the
    // screen with plain white, so the backdrop colour takes its place.
    if (!back.sprite.valid()) back.color = kBackdrop;
    // A dusk veil over the field keeps the captions readable on a bright picture.
    ui::Image& veil = MakeImage(scene, canvas, "Veil", kCentre, {0, 0}, {0, 0}, {0.05f, 0.06f, 0.12f, 0.45f});
    Fill(veil.gameObject());
    ui::Image& band = MakeImage(scene, canvas, "TitleBand", kTop, {0, -175}, {0, 150}, {0.05f, 0.05f, 0.1f, 0.45f});
    // The anchors are pulled apart to the two top corners, so the band, created with width 0,
    // takes its width from the canvas while its height stays 150. Its y of -175 is the title's,
    // which keeps the two aligned.
    band.gameObject().GetComponent<ui::RectTransform>()->anchorMin = {0, 1};
    band.gameObject().GetComponent<ui::RectTransform>()->anchorMax = {1, 1};

    // Two heroes of the guild either side of the title.
    struct Hero {
        const char* sprite;
        Vec2 position;
    };
    for (const Hero& hero : {Hero{"Avatar/Warrior", {-430, 60}}, Hero{"Avatar/Knight", {430, 60}}}) {
        const engine::Sprite avatar = ArtSprite(hero.sprite);
        // With no avatar picture the hero is left out altogether; an image without a sprite would
        // show as a white square of 220 by 220.
        if (!avatar.valid()) continue;
        MakeImage(scene, canvas, std::string("Hero") + hero.sprite, kCentre, hero.position, {220, 220}, {1, 1, 1, 1},
                  avatar);
    }
}

// The shadow is the same text, 4 to the right and 4 lower, and must be created first so that the
// gold caption covers it.
void Title(engine::Scene& scene, GameObject& canvas) {
    MakeLabel(scene, canvas, "TitleShadow", "LANEBOUND", kTop, {4, -179}, {1000, 120}, 104, {0, 0, 0, 0.6f}).bold = true;
    MakeLabel(scene, canvas, "Title", "LANEBOUND", kTop, {0, -175}, {1000, 120}, 104, kGold).bold = true;
}

void PlayerLevel(engine::Scene& scene, GameObject& canvas) {
    // The position and size apply to the panel's edge, while MakePanel returns the body inside it.
    // The children below are therefore laid out in the body's 332 by 76, not in 340 by 84.
    ui::Image& body = MakePanel(scene, canvas, "PlayerLevelPanel", kTopLeft, {190, -52}, {340, 84});
    GameObject& panel = body.gameObject();
    ui::Label& level = MakeLabel(scene, panel, "TxtPlayerLvl", "", kTopLeft, {166, -20}, {310, 32}, kBodyFont, kText);
    level.alignment = engine::TextAnchor::MiddleLeft;
    level.bold = true;
    // The frame is 310 by 20 and the track 304 by 14 about the same centre, so a rim of 3 shows on
    // every side.
    MakeImage(scene, panel, "XpFrame", kBottomLeft, {166, 22}, {310, 20}, kPanelEdge);
    ui::Image& track = MakeImage(scene, panel, "XpBar", kBottomLeft, {166, 22}, {304, 14}, {0.1f, 0.1f, 0.16f, 1});
    ui::Image& fill = MakeImage(scene, track.gameObject(), "Fill", kCentre, {0, 0}, {304, 14}, kGem);
    // The Filled type makes the image show only the part given by its fill amount; the slider gets
    // this image as its bar.
    fill.type = ui::ImageType::Filled;
    auto& slider = track.gameObject().AddComponent<ui::Slider>();
    slider.fillImage = Ref<ui::Image>(&fill);
    ui::Label& xp = MakeLabel(scene, track.gameObject(), "TxtPlayerXp", "", kCentre, {0, 0}, {304, 14}, 12, kText);
    xp.bold = true;

    // Added last because its three references point to widgets created above. The level and
    // experience labels stay empty until they are given a text.
    auto& info = panel.AddComponent<game::PlayerLvlInfo>();
    info.slider = Ref<ui::Slider>(&slider);
    info.txt_player_lvl = Ref<ui::Label>(&level);
    info.txt_player_xp = Ref<ui::Label>(&xp);
}

void Balances(engine::Scene& scene, GameObject& canvas) {
    ui::Image& body = MakePanel(scene, canvas, "BalancePanel", kTopRight, {-170, -52}, {300, 84});
    GameObject& panel = body.gameObject();
    // The colour passed to MakeImage is overwritten at once: white when the coin picture exists,
    // so it is shown untinted, or gold when it does not, so a plain gold square stands in. The gem
    // below follows the same rule.
    MakeImage(scene, panel, "CoinIcon", kLeft, {30, 0}, {40, 40}, kGold, ArtSprite("UI/Coin")).color =
        ArtSprite("UI/Coin").valid() ? Color{1, 1, 1, 1} : kGold;
    ui::Label& gold = MakeLabel(scene, panel, "TxtGold", "0", kLeft, {105, 0}, {100, 40}, kBodyFont, kGold);
    gold.alignment = engine::TextAnchor::MiddleLeft;
    gold.bold = true;
    MakeImage(scene, panel, "GemIcon", kLeft, {175, 0}, {36, 36}, kGem, ArtSprite("UI/GemBlue")).color =
        ArtSprite("UI/GemBlue").valid() ? Color{1, 1, 1, 1} : kGem;
    ui::Label& gems = MakeLabel(scene, panel, "TxtGems", "0", kLeft, {240, 0}, {80, 40}, kBodyFont, kGem);
    gems.alignment = engine::TextAnchor::MiddleLeft;
    gems.bold = true;

    // The two labels read "0" until their text is changed through these references.
    auto& info = panel.AddComponent<game::MenuGoldAndGemsInfo>();
    info.txt_gold = Ref<ui::Label>(&gold);
    info.txt_gems = Ref<ui::Label>(&gems);
}

// The screens the menu leads to, along the bottom.
void Navigation(engine::Scene& scene, GameObject& canvas, std::vector<Ref<ui::Label>>& translated) {
    struct Entry {
        const char* name;
        Color color;
    };
    const std::array<Entry, 4> entries{{
        {"BtnInventory", kButtonDark},
        {"BtnGuild", kButtonDark},
        {"BtnStats", kButtonDark},
        {"BtnDonation", kButtonGreen},
    }};
    for (size_t i = 0; i < entries.size(); ++i) {
        // Gives the centres -450, -150, 150 and 450, a row symmetric about the middle; buttons 280
        // wide at steps of 300 leave gaps of 20.
        const float x = -450.0f + 300.0f * static_cast<float>(i);
        ui::Button& button = ClickAnimated(
            MakeButton(scene, canvas, entries[i].name, "", kBottom, {x, 80}, {280, kTouchTarget}, entries[i].color, 26));
        AddClickSound(button.gameObject());
        // Every entry gets the same component with no setting of its own, so apart from place and
        // colour only the object's name tells these buttons apart. Treat the names as part of the
        // behaviour when changing them.
        button.gameObject().AddComponent<game::MenuButtons>();
        translated.emplace_back(CaptionOf(button));
    }
}

// The button that opens the settings. It is built with the menu's own buttons, before the
// game-mode panel, so that panel's dim layer covers it like everything else on the menu.
game::SettingsMenuButton& SettingsButton(engine::Scene& scene, GameObject& canvas,
                                         std::vector<Ref<ui::Label>>& translated) {
    ui::Button& open = ClickAnimated(
        MakeButton(scene, canvas, "BtnSettings", "", kTopRight, {-130, -152}, {220, kTouchTarget}, kButtonDark, 26));
    AddClickSound(open.gameObject());
    translated.emplace_back(CaptionOf(open));
    // The component is returned unfinished, because the panel it refers to does not exist yet;
    // SettingsPanel fills in its settings_menu.
    return open.gameObject().AddComponent<game::SettingsMenuButton>();
}

// Needs the opener from SettingsButton, so it has to run after it. The opener and the panel's own
// back button carry the same component type and both refer to this one root object.
void SettingsPanel(engine::Scene& scene, GameObject& canvas, game::SettingsMenuButton& opener,
                   std::vector<Ref<ui::Label>>& translated) {
    // A dim layer under the panel catches the touches meant for the menu behind it.
    ui::Image& overlay = MakeImage(scene, canvas, "SettingsPanel", kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
    Fill(overlay.gameObject());
    GameObject& root = overlay.gameObject();
    // Hidden before its switches get their behaviours, so each wakes with its pictures set.
    root.SetActive(false);
    opener.settings_menu = Ref<GameObject>(&root);

    ui::Image& body = MakePanel(scene, root, "SettingsFrame", kCentre, {0, 0}, {600, 620});
    GameObject& panel = body.gameObject();
    ui::Label& title = MakeLabel(scene, panel, "TxtSettings", "", kTop, {0, -45}, {500, 56}, kHeaderFont, kGold);
    title.bold = true;
    translated.emplace_back(&title);

    const auto sprites = SwitchSprites();
    // The two switches differ only in name and height: sound at 150 and music at 40, above the
    // language row at -75.
    for (const auto& [name, y] : {std::pair{"BtnSound", 150.0f}, std::pair{"BtnMusic", 40.0f}}) {
        ui::Button& button = MakeButton(scene, panel, name, "", kCentre, {0, y}, {300, kTouchTarget}, {1, 1, 1, 1});
        // Replaces the face made by MakeButton with the "off" picture as a starting state. The
        // button's colour is white, so the grey or green of the picture comes through unchanged.
        button.gameObject().GetComponent<ui::Image>()->sprite = sprites[0];
        AddClickSound(button.gameObject());
        auto& sw = button.gameObject().AddComponent<game::SettingsSoundButton>();
        sw.sprites = sprites;
    }
    // Each language switch must refer to the other, and the second does not exist while the first
    // is being set up, so pointers are collected here and linked after the loop.
    std::array<game::SettingsLanguageButton*, 2> languages{};
    const std::array<std::pair<const char*, float>, 2> languageRows{{{"BtnEnglish", -140.0f}, {"BtnRussian", 140.0f}}};
    for (size_t i = 0; i < languageRows.size(); ++i) {
        const auto& [name, x] = languageRows[i];
        // Language names are shown in their own language, so either can be found from the other.
        const char* caption = i == 0 ? "English" : "Русский";
        ui::Button& button =
            MakeButton(scene, panel, name, caption, kCentre, {x, -75}, {240, kTouchTarget}, {1, 1, 1, 1});
        AddClickSound(button.gameObject());
        auto& lang = button.gameObject().AddComponent<game::SettingsLanguageButton>();
        lang.sprites = sprites;
        languages[i] = &lang;
    }
    // The links go both ways: English refers to Russian and Russian to English.
    languages[0]->other_button = Ref<game::SettingsLanguageButton>(languages[1]);
    languages[1]->other_button = Ref<game::SettingsLanguageButton>(languages[0]);

    ui::Button& back =
        ClickAnimated(MakeButton(scene, panel, "BtnBack", "", kBottom, {0, 70}, {220, kTouchTarget}, kButton));
    AddClickSound(back.gameObject());
    // Carries the same reference as the opener, so both act on the full overlay, dim layer
    // included, and not just on the framed box.
    back.gameObject().AddComponent<game::SettingsMenuButton>().settings_menu = Ref<GameObject>(&root);
    translated.emplace_back(CaptionOf(back));
}

// Builds the opening button first and the overlay after it, so the dim layer covers that button as
// well. Four buttons share the GamemodeButtons type: the opener, the two modes and the close
// button; they differ in the outlines they are given.
void GamemodePanel(engine::Scene& scene, GameObject& canvas, std::vector<Ref<ui::Label>>& translated) {
    // "Tap to play": the big call to action opens the mode choice.
    ui::Button& tap = ClickAnimated(MakeButton(scene, canvas, "BtnGamemode", "", kCentre, {0, -20}, {620, 130}, kButton, 42));
    AddClickSound(tap.gameObject());
    // The animation sits on the caption's object, while the click animation sits on the button's,
    // so the two do not work on the same object.
    CaptionOf(tap)->gameObject().AddComponent<game::PlayButtonAnimation>();
    auto& opener = tap.gameObject().AddComponent<game::GamemodeButtons>();

    ui::Image& overlay = MakeImage(scene, canvas, "GamemodePanel", kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
    Fill(overlay.gameObject());
    GameObject& root = overlay.gameObject();

    ui::Image& body = MakePanel(scene, root, "GamemodeFrame", kCentre, {0, 0}, {700, 470});
    GameObject& panel = body.gameObject();
    ui::Label& title = MakeLabel(scene, panel, "TxtChoose  gamemode:", "", kTop, {0, -48}, {640, 56}, kHeaderFont, kGold);
    title.bold = true;
    translated.emplace_back(&title);

    // The outlines light behind the picked mode.
    const Vec2 outlineSize{298, kTouchTarget + 18};
    // Both outlines are created before the mode buttons, so they lie behind them. At 298 wide
    // against 280, a rim of 9 shows left and right; being 18 taller but centred 3 lower, they show
    // 12 below and 6 above.
    ui::Image& classicOutline =
        MakeImage(scene, panel, "OutlineClassic", kCentre, {-160, 72}, outlineSize, kGold, PanelFace(outlineSize));
    ui::Image& arenaOutline =
        MakeImage(scene, panel, "OutlineArena", kCentre, {160, 72}, outlineSize, kGold, PanelFace(outlineSize));
    ui::Button& classic =
        MakeButton(scene, panel, "BtnClassic", "", kCentre, {-160, 75}, {280, kTouchTarget}, kButtonDark);
    ui::Button& arena = MakeButton(scene, panel, "BtnArena", "", kCentre, {160, 75}, {280, kTouchTarget}, kButtonRed);
    ui::Button& tower =
        MakeButton(scene, panel, "BtnTower Defenсe (soon)", "", kCentre, {0, -35}, {600, 76}, kButtonDark, 26);
    // This entry is for display: it cannot be pressed and gets neither a click sound nor a
    // behaviour, though its caption is still translated.
    tower.interactable = false;
    ui::Button& play =
        ClickAnimated(MakeButton(scene, panel, "BtnPlay", "", kBottom, {0, 70}, {300, kTouchTarget}, kButtonGreen, 36));
    // Play starts disabled, and nothing in this function enables it; each GamemodeButtons receives
    // a reference to it through wire.
    play.interactable = false;
    AddClickSound(play.gameObject());
    play.gameObject().AddComponent<game::MenuButtons>();
    // Drawn small in the corner, it answers over a full touch target.
    ui::Button& close = MakeButton(scene, panel, "BtnClose", "X", kTopRight, {-40, -40}, {64, 64}, kButtonRed, 30);
    // The touch area is moved 10 left and 10 down from the button's centre, towards the inside of
    // the panel, since the button sits in the top right corner.
    Reach(close, {kTouchTarget, kTouchTarget}, {-10, -10});
    // The close button is left out because its "X" needs no translation.
    for (ui::Button* b : {&classic, &arena, &tower, &play}) translated.emplace_back(CaptionOf(*b));

    const Ref<GameObject> menu(&root);
    const Ref<ui::Button> playRef(&play);
    // Sets what the four buttons have in common, the panel and the play button, and takes the
    // outlines as the part that varies.
    auto wire = [&](game::GamemodeButtons& b, std::vector<Ref<GameObject>> outlines) {
        b.mode_menu = menu;
        b.play_button = playRef;
        b.other_outlines = std::move(outlines);
    };
    // The opener picks no mode and therefore gets no outlines.
    wire(opener, {});
    const Ref<GameObject> classicRef(&classicOutline.gameObject()), arenaRef(&arenaOutline.gameObject());
    for (ui::Button* b : {&classic, &arena, &close}) AddClickSound(b->gameObject());
    // The order inside the lists differs on purpose of each button: a mode puts its own outline
    // first and the other one second. Keep that order when adding a mode.
    wire(classic.gameObject().AddComponent<game::GamemodeButtons>(), {classicRef, arenaRef});
    wire(arena.gameObject().AddComponent<game::GamemodeButtons>(), {arenaRef, classicRef});
    wire(close.gameObject().AddComponent<game::GamemodeButtons>(), {classicRef, arenaRef});

    classicOutline.gameObject().SetActive(false);
    arenaOutline.gameObject().SetActive(false);
    // The root is hidden only after all the wiring, unlike the settings panel, which is hidden
    // before its switches get their behaviours.
    root.SetActive(false);
}

// The music has an object of its own at the top of the scene, outside the canvas, and carries the
// tag defined by MusicManager.
void MenuMusic(engine::Scene& scene) {
    GameObject& music = scene.CreateObject("MenuMusic");
    music.SetTag(std::string(game::MusicManager::kTag));
    auto& source = music.AddComponent<engine::AudioSource>(SoundLibrary::Theme("menu"));
    source.loop = true;
    source.volume = 0.55f;
    music.AddComponent<game::MusicManager>();
}

}  // namespace

// The translated list grows across four helpers, so the TranslateSystem is created after the last
// of them. SettingsPanel comes after GamemodePanel and thus lies above it.
void BuildMenuScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    // Back closes an open panel; on the menu itself it does nothing.
    AddBackButton(scene, {"BtnClose", "BtnBack"});
    MenuMusic(scene);

    GameObject& canvas = MakeCanvas(scene, "MenuCanvas");
    std::vector<Ref<ui::Label>> translated;
    Backdrop(scene, canvas);
    Title(scene, canvas);
    PlayerLevel(scene, canvas);
    Balances(scene, canvas);
    Navigation(scene, canvas, translated);
    game::SettingsMenuButton& settings = SettingsButton(scene, canvas, translated);
    GamemodePanel(scene, canvas, translated);
    SettingsPanel(scene, canvas, settings, translated);

    GameObject& texts = scene.CreateObject("TranslateSystem");
    // The list is moved out here, so no caption can be added to it after this point.
    texts.AddComponent<game::TranslateSystem>().txt_short = std::move(translated);
}

}  // namespace content
