// The battle's head-up display: both bases' health bars at the top, the player's level at the
// bottom left, six unit cards along the bottom, the mana button at the bottom right, the three
// lane buttons at the left over their lanes, the boost flash and the wave and level-up banners.
#include <functional>
#include <memory>
#include <string>

#include "content/art/interface_art.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/scene_kit.h"
#include "content/sound/sound_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/battle/control/card_mana_gauge.h"
#include "game/battle/control/default_mana_button.h"
#include "game/battle/control/no_mana_cue.h"
#include "game/battle/control/default_spawn_buttons.h"
#include "game/battle/control/default_unit_button.h"
#include "game/battle/enemies/arena_wave_info.h"
#include "game/battle/enemies/new_wave_animation.h"
#include "game/data/global_data.h"
#include "game/presentation/button_click_animation.h"
#include "game/presentation/new_lvl_animation.h"

namespace content::battle {

engine::ui::Image& Decor(engine::ui::Image& image) {
    image.raycastTarget = false;
    return image;
}
engine::ui::Label& Decor(engine::ui::Label& label) {
    label.raycastTarget = false;
    return label;
}

namespace {

using namespace kit;
using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;
namespace art = game::art::ui_sprites;

constexpr Color kAllyColor = Color::FromBytes(92, 196, 96);
constexpr Color kEnemyColor = Color::FromBytes(214, 74, 62);
constexpr Color kManaBlue = Color::FromBytes(63, 127, 216);
constexpr Color kManaLight = Color::FromBytes(170, 215, 255);
constexpr Color kDisabledFace = Color::FromBytes(120, 120, 136);

// ---- Layout, canvas pixels ----
constexpr Vec2 kBasePanelSize{380, 66};
constexpr float kBasePanelX = 206, kBasePanelY = -44;  // from the top corners
// The cards' tops stay level with the bottom lane's feet line, so they never hide a unit's feet.
constexpr Vec2 kCardSize{94, 114};
constexpr float kCardPitch = 104;
constexpr float kCardY = 59;  // card centres above the bottom edge
constexpr Vec2 kManaButtonSize{196, 128};
constexpr Vec2 kManaButtonPosition{-114, 70};  // from the bottom-right corner
// A lane button hangs just below its lane's feet line, in the grass between two lanes where no
// unit stands: a unit it summons, and an enemy reaching the player's end, stay in sight.
constexpr Vec2 kLaneButtonSize{150, 84};
constexpr float kLaneButtonX = 89;     // from the left edge
constexpr float kLaneButtonDrop = 8;   // from a lane's feet line down to the button's top
constexpr float kBannerStartY = -235;  // the banners rise from here to 210 (centre-anchored)

// ---- Pictures drawn for the battle, once per process ----

engine::Sprite Drawn(const std::string& name, int w, int h, const std::function<void(engine::CanvasPainter&)>& paint) {
    if (const engine::Sprite* made = engine::Sprites::store().Find(name)) return *made;
    return engine::Sprites::Generate(name, w, h, paint);
}

// A card: a raised blue slab with a dark window for the avatar and a cost strip with a mana
// drop; an empty slot's card is a plain dark slab.
engine::Sprite CardFace(bool empty) {
    if (empty)
        return Drawn("Battle/CardEmpty", 94, 114, [](engine::CanvasPainter& p) {
            p.FillRoundedRect({0, 0}, {94, 114}, 13, Color::FromBytes(22, 28, 44, 220));
            p.FillRoundedRect({6, 6}, {88, 104}, 9, Color::FromBytes(34, 42, 64, 220));
        });
    return Drawn("Battle/Card", 94, 114, [](engine::CanvasPainter& p) {
        p.FillRoundedRect({0, 0}, {94, 114}, 13, Color::FromBytes(24, 36, 66));
        p.FillRoundedRect({0, 0}, {94, 109}, 13, Color::FromBytes(62, 96, 158));
        p.FillRoundedRect({8, 3}, {86, 15}, 6, {1, 1, 1, 0.16f});
        p.FillRoundedRect({6, 6}, {88, 84}, 9, Color::FromBytes(28, 42, 76));
        p.FillRoundedRect({6, 87}, {88, 106}, 7, Color::FromBytes(18, 24, 44));
        const Vec2 drop[] = {{20, 89}, {26, 96}, {24, 102}, {20, 104}, {16, 102}, {14, 96}};
        p.FillPolygon(drop, Color::FromBytes(80, 150, 240));
    });
}

// The chosen card's highlight: a bright frame just outside the card.
engine::Sprite CardOutline() {
    return Drawn("Battle/CardOutline", 110, 130, [](engine::CanvasPainter& p) {
        p.StrokeRoundedRect({4, 4}, {106, 126}, 16, 6, {1, 1, 1, 1});
        p.StrokeRoundedRect({9, 9}, {101, 121}, 12, 2, {1, 1, 1, 0.5f});
    });
}

// A base's tower for the health bars, with a flag in its side's colour.
engine::Sprite Tower(const char* name, Color flag) {
    return Drawn(name, 56, 60, [flag](engine::CanvasPainter& p) {
        const Color stone = Color::FromBytes(150, 150, 164), dark = Color::FromBytes(90, 90, 104);
        p.FillRect({12, 22}, {44, 60}, dark);
        p.FillRect({14, 24}, {42, 58}, stone);
        for (float x : {10.0f, 22.0f, 34.0f}) p.FillRect({x, 14}, {x + 12, 24}, stone);
        p.FillRoundedRect({23, 40}, {33, 58}, 5, Color::FromBytes(60, 44, 34));
        p.StrokeLine({28, 14}, {28, 2}, 2, dark);
        const Vec2 cloth[] = {{29, 2}, {46, 6}, {29, 11}};
        p.FillPolygon(cloth, flag);
    });
}

// ---- Small helpers ----

ui::Image& Picture(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   engine::Sprite sprite, Color color = {1, 1, 1, 1}) {
    const bool drawn = sprite.valid();
    ui::Image& image = MakeImage(scene, parent, std::move(name), anchor, position, size, color, std::move(sprite));
    // Without generated art (tests) a plain rectangle stands in, in the colour asked for.
    if (!drawn && color == Color{1, 1, 1, 1}) image.color = kPanel;
    return Decor(image);
}

ui::Label& Text(engine::Scene& scene, GameObject& parent, std::string name, std::string text, Vec2 anchor,
                Vec2 position, Vec2 size, float font, Color color = kText, bool bold = true) {
    ui::Label& label = MakeLabel(scene, parent, std::move(name), std::move(text), anchor, position, size, font, color);
    label.bold = bold;
    return Decor(label);
}

// A bar: a dark track with a tinted fill image that the slider drives, 0 to `max`.
ui::Slider& Bar(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                Color fillColor, float max, ui::FillOrigin origin = ui::FillOrigin::Left) {
    ui::Image& track =
        Picture(scene, parent, std::move(name), anchor, position, size, ArtSprite(art::kBarBackground), {1, 1, 1, 1});
    if (!track.sprite.valid()) track.color = Color::FromBytes(20, 24, 38);
    ui::Image& fill = Picture(scene, track.gameObject(), "Fill", kCentre, {0, 0}, {size.x - 6, size.y - 6},
                              ArtSprite(art::kBarFill), fillColor);
    fill.type = ui::ImageType::Filled;
    fill.fillOrigin = origin;
    auto& slider = track.gameObject().AddComponent<ui::Slider>();
    slider.fillImage = Ref<ui::Image>(&fill);
    slider.SetMinValue(0);
    slider.SetMaxValue(max);
    slider.SetValue(max);
    return slider;
}

std::shared_ptr<engine::AnimationClip> Flash(const std::string& name, const std::string& path, float peak,
                                             float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
    clip->AddTrack(path, AnimatedProperty::ColorA).Key(0, 0).Key(length * 0.2f, peak).Key(length, 0);
    return clip;
}

// Idle until a trigger plays its flash; a new trigger restarts a flash already playing.
void AddFlash(engine::AnimatorController& c, const std::string& trigger, const std::string& state,
              std::shared_ptr<engine::AnimationClip> clip) {
    c.AddTrigger(trigger);
    c.AddState(state, std::move(clip));
    c.AddAnyStateTransition({state, {engine::AnimatorCondition::Trigger(trigger)}, std::nullopt, true});
    c.AddTransition(state, {"Idle", {}, 1.0f});
}

// ---- The bases ----

struct BaseBar {
    GameObject* panel;
    ui::Slider* slider;
    ui::Label* hp;
};

BaseBar BuildBase(engine::Scene& scene, GameObject& parent, bool ally) {
    const Vec2 anchor = ally ? kTopLeft : kTopRight;
    const float side = ally ? 1.0f : -1.0f;  // the enemy's panel is the ally's, mirrored
    ui::Image& body = MakePanel(scene, parent, ally ? "AllyBase" : "EnemyBase", anchor,
                                {side * kBasePanelX, kBasePanelY}, kBasePanelSize);
    Decor(body);
    GameObject& edge = *body.gameObject().transform().parent();
    Decor(*edge.GetComponent<ui::Image>());
    GameObject& panel = body.gameObject();

    const engine::Sprite tower = ally ? Tower("Battle/AllyTower", Color::FromBytes(70, 130, 230))
                                      : Tower("Battle/EnemyTower", Color::FromBytes(220, 60, 50));
    Picture(scene, panel, "Tower", ally ? kLeft : kRight, {side * 36, 2}, {50, 54}, tower);
    ui::Slider& slider =
        Bar(scene, panel, ally ? "AllySlider" : "EnemySlider", ally ? kLeft : kRight, {side * 212, 0}, {286, 34},
            ally ? kAllyColor : kEnemyColor, 100, ally ? ui::FillOrigin::Left : ui::FillOrigin::Right);
    ui::Label& hp =
        Text(scene, slider.gameObject(), ally ? "TxtAllyHp" : "TxtEnemyHp", "100", kCentre, {0, 1}, {280, 30}, 22);
    // Over the panel: a red flash when this base is hit (driven from the top bar's animator).
    ui::Image& flash = Picture(scene, edge, "Flash", kCentre, {0, 0}, kBasePanelSize, PanelFace(kBasePanelSize),
                               Color::FromBytes(255, 60, 40, 0));
    flash.color.a = 0;
    return {&edge, &slider, &hp};
}

// ---- Unit cards ----

game::DefaultUnitButton& BuildCard(engine::Scene& scene, GameObject& parent, int index) {
    const float x = (static_cast<float>(index) - 2.5f) * kCardPitch;
    const std::string slot = "Slot" + std::to_string(index + 1);
    // The card decides for itself whether its slot can be summoned; the look follows the store.
    const bool empty = game::DefaultUnitButton::CostOf(game::GlobalData::GetString(slot)) == 0;
    ui::Image& face = MakeImage(scene, parent, slot, kBottom, {x, kCardY}, kCardSize, {1, 1, 1, 1}, CardFace(empty));
    if (!face.sprite.valid()) face.color = kButtonDark;
    GameObject& card = face.gameObject();

    // [0] outline, [1] avatar, [2] cost: the card takes them by position.
    ui::Image& outline = Picture(scene, card, "Outline", kCentre, {0, 0}, {110, 130}, CardOutline(), kGold);
    outline.gameObject().SetActive(false);
    ui::Image& avatar = MakeImage(scene, card, "Avatar", kCentre, {0, 17.5f}, {0, 0});
    Decor(avatar);
    Text(scene, card, "Cost", "", kCentre, {8, -39}, {64, 22}, 20);
    // [3] the mana gauge along the bottom of the avatar's window: how close the cost is.
    ui::Image& gauge = Picture(scene, card, "ManaGauge", kCentre, {0, -27}, {78, 7}, ArtSprite(art::kBarFill), kManaLight);
    gauge.type = ui::ImageType::Filled;
    gauge.fillAmount = 0;

    auto& button = card.AddComponent<ui::Button>();
    button.targetGraphic = Ref<ui::Graphic>(&face);
    button.disabledColor = kDisabledFace;
    card.AddComponent<game::ButtonClickAnimation>();
    auto& sound = card.AddComponent<engine::AudioSource>(SoundLibrary::Get("click"));
    sound.volume = 0.8f;
    auto& unit = card.AddComponent<game::DefaultUnitButton>();
    card.AddComponent<game::CardManaGauge>().fill = Ref<ui::Image>(&gauge);
    card.AddComponent<game::NoManaCue>();
    return unit;
}

// ---- Lane buttons ----

game::DefaultSpawnButtons& BuildLaneButton(engine::Scene& scene, GameObject& parent, int lane) {
    const float y =
        (kLaneY[static_cast<size_t>(lane)] - kCameraY) * kCanvasPerWorld - kLaneButtonDrop - kLaneButtonSize.y / 2;
    ui::Image& face = MakeImage(scene, parent, "SpawnBtn" + std::to_string(lane), kLeft, {kLaneButtonX, y},
                                kLaneButtonSize, Color::FromBytes(88, 170, 92, 235), ButtonFace(kLaneButtonSize));
    GameObject& o = face.gameObject();
    Picture(scene, o, "Arrow", kCentre, {4, 4}, {64, 56}, ArtSprite(art::kLaneArrow), {1, 1, 1, 1});
    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = Ref<ui::Graphic>(&face);
    o.AddComponent<game::ButtonClickAnimation>();
    auto& spawn = o.AddComponent<game::DefaultSpawnButtons>();
    o.SetActive(false);  // shown while a chosen card is affordable
    return spawn;
}

// ---- Mana button ----

struct ManaParts {
    game::DefaultManaButton* button;
    ui::Label* mana;
    ui::Label* boost;
};

ManaParts BuildManaButton(engine::Scene& scene, GameObject& parent) {
    ui::Image& face = MakeImage(scene, parent, "ManaButton", kBottomRight, kManaButtonPosition, kManaButtonSize,
                                kManaBlue, ButtonFace(kManaButtonSize));
    GameObject& o = face.gameObject();
    // [0] icon, [1] mana, [2] boost price, [3] the rising spent-mana text.
    ui::Image& icon = Picture(scene, o, "ManaIcon", kCentre, {-56, 20}, {44, 58}, ArtSprite(art::kManaIcon));
    if (!icon.sprite.valid()) icon.color = kManaLight;
    ui::Label& mana = Text(scene, o, "TxtCurrentMana", "0", kCentre, {22, 20}, {120, 60}, 46);
    ui::Label& boost = Text(scene, o, "TxtBoostPrice", "BOOST 10", kCentre, {0, -36}, {184, 32}, 23, kManaLight);
    ui::Label& spent = Text(scene, o, "TxtSpentMana", "", kCentre, {20, 76}, {160, 40}, 32, kManaLight);
    spent.alignment = engine::TextAnchor::MiddleCenter;

    auto& button = o.AddComponent<ui::Button>();
    button.targetGraphic = Ref<ui::Graphic>(&face);
    button.disabledColor = kDisabledFace;
    o.AddComponent<game::ButtonClickAnimation>();
    o.AddComponent<engine::AudioSource>(SoundLibrary::Get("mana_boost"));
    return {&o.AddComponent<game::DefaultManaButton>(), &mana, &boost};
}

// ---- The player's level ----

struct LevelParts {
    ui::Slider* slider;
    ui::Label* level;
    ui::Label* xp;
};

LevelParts BuildPlayerLevel(engine::Scene& scene, GameObject& parent) {
    // Low and flat, under the bottom lane's button.
    ui::Image& body = MakePanel(scene, parent, "PlayerLevel", kBottomLeft, {150, 28}, {276, 48});
    Decor(body);
    Decor(*body.gameObject().transform().parent()->GetComponent<ui::Image>());
    GameObject& panel = body.gameObject();
    ui::Label& level = Text(scene, panel, "TxtPlayerLvl", "", kTop, {0, -11}, {250, 20}, 16);
    ui::Slider& slider = Bar(scene, panel, "XpBar", kBottom, {0, 11}, {252, 17}, kGem, 1);
    slider.SetValue(0);
    ui::Label& xp = Text(scene, slider.gameObject(), "TxtPlayerXp", "", kCentre, {0, 0}, {250, 16}, 12);
    return {&slider, &level, &xp};
}

// ---- Banners ----

game::NewWaveAnimation& BuildWaveBanner(engine::Scene& scene, GameObject& parent) {
    GameObject& banner = scene.CreateObject("WaveBanner", &parent);
    Place(banner, kCentre, {0, kBannerStartY}, {620, 150});
    auto& sound = banner.AddComponent<engine::AudioSource>(SoundLibrary::Get("new_wave"));
    sound.volume = 0.9f;
    // [0] the visible part: the ribbon with a shadow of the text; its [0] the text itself.
    ui::Image& ribbon =
        Picture(scene, banner, "WaveGlow", kCentre, {0, 0}, {620, 150}, ArtSprite(art::kBanner), {1, 1, 1, 1});
    if (!ribbon.sprite.valid()) ribbon.color = kButtonRed;
    GameObject& glow = ribbon.gameObject();
    auto& shadow = glow.AddComponent<ui::Label>("WAVE 1");
    shadow.fontSize = 58;
    shadow.bold = true;
    shadow.color = {0.25f, 0.02f, 0.02f, 0.75f};
    Text(scene, glow, "TxtWave", "WAVE 1", kCentre, {-3, 4}, {620, 150}, 58, kGold);
    glow.SetActive(false);
    return banner.AddComponent<game::NewWaveAnimation>();
}

void BuildLevelBanner(engine::Scene& scene, GameObject& parent) {
    GameObject& banner = scene.CreateObject("LevelBanner", &parent);
    Place(banner, kCentre, {0, kBannerStartY}, {560, 120});
    banner.SetActive(false);  // the banner takes its visible part when it is created
    banner.AddComponent<engine::AudioSource>(SoundLibrary::Get("level_up"));
    ui::Image& band = Picture(scene, banner, "LevelGlow", kCentre, {0, 0}, {560, 110}, PanelFace({560, 110}),
                              {0.05f, 0.05f, 0.12f, 0.6f});
    GameObject& glow = band.gameObject();
    // Not translated: the banner reads the same in both languages, like the unit names.
    auto& text = glow.AddComponent<ui::Label>("LEVEL UP!");
    text.fontSize = 62;
    text.bold = true;
    glow.SetActive(false);
    auto& animation = banner.AddComponent<game::NewLvlAnimation>();
    animation.glow_obj = Ref<GameObject>(&glow);
    banner.SetActive(true);
}

}  // namespace

Hud BuildHud(engine::Scene& scene, GameObject& canvas) {
    Hud hud;
    hud.canvas = &canvas;

    // Top bar: both bases. Its animator flashes the base that was hit.
    GameObject& top = scene.CreateObject("TopBar", &canvas);
    Fill(top);
    const BaseBar ally = BuildBase(scene, top, true);
    const BaseBar enemy = BuildBase(scene, top, false);
    hud.ally_slider = ally.slider;
    hud.enemy_slider = enemy.slider;
    hud.enemy_base = enemy.panel;
    hud.txt_ally_hp = ally.hp;
    hud.txt_enemy_hp = enemy.hp;
    {
        // The Arena has no enemy base: its wave number stands there instead.
        ui::Image& body = MakePanel(scene, top, "ArenaWave", kTopRight, {-kBasePanelX + 90, kBasePanelY},
                                    {200, kBasePanelSize.y});
        Decor(body);
        GameObject& edge = *body.gameObject().transform().parent();
        Decor(*edge.GetComponent<ui::Image>());
        ui::Label& wave = Text(scene, body.gameObject(), "TxtArenaWave", "", kCentre, {0, 1}, {190, 50}, 30, kGold);
        // On the top bar, which never hides: it shows the panel itself in the Arena only.
        auto& info = top.AddComponent<game::ArenaWaveInfo>();
        info.panel = Ref<GameObject>(&edge);
        info.txt_wave = Ref<ui::Label>(&wave);
        edge.SetActive(false);
    }
    {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", nullptr);
        // "enemy": an enemy reached the player's base; "ally": an ally reached the enemy's.
        AddFlash(*c, "enemy", "AllyBaseHit", Flash("AllyBaseHit", "AllyBase/Flash", 0.75f, 0.45f));
        AddFlash(*c, "ally", "EnemyBaseHit", Flash("EnemyBaseHit", "EnemyBase/Flash", 0.75f, 0.45f));
        hud.damage_indicator = &top.AddComponent<engine::Animator>(c);
    }

    const LevelParts level = BuildPlayerLevel(scene, canvas);
    hud.xp_slider = level.slider;
    hud.txt_player_lvl = level.level;
    hud.txt_player_xp = level.xp;

    for (int lane = 0; lane < 3; ++lane)
        hud.lane_buttons[static_cast<size_t>(lane)] = &BuildLaneButton(scene, canvas, lane);
    for (int i = 0; i < 6; ++i) hud.cards[static_cast<size_t>(i)] = &BuildCard(scene, canvas, i);
    const ManaParts mana = BuildManaButton(scene, canvas);
    hud.mana_button = mana.button;
    hud.txt_current_mana = mana.mana;
    hud.txt_boost_price = mana.boost;

    // The boost: a short blue glow over the whole view.
    {
        ui::Image& glow = Decor(MakeImage(scene, canvas, "BoostFlash", kCentre, {0, 0}, {0, 0}, kManaLight));
        Fill(glow.gameObject());
        glow.color.a = 0;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", nullptr);
        AddFlash(*c, "activate", "Boost", Flash("Boost", "", 0.3f, 0.6f));
        hud.fade_effect = &glow.gameObject().AddComponent<engine::Animator>(c);
    }

    hud.wave_banner = &BuildWaveBanner(scene, canvas);
    BuildLevelBanner(scene, canvas);
    return hud;
}

}  // namespace content::battle
