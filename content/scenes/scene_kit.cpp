/*
 * Creates the widgets that scenes are put together from: each builder makes an object, places it
 * through Place, adds its component and returns a reference for further changes. Panels and
 * buttons are composed of the plain image and label builders, with faces painted to size and kept
 * in the process-wide sprite store. Some functions depend on the structure others produce:
 * CaptionOf expects the caption as a button's first child, and AddNotice reaches a panel's edge
 * through the parent of its body.
 */
#include "content/scenes/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "content/art/avatar_art.h"
#include "content/sound/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/sprite_store.h"
#include "engine/ui/canvas.h"
#include "game/menus/back_button.h"
#include "game/menus/menu_notice.h"

namespace content::kit {

namespace ui = engine::ui;

namespace {

// White pictures tinted by each widget's colour, so one face serves every colour. Each size gets
// a picture of its own, drawn at canvas scale, so corners stay round and edges crisp instead of
// stretching one small picture. Drawn once per size per process.
int Pixels(float canvasPixels) { return std::clamp(static_cast<int>(std::lround(canvasPixels)), 8, 1024); }

// The store key is made of kind and whole pixel size, so 280.4 by 76 and 280 by 76 share
// "kit/Button/280x76". The paint function is not part of the key: one kind must always be painted
// the same way, or the first picture made would be returned for both.
engine::Sprite SizedFace(const char* kind, engine::Vec2 size,
                         const std::function<void(engine::CanvasPainter&, float w, float h)>& paint) {
    const int w = Pixels(size.x), h = Pixels(size.y);
    const std::string name = std::string("kit/") + kind + "/" + std::to_string(w) + "x" + std::to_string(h);
    if (const engine::Sprite* made = engine::Sprites::store().Find(name)) return *made;
    return engine::Sprites::Generate(name, w, h, [&](engine::CanvasPainter& p) {
        // The painter gets the clamped size, not the requested one. A face asked for at 2000 wide
        // is painted at 1024 and stretched when shown.
        paint(p, static_cast<float>(w), static_cast<float>(h));
    });
}

}  // namespace

engine::Sprite ButtonFace(engine::Vec2 size) {
    return SizedFace("Button", size, [](engine::CanvasPainter& p, float w, float h) {
        // Radius and lip follow the height within limits. At height 130 the radius is capped at 16
        // and the lip is 11.7; at height 28 they are 8.4 and the minimum of 3.
        const float r = std::min(16.0f, h * 0.3f);
        const float lip = std::max(3.0f, h * 0.09f);
        // A darker lip at the bottom and a light band at the top read as a raised key.
        p.FillRoundedRect({0, 0}, {w, h}, r, {0.6f, 0.6f, 0.6f, 1});
        p.FillRoundedRect({0, 0}, {w, h - lip}, r, {1, 1, 1, 1});
        p.FillRoundedRect({4, 3}, {w - 4, h * 0.38f}, r * 0.6f, {1, 1, 1, 0.28f});
    });
}

engine::Sprite PanelFace(engine::Vec2 size) {
    return SizedFace("Panel", size, [](engine::CanvasPainter& p, float w, float h) {
        // The radius is a quarter of the shorter side, at most 22: a panel 84 high gets 21, one
        // 470 high gets 22.
        p.FillRoundedRect({0, 0}, {w, h}, std::min(22.0f, std::min(w, h) * 0.25f), {1, 1, 1, 1});
    });
}

engine::GameObject& MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& root = scene.CreateObject(std::move(name));
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return root;
}

// Reuses the object's RectTransform when it has one, so it can be called again to move a widget
// without adding a second.
engine::ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                                 engine::Vec2 size) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::ui::RectTransform>();
    rect->SetAnchor(anchor);
    rect->size = size;
    rect->SetAnchoredPosition(position);
    return *rect;
}

// Overrides the placement given earlier, which is why callers can create an image with size 0 by 0
// and then fill the parent with it.
engine::ui::RectTransform& Fill(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::ui::RectTransform>();
    rect->StretchToParent();
    return *rect;
}

engine::ui::Image& MakeImage(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                             engine::Sprite sprite) {
    engine::GameObject& o = scene.CreateObject(std::move(name), &parent);
    Place(o, anchor, position, size);
    auto& image = o.AddComponent<engine::ui::Image>(std::move(sprite));
    image.color = color;
    return image;
}

// A panel is two nested objects: the named outer one is the edge, and "Body" inside it is smaller
// by 4 on each side. The body is returned so that children land inside the edge; to hide or move
// the whole panel, use the body's parent.
engine::ui::Image& MakePanel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    constexpr float kEdge = 4;
    engine::ui::Image& edge = MakeImage(scene, parent, name, anchor, position, size, kPanelEdge, PanelFace(size));
    engine::ui::Image& body = MakeImage(scene, edge.gameObject(), "Body", kCentre, {0, 0},
                                        {size.x - 2 * kEdge, size.y - 2 * kEdge}, color,
                                        PanelFace({size.x - 2 * kEdge, size.y - 2 * kEdge}));
    return body;
}

