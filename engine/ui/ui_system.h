#pragma once
// The interface: canvases laid out in canvas pixels and drawn in hierarchy order (later on top,
// a larger canvas sortingOrder above a smaller), and the touch hit tests that press and click
// buttons. Widgets register here while enabled on an active object, so nothing hidden is drawn
// or hit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/affine2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct DrawList;
class GameObject;

namespace ui {
class Canvas;
class Graphic;
class Button;
}  // namespace ui

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // New touches press buttons; lifted ones click the button they pressed if still over it.
    void HandleInput();
    void Build(DrawList& list);

    // True when a screen point (pixels, origin bottom-left) lies on an element that catches
    // touches: game code ignores world taps there.
    bool IsPointerOverUi(Vec2 screen);
    bool IsPressed(const ui::Button& button) const;
    // The finger's press lets go of its button without a click: a gesture that turned into a
    // swipe is no tap.
    void ReleasePress(int64_t finger);
    // The screen corners (bottom-left, bottom-right, top-right, top-left) of an element under an
    // active canvas; false when it is not shown.
    bool ScreenCorners(const GameObject& element, Vec2 (&corners)[4]) const;
    Vec2 ScreenCentre(const GameObject& element) const;

    // Called by the widgets as they are enabled and disabled.
    void Register(ui::Canvas& c);
    void Unregister(ui::Canvas& c);
    void Register(ui::RectTransform& r);
    void Unregister(ui::RectTransform& r);
    void Register(ui::Graphic& g);
    void Unregister(ui::Graphic& g);
    void Register(ui::Button& b);
    void Unregister(ui::Button& b);

private:
    struct Widgets {
        ui::RectTransform* rect = nullptr;
        ui::Canvas* canvas = nullptr;
        std::vector<ui::Graphic*> graphics;
        std::vector<ui::Button*> buttons;
        bool empty() const { return !rect && !canvas && graphics.empty() && buttons.empty(); }
    };
    // One laid-out element, in draw order.
    struct Node {
        GameObject* object;
        GameObject* canvasObject;
        const Widgets* widgets;  // null: an object with no widgets (a plain group)
        Affine2D toScreen;
        ui::UiRect local;
    };
    struct Hit {
        GameObject* element = nullptr;  // what caught the touch, or null
        ui::Button* button = nullptr;   // the enabled button it belongs to, if any
    };
    struct Press {
        int64_t finger;
        Ref<ui::Button> button;
        bool over;
        bool refused = false;  // began on a button that was not interactable
    };

    const Widgets* Find(const GameObject* o) const;
    Widgets* Edit(const GameObject* o);
    void Forget(const GameObject* o);
    bool IsRootCanvas(const ui::Canvas& c) const;
    std::vector<ui::Canvas*> RootCanvasesInOrder() const;
    void Layout();
    void LayoutTree(GameObject& object, GameObject& canvasObject, const Affine2D& toScreen, const ui::UiRect& local);
    void Place(const GameObject& object, const Affine2D& parentToScreen, const ui::UiRect& parentRect,
               Affine2D& toScreen, ui::UiRect& local) const;
    Hit Pick(Vec2 screen) const;
    ui::Button* ButtonOf(GameObject* element, GameObject* canvasObject) const;

    std::unordered_map<const GameObject*, Widgets> widgets_;
    std::vector<ui::Canvas*> canvases_;
    std::vector<ui::Button*> buttons_;
    std::vector<Node> nodes_;
    std::vector<Press> presses_;
    std::unordered_map<const ui::Graphic*, Color> tints_;
};

}  // namespace engine
