// The battle's menus: the pause button with its panel ("Resume", "Menu"), and the end screen
// the reward system fills ("Continue" after a victory, "Restart" after a defeat, and "Menu").
#include <string>
#include <vector>

#include "content/art/interface_art.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/scene_kit.h"
#include "engine/ui/button.h"
#include "game/battle/control/battle_speed_button.h"
#include "game/menus/default_menu_buttons.h"
#include "game/presentation/button_click_animation.h"

namespace content::battle {

namespace {

using namespace kit;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Vec2 kEndPanelSize{700, 620};

// A battle menu button: it acts by its role name and labels itself in the player's language.
ui::Button& MenuButton(engine::Scene& scene, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                       Vec2 size, Color color, const std::vector<Ref<GameObject>>& some_obj) {
    ui::Button& button = MakeButton(scene, parent, name, "", anchor, position, size, color, kButtonFont);
    GameObject& o = button.gameObject();
    o.AddComponent<game::ButtonClickAnimation>();
    AddClickSound(o);
    o.AddComponent<game::DefaultMenuButtons>().some_obj = some_obj;
    return button;
}

// A full-view dim layer that keeps touches from the battle beneath while a menu is up.
GameObject& Overlay(engine::Scene& scene, GameObject& parent, const char* name, float alpha) {
    ui::Image& dim = MakeImage(scene, parent, name, kCentre, {0, 0}, {0, 0}, {0, 0, 0, alpha});
    Fill(dim.gameObject());
    return dim.gameObject();
}

ui::Label& Line(engine::Scene& scene, GameObject& panel, const char* name, float y, float font = kBodyFont,
                Color color = kText) {
    ui::Label& label = MakeLabel(scene, panel, name, "", kTop, {0, y}, {600, 40}, font, color);
    label.bold = true;
    return label;
}

}  // namespace

Menus BuildMenus(engine::Scene& scene, GameObject& canvas, GameObject& music, Translated& texts) {
    Menus m;

    // ---- Pause ----
    // The button first, so that the panel is drawn over it; the button reads its objects when clicked.
    // Drawn slim between the base bars, it answers over a full touch target from the top edge.
    ui::Button& pauseButton = MenuButton(scene, canvas, "BtnPause", kTop, {0, -40}, {156, 60}, kButtonDark, {});
    Reach(pauseButton, {170, kTouchTarget}, {0, -10});
    // The battle speed, beside Pause and under the pause panel's dim layer. "x2" reads the same
    // in both languages.
    ui::Button& speed = MakeButton(scene, canvas, "BtnSpeed", "x2", kTop, {150, -40}, {96, 60}, kButtonDark);
    Reach(speed, {110, kTouchTarget}, {0, -10});
    speed.gameObject().AddComponent<game::ButtonClickAnimation>();
    AddClickSound(speed.gameObject());
    speed.gameObject().AddComponent<game::BattleSpeedButton>();
    GameObject& pause = Overlay(scene, canvas, "PausePanel", 0.6f);
    m.pause_panel = &pause;
    const std::vector<Ref<GameObject>> some_obj{Ref<GameObject>(&pause), Ref<GameObject>(&music)};
    pauseButton.gameObject().GetComponent<game::DefaultMenuButtons>()->some_obj = some_obj;
    ui::Image& frame = MakePanel(scene, pause, "PauseFrame", kCentre, {0, 0}, {460, 340});
    GameObject& body = frame.gameObject();
    ui::Label& title = MakeLabel(scene, body, "TxtPause", "", kTop, {0, -52}, {420, 60}, kHeaderFont + 8, kGold);
    title.bold = true;
    texts.short_texts.emplace_back(&title);
    MenuButton(scene, body, "BtnResume", kCentre, {0, 10}, {300, kTouchTarget}, kButtonGreen, some_obj);
    MenuButton(scene, body, "BtnMenu", kCentre, {0, -100}, {300, kTouchTarget}, kButtonDark, some_obj);
    pause.SetActive(false);

    // ---- End screen ----
    GameObject& end = Overlay(scene, canvas, "EndScreen", 0.55f);
    m.end_screen = &end;
    ui::Image& endFrame = MakePanel(scene, end, "EndFrame", kCentre, {0, 0}, kEndPanelSize);
    GameObject& panel = endFrame.gameObject();
    // The title sits at the horizontal centre: a Classic defeat moves it down, to x 0.
    m.txt_title = &MakeLabel(scene, panel, "EndTitle", "", kTop, {0, -70}, {620, 70}, kHeaderFont + 12, kGold);
    m.txt_title->bold = true;
    m.txt_enemies_killed = &Line(scene, panel, "EndEnemiesKilled", -150);
    m.txt_health = &Line(scene, panel, "EndHealth", -196);
    m.txt_gold = &Line(scene, panel, "EndGold", -242, kBodyFont, kGold);

    // The gem line: a gem and its text, shown only when one is won, last so that its gap is
    // the compliment's margin when no gem came.
    GameObject& gems = scene.CreateObject("GemsLine", &panel);
    Place(gems, kTop, {0, -334}, {600, 40});
    const engine::Sprite gem = ArtSprite(game::art::ui_sprites::kGems[1]);
    MakeImage(scene, gems, "GemIcon", kCentre, {-170, 0}, {34, 34}, gem.valid() ? Color{1, 1, 1, 1} : kGem, gem);
    m.txt_gems = &MakeLabel(scene, gems, "EndGems", "", kCentre, {20, 0}, {340, 40}, kBodyFont, kGem);
    m.txt_gems->bold = true;
    m.gems_line = &gems;
    gems.SetActive(false);

    m.txt_round_time = &Line(scene, panel, "EndRoundTime", -288);
    m.txt_compliment = &Line(scene, panel, "EndCompliment", -392, kHeaderFont, kGold);
    // Our own tip under the figures, in two lines at most.
    m.txt_tip = &MakeLabel(scene, panel, "EndTip", "", kTop, {0, -450}, {640, 64}, kBodyFont - 4, kText);

    // "Continue" after a victory and "Restart" after a defeat share a place; "Menu" beside them.
    const Vec2 size{260, kTouchTarget};
    ui::Button& next = MenuButton(scene, panel, "BtnContinue", kBottom, {-145, 62}, size, kButtonGreen, some_obj);
    ui::Button& repeat = MenuButton(scene, panel, "BtnRestart", kBottom, {-145, 62}, size, kButton, some_obj);
    MenuButton(scene, panel, "BtnMenu", kBottom, {145, 62}, size, kButtonDark, some_obj);
    m.continue_button = &next.gameObject();
    m.restart_button = &repeat.gameObject();
    next.gameObject().SetActive(false);
    repeat.gameObject().SetActive(false);
    end.SetActive(false);
    return m;
}

}  // namespace content::battle
