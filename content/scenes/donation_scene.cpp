/*
 * Assembles the donation screen in a single pass: backdrop, balances, product buttons, greeting,
 * way back and a full-screen flash. Pictures that may be absent fall back to flat colours, so the
 * screen can be built without its art. The product buttons, the balances and the flash meet in one
 * PurchaseSource component: a click passes it a product id, and it holds references to the
 * greeting label and the flash animator. Labels that need translating are gathered along the way
 * and handed over in one list at the end, so each must be added before that step.
 */
#include "content/scenes/donation_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/loading_screen.h"
#include "content/scenes/scene_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "game/menus/cheat.h"
#include "game/menus/donation_button_sound.h"
#include "game/menus/menu_buttons.h"
#include "game/menus/menu_gold_and_gems_info.h"
#include "game/menus/purchase_source.h"
#include "game/presentation/button_click_animation.h"
#include "game/texts/translate_system.h"

namespace content {

namespace {

using namespace kit;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

// The amounts are only the texts drawn on the button. A click passes on nothing but the id, so
// editing gold or gems here changes what is shown and not what Buy is asked for.
struct ProductRow {
    const char* id;
    const char* gold;
    const char* gems;
    Color color;
};
// The order sets both the place and the object name: entry 0 is the top button and becomes
// "BtnProduct1", entry 2 the lowest and "BtnProduct3".
constexpr std::array<ProductRow, 3> kRows{{
    {"first_product", "20000", "10", Color::FromBytes(72, 110, 160)},
    {"second_product", "40000", "20", Color::FromBytes(120, 80, 160)},
    {"third_product", "60000", "30", Color::FromBytes(190, 120, 40)},
}};

// The thank-you after a purchase: a warm golden flash over the screen.
std::shared_ptr<const engine::AnimatorController> ThanksController() {
    // Built on the first call and shared from then on. It is const because each animator made from
    // it sees the same clips and transitions.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 1, false);
        // A single key at alpha 0 keeps the flash unseen while idle.
        idle->AddTrack("", engine::AnimatedProperty::ColorA).Key(0, 0);
        auto thanks = std::make_shared<engine::AnimationClip>("Thanks", 0.9f, false);
        // Alpha climbs to 0.55 in 0.15 seconds and takes the other 0.75 to fade. No transition
        // leads out of "Thanks", so the last key has to be 0 or the tint would stay on screen.
        thanks->AddTrack("", engine::AnimatedProperty::ColorA).Key(0, 0).Key(0.15f, 0.55f).Key(0.9f, 0);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("activate");
        c->AddState("Idle", idle);
        c->AddState("Thanks", thanks);
        c->AddAnyStateTransition(
            engine::AnimatorTransition("Thanks", {engine::AnimatorCondition::Trigger("activate")}, std::nullopt, true));
        return c;
    }();
    return controller;
}

// The width follows from the picture's proportions: a 200 by 300 sprite at height 150 becomes 100
// wide. Without a sprite the aspect falls back to 1, which also avoids dividing by the height of
// an empty rectangle.
ui::Image& Avatar(engine::Scene& scene, GameObject& parent, const char* unitClass, Vec2 position, float height) {
    const engine::Sprite sprite = ArtSprite(std::string("Avatar/") + unitClass);
    const float aspect = sprite.valid() ? static_cast<float>(sprite.rect.w) / static_cast<float>(sprite.rect.h) : 1;
    ui::Image& image = MakeImage(scene, parent, std::string("Avatar") + unitClass, kCentre, position,
                                 {height * aspect, height}, {1, 1, 1, 1}, sprite);
    // An image without a sprite is drawn as a flat colour, so it is made transparent here to avoid
    // a white square.
    if (!sprite.valid()) image.color = {0, 0, 0, 0};
    return image;
}

}  // namespace