engine::ui::Label& MakeLabel(engine::Scene& scene, engine::GameObject& parent, std::string name, std::string text,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                             engine::Color color) {
    engine::GameObject& o = scene.CreateObject(std::move(name), &parent);
    Place(o, anchor, position, size);
    auto& label = o.AddComponent<engine::ui::Label>(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::ui::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               std::string caption, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                               engine::Color color, float fontSize) {
    // Drops the first three characters without checking them: "BtnPlay" gives "TxtPlay", while a
    // name of three characters or fewer is kept whole. It must be worked out before the name is
    // moved into MakeImage.
    const std::string captionName = "Txt" + (name.size() > 3 ? name.substr(3) : name);
    engine::ui::Image& face = MakeImage(scene, parent, std::move(name), anchor, position, size, color, ButtonFace(size));
    engine::GameObject& o = face.gameObject();
    // The caption sits a little high, over the key's face rather than its lip.
    auto& label = MakeLabel(scene, o, captionName, std::move(caption), kCentre, {0, 2}, {size.x - 12, size.y - 8},
                            fontSize, kText);
    label.bold = true;
    auto& button = o.AddComponent<engine::ui::Button>();
    // The button refers to the face image on its own object, not to the caption.
    button.targetGraphic = engine::Ref<engine::ui::Graphic>(&face);
    return button;
}

// Relies on MakeButton adding the caption before any other child; objects added later, such as the
// one from Reach, come after it. The result is null when there is no first child or it holds no
// label.
engine::ui::Label* CaptionOf(const engine::ui::Button& button) {
    engine::GameObject* child = button.gameObject().transform().GetChild(0);
    return child ? child->GetComponent<engine::ui::Label>() : nullptr;
}

// An unknown name gives an empty sprite instead of an error, so callers test valid() and choose
// their own fallback.
engine::Sprite ArtSprite(std::string_view name) {
    const engine::Sprite* found = engine::Sprites::store().Find(name);
    return found ? *found : engine::Sprite{};
}

engine::Sprite AvatarPicture(std::string_view unit_class) {
    const engine::Sprite avatar = ArtSprite(game::art::AvatarSpriteName(unit_class));
    // Without an avatar the unit's head is used, for example "Unit/Knight/Head". That may be
    // absent too, so the result can still be invalid.
    return avatar.valid() ? avatar : ArtSprite("Unit/" + std::string(unit_class) + "/Head");
}

void AddSound(engine::GameObject& object, std::string_view clip) {
    object.AddComponent<engine::AudioSource>(SoundLibrary::Get(clip));
}

engine::AudioSource& AddClickSound(engine::GameObject& object) {
    auto& source = object.AddComponent<engine::AudioSource>(content::SoundLibrary::Get("click"));
    source.volume = 0.8f;
    return source;
}

// Enlarges the touch area by a child image and leaves the visible button as it is. The offset is
// measured from the button's centre, and a button that belongs to no scene is left unchanged.
void Reach(ui::Button& button, engine::Vec2 size, engine::Vec2 offset) {
    engine::GameObject& o = button.gameObject();
    engine::Scene* scene = o.scene();
    if (!scene) return;
    // Transparent, yet it catches the touch; its button is the nearest one above it.
    MakeImage(*scene, o, "Reach", kCentre, offset, size, {0, 0, 0, 0});
}

void AddNotice(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& root = scene.CreateObject("Notice", &canvas);
    root.SetActive(false);  // woken last, with its fields set
    Fill(root);
    ui::Image& body = MakePanel(scene, root, "NoticeBox", kBottom, {0, 150}, {820, 84});
    // Neither the body nor the edge takes touches, so widgets beneath the notice stay usable while
    // it is shown.
    body.raycastTarget = false;
    // MakePanel returns the body, so its parent is taken to get the whole box; otherwise the edge
    // would not be covered by the reference below.
    engine::GameObject& box = *body.gameObject().transform().parent();
    if (auto* edge = box.GetComponent<ui::Image>()) edge->raycastTarget = false;
    ui::Label& text = MakeLabel(scene, body.gameObject(), "TxtNotice", "", kCentre, {0, 0}, {780, 70}, 24, kText);
    text.bold = true;
    text.raycastTarget = false;
    auto& notice = root.AddComponent<game::MenuNotice>();
    notice.box = engine::Ref<engine::GameObject>(&box);
    notice.txt = engine::Ref<ui::Label>(&text);
    // Activated only now, so MenuNotice wakes with both its box and its label in place.
    root.SetActive(true);
}

// Keeps names, not references, so it may be called before the buttons are built, as long as the
// names match.
void AddBackButton(engine::Scene& scene, std::vector<std::string> buttons, std::vector<std::string> onSuspend) {
    auto& back = scene.CreateObject("BackButton").AddComponent<game::BackButton>();
    back.buttons = std::move(buttons);
    back.onSuspend = std::move(onSuspend);
}

}  // namespace content::kit
