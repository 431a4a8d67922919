// The first battle's story and hints: the Warrior's speech box near the player's side, and three
// hints each with a bobbing arrow at what it talks about (the first card, the lane buttons, the
// mana button). All hidden; BattleTutorial shows them in the first battle only.
#include <memory>
#include <string>
#include <vector>

#include "content/art/avatar_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/battle_scene_parts.h"
#include "content/scenes/scene_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/control/default_unit_button.h"
#include "game/presentation/battle_tutorial.h"
#include "game/texts/text_typer.h"

namespace content::battle {

namespace {

using namespace kit;
using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color kParchmentText = Color::FromBytes(58, 40, 24);

// Where each hint sits and where its arrow points (the arrow's rotation: 0 points right). No
// hint lies over a lane while it asks for a lane: the lane hint sits in the grass between the top
// and the middle lane, right of the lane buttons.
struct HintLayout {
    const char* name;  // the hint's object: the step it belongs to
    const char* key;   // the text's key; the label is "Txt" + key
    bool guide;        // our own guide line rather than a catalogue text
    Vec2 anchor;
    Vec2 position;
    Vec2 size;
    Vec2 arrow;  // from the hint's centre
    float arrow_degrees;
    Vec2 bob;  // the arrow's swing toward its target
};
constexpr HintLayout kHints[] = {
    // Above the first card (the leftmost of the row along the bottom), below the middle lane.
    {"Tutorial1", "Tutorial1", false, {0.5f, 0.0f}, {-260, 286}, {440, 116}, {0, -100}, -90, {0, -12}},
    // Between the top and the middle lane, pointing at the lane buttons on the left.
    {"Tutorial2", "TutorialLane", true, {0.0f, 0.5f}, {470, 126}, {440, 100}, {-256, 0}, 180, {-12, 0}},
    // Above the mana button in the bottom-right corner.
    {"Tutorial3", "Tutorial3", false, {1.0f, 0.0f}, {-290, 340}, {500, 210}, {176, -150}, -90, {0, -12}},
};

std::shared_ptr<const engine::AnimatorController> BobController(Vec2 rest, Vec2 swing) {
    auto clip = std::make_shared<engine::AnimationClip>("Bob", 0.8f, true);
    clip->AddTrack("", AnimatedProperty::PositionX).Key(0, rest.x).Key(0.4f, rest.x + swing.x).Key(0.8f, rest.x);
    clip->AddTrack("", AnimatedProperty::PositionY).Key(0, rest.y).Key(0.4f, rest.y + swing.y).Key(0.8f, rest.y);
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Bob", clip);
    return c;
}

// A parchment box; without generated art a light rectangle stands in.
ui::Image& Parchment(engine::Scene& scene, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                     Vec2 size) {
    const engine::Sprite sprite = ArtSprite(game::art::ui_sprites::kPanelLight);
    ui::Image& box = MakeImage(scene, parent, std::move(name), anchor, position, size,
                               sprite.valid() ? Color{1, 1, 1, 1} : Color::FromBytes(244, 226, 184), sprite);
    return Decor(box);
}

// A label that types itself when first shown, with the long text of its key.
game::TextTyper& TypedText(engine::Scene& scene, GameObject& parent, const std::string& key, Vec2 position, Vec2 size,
                           float font, Translated& texts, bool guide = false) {
    ui::Label& label = MakeLabel(scene, parent, "Txt" + key, "", kCentre, position, size, font, kParchmentText);
    label.bold = true;
    Decor(label);
    (guide ? texts.guide_texts : texts.long_texts).emplace_back(&label);
    // Typed from the top left, so the lines already written never move as the text grows.
    label.alignment = engine::TextAnchor::UpperLeft;
    auto& typer = label.gameObject().AddComponent<game::TextTyper>();
    typer.delay = 0.15f;
    return typer;
}

}  // namespace

void BuildTutorial(engine::Scene& scene, GameObject& canvas, game::DefaultUnitButton& first_card, Translated& texts) {
    GameObject& root = scene.CreateObject("Tutorial", &canvas);
    Fill(root);

    // The Warrior's speech box, on the player's side of the field.
    ui::Image& story = Parchment(scene, root, "StoryPanel", kTop, {-250, -158}, {640, 124});
    GameObject& storyPanel = story.gameObject();
    const engine::Sprite avatar = ArtSprite(game::art::AvatarSpriteName("Warrior"));
    if (avatar.valid())
        Decor(MakeImage(scene, storyPanel, "WarriorAvatar", kLeft, {62, 4}, {84, 96}, {1, 1, 1, 1}, avatar));
    std::vector<Ref<game::TextTyper>> lines;
    for (const char* key : {"Warrior1", "Warrior2", "Warrior3"}) {
        game::TextTyper& line = TypedText(scene, storyPanel, key, {50, 0}, {470, 84}, 24, texts);
        line.gameObject().SetActive(false);
        lines.emplace_back(&line);
    }
    storyPanel.SetActive(false);

    std::vector<Ref<GameObject>> hints;
    for (const HintLayout& h : kHints) {
        ui::Image& box = Parchment(scene, root, std::string(h.name), h.anchor, h.position, h.size);
        GameObject& hint = box.gameObject();
        // Inside the parchment's rim.
        TypedText(scene, hint, h.key, {0, 0}, {h.size.x - 60, h.size.y - 44}, 21, texts, h.guide);
        const engine::Sprite arrowSprite = ArtSprite(game::art::ui_sprites::kLaneArrow);
        ui::Image& arrow = Decor(MakeImage(scene, hint, "Arrow", kCentre, h.arrow, {64, 56}, kGold, arrowSprite));
        arrow.transform().localRotation = h.arrow_degrees;
        arrow.gameObject().AddComponent<engine::Animator>(BobController(h.arrow, h.bob));
        hint.SetActive(false);
        hints.emplace_back(&hint);
    }

    GameObject& director = scene.CreateObject("BattleTutorial", &root);
    auto& tutorial = director.AddComponent<game::BattleTutorial>();
    tutorial.story_panel = Ref<GameObject>(&storyPanel);
    tutorial.story_lines = std::move(lines);
    tutorial.hints = std::move(hints);
    tutorial.first_card = Ref<game::DefaultUnitButton>(&first_card);
}

}  // namespace content::battle
