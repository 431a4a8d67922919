#pragma once
// Small layout helpers shared by the scene builders, so every screen has the same look: one
// canvas of 1280 x 720 canvas pixels, dark panels, warm buttons with a centred caption.
//
// Positions are canvas pixels from an anchor point of the parent (0..1 on each axis; the
// default is the parent's centre), sizes are canvas pixels. Every helper returns the widget it
// made; its object is `widget.gameObject()`.
//
// Buttons: the object named `name` carries an Image (the face) and the Button; its first child,
// "Txt" + the rest of the name, carries the caption Label. Behaviours that act by role name (the
// object's name without its first three characters) should therefore be given names such as
// "BtnPlay" or "BtnMenu".
#include <string>
#include <vector>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace content::kit {

// The palette of the menus.
inline constexpr engine::Color kBackdrop = engine::Color::FromBytes(28, 32, 48);
inline constexpr engine::Color kPanel = engine::Color::FromBytes(44, 40, 58, 240);
inline constexpr engine::Color kPanelEdge = engine::Color::FromBytes(196, 150, 72);
inline constexpr engine::Color kButton = engine::Color::FromBytes(206, 132, 48);
inline constexpr engine::Color kButtonDark = engine::Color::FromBytes(72, 82, 112);
inline constexpr engine::Color kButtonGreen = engine::Color::FromBytes(74, 150, 84);
inline constexpr engine::Color kButtonRed = engine::Color::FromBytes(170, 62, 56);
inline constexpr engine::Color kText = engine::Color::FromBytes(248, 240, 222);
inline constexpr engine::Color kTextDim = engine::Color::FromBytes(170, 166, 180);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 206, 72);
inline constexpr engine::Color kGem = engine::Color::FromBytes(120, 220, 255);

// Font sizes in canvas pixels.
inline constexpr float kTitleFont = 72;
inline constexpr float kHeaderFont = 40;
inline constexpr float kButtonFont = 30;
inline constexpr float kBodyFont = 26;
inline constexpr float kSmallFont = 20;

// Common sizes.
// Every menu button is at least 100 canvas pixels tall: about 9 mm on a 6-inch phone, the size
// a thumb hits without aiming.
inline constexpr float kTouchTarget = 100;
inline constexpr engine::Vec2 kButtonSize{260, kTouchTarget};
inline constexpr engine::Vec2 kSmallButtonSize{180, 60};
inline constexpr engine::Vec2 kBackButtonSize{180, kTouchTarget};

// Anchor points of the parent rectangle.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

// A root object with a Canvas and a RectTransform covering the whole canvas.
engine::GameObject& MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder = 0);

// Gives `object` a RectTransform (or reuses its own) at `position` from `anchor`, of `size`.
engine::ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                                 engine::Vec2 size);
// Stretches `object` over its whole parent.
engine::ui::RectTransform& Fill(engine::GameObject& object);

// A plain coloured rectangle, or a sprite when one is given.
engine::ui::Image& MakeImage(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color = {1, 1, 1, 1}, engine::Sprite sprite = {});

// A framed panel: an edge rectangle with the panel body inside it. Returns the body; put the
// panel's content under `body.gameObject()`. The edge is the object called `name`.
engine::ui::Image& MakePanel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color = kPanel);

engine::ui::Label& MakeLabel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             std::string text, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size, float fontSize = kBodyFont, engine::Color color = kText);

// A button with a face image and a caption child (see the header comment).
engine::ui::Button& MakeButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                               std::string caption, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size = kButtonSize, engine::Color color = kButton,
                               float fontSize = kButtonFont);

// Widens what a small button answers to: an invisible area of `size`, its centre `offset` from
// the button's, that catches touches for it. For buttons drawn smaller than a touch target
// (a corner's close cross, the battle's slim Pause).
void Reach(engine::ui::Button& button, engine::Vec2 size, engine::Vec2 offset = {0, 0});

// The caption of a button made by MakeButton (the label on its first child), or null.
engine::ui::Label* CaptionOf(const engine::ui::Button& button);

// The white, tintable faces the kit draws for a button or a panel of `size` canvas pixels.
engine::Sprite ButtonFace(engine::Vec2 size);
engine::Sprite PanelFace(engine::Vec2 size);

// A generated picture by name, or no picture (a plain rectangle) when the art has not been
// generated in this process (tests) or has no such name. Never logs.
engine::Sprite ArtSprite(std::string_view name);
// A unit kind's card picture; a kind without one shows its head instead of nothing.
engine::Sprite AvatarPicture(std::string_view unit_class);
// A sound source on the object playing the named clip from the sound library.
void AddSound(engine::GameObject& object, std::string_view clip);

// The interface click: an AudioSource on `object` with the "click" sound.
engine::AudioSource& AddClickSound(engine::GameObject& object);

// The screen's notice line (game::MenuNotice) near the bottom of `canvas`; build it after the
// rest of the canvas so that it lies on top. It never catches a touch.
void AddNotice(engine::Scene& scene, engine::GameObject& canvas);

// The back button (Escape) of a screen: it taps the first of the named buttons that is showing;
// when the game is sent to the background it does so only if that button is one of `onSuspend`.
void AddBackButton(engine::Scene& scene, std::vector<std::string> buttons, std::vector<std::string> onSuspend = {});

}  // namespace content::kit