void BuildDonationScene(engine::Scene& scene) {
    BuildSceneFlow(scene);
    // The button itself is made further down, so this string has to match the name given to it
    // there.
    AddBackButton(scene, {"BtnMenu"});
    GameObject& canvas = MakeCanvas(scene, "DonationCanvas");
    ui::Image& back = MakeImage(scene, canvas, "Background", kCentre, {0, 0}, {0, 0}, {1, 1, 1, 1},
                                ArtSprite("Background/Desert/Ground"));
    Fill(back.gameObject());
    if (!back.sprite.valid()) back.color = kBackdrop;
    // Half-transparent and created after the background, so it darkens it: a white pixel comes out
    // near (0.53, 0.52, 0.55), which keeps the text readable.
    Fill(MakeImage(scene, canvas, "Veil", kCentre, {0, 0}, {0, 0}, {0.06f, 0.04f, 0.1f, 0.5f}).gameObject());

    std::vector<Ref<ui::Label>> translated;
    ui::Label& title = MakeLabel(scene, canvas, "TxtDonation", "", kTop, {0, -70}, {800, 80}, 60, kGold);
    title.bold = true;
    translated.emplace_back(&title);

    // The balances, with the purchase handler beside them so it can refresh them.
    ui::Image& balanceBody = MakePanel(scene, canvas, "BalancePanel", kTopRight, {-170, -52}, {300, 84});
    // MakePanel returns the inner body, whose parent is the framed edge. The new name and the
    // components therefore go on the body.
    GameObject& balances = balanceBody.gameObject();
    balances.SetName("Balances");
    const engine::Sprite coin = ArtSprite("UI/Coin"), gem = ArtSprite("UI/GemBlue");
    // White leaves the picture's own colours untouched; gold is used only when there is no picture
    // and a plain square stands in for the coin.
    MakeImage(scene, balances, "CoinIcon", kLeft, {30, 0}, {40, 40}, coin.valid() ? Color{1, 1, 1, 1} : kGold, coin);
    ui::Label& gold = MakeLabel(scene, balances, "TxtGold", "0", kLeft, {105, 0}, {100, 40}, kBodyFont, kGold);
    gold.alignment = engine::TextAnchor::MiddleLeft;
    gold.bold = true;
    MakeImage(scene, balances, "GemIcon", kLeft, {175, 0}, {36, 36}, gem.valid() ? Color{1, 1, 1, 1} : kGem, gem);
    ui::Label& gems = MakeLabel(scene, balances, "TxtGems", "0", kLeft, {240, 0}, {80, 40}, kBodyFont, kGem);
    gems.alignment = engine::TextAnchor::MiddleLeft;
    gems.bold = true;
    auto& info = balances.AddComponent<game::MenuGoldAndGemsInfo>();
    info.txt_gold = Ref<ui::Label>(&gold);
    info.txt_gems = Ref<ui::Label>(&gems);
    auto& purchases = balances.AddComponent<game::PurchaseSource>();

    // The products, on the left as the greeting says.
    for (size_t i = 0; i < kRows.size(); ++i) {
        const ProductRow& row = kRows[i];
        // The centres fall at 110, -40 and -190. With buttons 124 high, a step of 150 leaves a gap
        // of 26 between them.
        const float y = 110.0f - 150.0f * static_cast<float>(i);
        ui::Button& button = MakeButton(scene, canvas, "BtnProduct" + std::to_string(i + 1), "", kCentre, {-300, y},
                                        {440, 124}, row.color);
        GameObject& o = button.gameObject();
        MakeImage(scene, o, "Coin", kLeft, {50, 14}, {44, 44}, coin.valid() ? Color{1, 1, 1, 1} : kGold, coin);
        ui::Label& g = MakeLabel(scene, o, "Gold", row.gold, kLeft, {170, 14}, {160, 48}, 38, kGold);
        g.bold = true;
        MakeImage(scene, o, "Gem", kLeft, {270, 14}, {40, 40}, gem.valid() ? Color{1, 1, 1, 1} : kGem, gem);
        ui::Label& m = MakeLabel(scene, o, "Gems", row.gems, kLeft, {340, 14}, {90, 48}, 38, kGem);
        m.bold = true;
        ui::Label& caption = *CaptionOf(button);
        // Moves the caption below the gold and gems, which sit 14 above the button's middle.
        caption.gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -34});
        caption.fontSize = 22;
        caption.text = "";
        // The caption reads "Donate" in the player's language.
        caption.gameObject().SetName("TxtDonate");
        translated.emplace_back(&caption);
        AddClickSound(o);
        o.AddComponent<game::DonationButtonSound>();
        o.AddComponent<game::ButtonClickAnimation>();
        const Ref<game::PurchaseSource> source(&purchases);
        const std::string id = row.id;
        // The listener outlives this function, so it captures the Ref and the id by value. If the
        // Ref no longer resolves, the click does nothing.
        button.AddListener([source, id] {
            if (auto* s = source.get()) s->Buy(id);
        });
    }

    // The greeting, from the guild's elf.
    ui::Image& greetingBody = MakePanel(scene, canvas, "GreetingPanel", kCentre, {300, -30}, {520, 380});
    ui::Label& greeting = MakeLabel(scene, greetingBody.gameObject(), "GirlText", "", kCentre, {0, -60}, {470, 240},
                                    kBodyFont, kText);
    greeting.alignment = engine::TextAnchor::UpperLeft;
    purchases.girl_text = Ref<ui::Label>(&greeting);
    Avatar(scene, greetingBody.gameObject(), "Elf Maiden", {0, 120}, 150);

    ui::Button& menu = MakeButton(scene, canvas, "BtnMenu", "", kBottomLeft, {130, 60}, kBackButtonSize, kButton);
    AddClickSound(menu.gameObject());
    menu.gameObject().AddComponent<game::MenuButtons>();
    menu.gameObject().AddComponent<game::ButtonClickAnimation>();
    translated.emplace_back(CaptionOf(menu));

    // The thank-you flash lies over everything but lets touches through.
    ui::Image& flash = MakeImage(scene, canvas, "FadeOut", kCentre, {0, 0}, {0, 0}, {1.0f, 0.85f, 0.4f, 0});
    Fill(flash.gameObject());
    flash.raycastTarget = false;
    auto& thanks = flash.gameObject().AddComponent<engine::Animator>(ThanksController());
    purchases.fade_out = Ref<engine::Animator>(&thanks);
    // The name must match the trigger added in ThanksController.
    purchases.fade_activate = thanks.RequireParameter("activate", engine::AnimatorParameterType::Trigger);

    // With the flag off, the button is not created at all, rather than created and disabled.
    if constexpr (game::CHEAT::kEnabled) {
        // Invisible, over the title: only someone who knows taps there that often.
        ui::Image& hidden = MakeImage(scene, canvas, "BtnCheat", kTop, {0, -70}, {300, 80}, {0, 0, 0, 0});
        auto& button = hidden.gameObject().AddComponent<ui::Button>();
        // Pressing an invisible button must not show a tint either.
        button.pressedColor = button.normalColor;
        hidden.gameObject().AddComponent<game::CHEAT>();
    }

    // The list is moved out, so a label added to it after this line would not reach the
    // translation.
    scene.CreateObject("TranslateSystem").AddComponent<game::TranslateSystem>().txt_short = std::move(translated);
    AddNotice(scene, canvas);
}

}  // namespace content
