/*
 * Keeps a registry of enabled widgets per game object and turns it, on demand, into a flat list of
 * placed elements shared by drawing and hit tests. Layout walks each root canvas depth first and
 * fills nodes_ in draw order; Build reads that list forwards, Pick backwards, so the topmost
 * element wins. Nodes hold raw pointers to objects and registry entries, so HandleInput,
 * IsPointerOverUi and Build each lay out afresh before reading them. Presses live across frames in
 * presses_, one per finger, while clicks are gathered first and delivered once the touches are
 * done.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

// ---- registration ------------------------------------------------------------

const UiSystem::Widgets* UiSystem::Find(const GameObject* o) const {
    auto it = widgets_.find(o);
    return it == widgets_.end() ? nullptr : &it->second;
}

// Creates the entry when there is none, so a caller that only removes something must follow with
// Forget to drop an entry left empty.
UiSystem::Widgets* UiSystem::Edit(const GameObject* o) { return &widgets_[o]; }

// Runs after a widget has taken itself out of the entry. The last one to leave erases it, and
// Widgets pointers to it must not be used afterwards.
void UiSystem::Forget(const GameObject* o) {
    auto it = widgets_.find(o);
    if (it != widgets_.end() && it->second.empty()) widgets_.erase(it);
}

void UiSystem::Register(ui::Canvas& c) {
    Edit(&c.gameObject())->canvas = &c;
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiSystem::Unregister(ui::Canvas& c) {
    // Clears the slot only if it still holds this canvas: another one on the same object may have
    // registered since and must stay.
    if (Widgets* w = Edit(&c.gameObject()); w->canvas == &c) w->canvas = nullptr;
    Forget(&c.gameObject());
    std::erase(canvases_, &c);
}

void UiSystem::Register(ui::RectTransform& r) { Edit(&r.gameObject())->rect = &r; }

void UiSystem::Unregister(ui::RectTransform& r) {
    if (Widgets* w = Edit(&r.gameObject()); w->rect == &r) w->rect = nullptr;
    Forget(&r.gameObject());
}

void UiSystem::Register(ui::Graphic& g) {
    auto& list = Edit(&g.gameObject())->graphics;
    if (std::find(list.begin(), list.end(), &g) == list.end()) list.push_back(&g);
}

void UiSystem::Unregister(ui::Graphic& g) {
    std::erase(Edit(&g.gameObject())->graphics, &g);
    Forget(&g.gameObject());
}

void UiSystem::Register(ui::Button& b) {
    auto& list = Edit(&b.gameObject())->buttons;
    if (std::find(list.begin(), list.end(), &b) == list.end()) list.push_back(&b);
    if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}

void UiSystem::Unregister(ui::Button& b) {
    std::erase(Edit(&b.gameObject())->buttons, &b);
    Forget(&b.gameObject());
    std::erase(buttons_, &b);
    // A button hidden mid-press is released without a click.
    std::erase_if(presses_, [&](const Press& p) { return p.button.get() == &b; });
}

// ---- layout ------------------------------------------------------------------

bool UiSystem::IsRootCanvas(const ui::Canvas& c) const {
    // Starts at the parent and sees only registered canvases, so a nested canvas becomes a root
    // while the outer one is disabled.
    for (const GameObject* p = c.gameObject().transform().parent(); p; p = p->transform().parent()) {
        const Widgets* w = Find(p);
        if (w && w->canvas) return false;
    }
    return true;
}

std::vector<ui::Canvas*> UiSystem::RootCanvasesInOrder() const {
    std::vector<ui::Canvas*> roots;
    for (ui::Canvas* c : canvases_)
        if (IsRootCanvas(*c)) roots.push_back(c);
    // canvases_ follows the order of enabling, which changes when a canvas is switched off and on.
    // Creation order settles equal sortingOrder values, so the stacking stays put.
    std::sort(roots.begin(), roots.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationOrder() < b->creationOrder();
    });
    return roots;
}

void UiSystem::Place(const GameObject& object, const Affine2D& parentToScreen, const ui::UiRect& parentRect,
                     Affine2D& toScreen, ui::UiRect& local) const {
    const Transform& t = object.transform();
    const Widgets* w = Find(&object);
    if (w && w->rect) {
        local = w->rect->LocalRect(parentRect);
        // PivotInParent already includes the local position, so only rotation and scale are taken
        // from the transform here.
        toScreen = parentToScreen * Affine2D::TRS(w->rect->PivotInParent(parentRect), t.localRotation, t.localScale);
    } else {
        // A plain object (a group) shares its parent's rectangle, moved by its transform.
        local = parentRect;
        // For example, a group at (10, 0) in a 100 by 50 parent gives its children the same 100 by
        // 50 rectangle to anchor in, shifted 10 canvas pixels along the parent's x axis.
        toScreen = parentToScreen * Affine2D::TRS(t.localPosition.xy(), t.localRotation, t.localScale);
    }
}

void UiSystem::LayoutTree(GameObject& object, GameObject& canvasObject, const Affine2D& toScreen,
                          const ui::UiRect& local) {
    // The parent goes in before its children and so lies beneath them; a later sibling lies above
    // the whole subtree of an earlier one.
    nodes_.push_back({&object, &canvasObject, Find(&object), toScreen, local});
    for (GameObject* child : object.transform().children()) {
        if (!child->activeInHierarchy() || child->isBeingRemoved()) continue;
        Affine2D childToScreen;
        ui::UiRect childRect;
        Place(*child, toScreen, local, childToScreen, childRect);
        LayoutTree(*child, canvasObject, childToScreen, childRect);
    }
}

void UiSystem::Layout() {
    nodes_.clear();
    for (ui::Canvas* c : RootCanvasesInOrder()) {
        GameObject& root = c->gameObject();
        // The root's own transform plays no part: its rectangle runs from (0, 0) to the canvas
        // size. With a scale factor of 2, canvas point (400, 300) lands on screen pixel (800,
        // 600).
        const ui::UiRect rect{{0, 0}, c->size()};
        LayoutTree(root, root, Affine2D::Scale({c->scaleFactor(), c->scaleFactor()}), rect);
    }
}

// Works from the live hierarchy rather than nodes_, so it needs no Layout first. It starts from
// the same root rectangle and uses the same Place step, which keeps its corners in line with what
// Build draws.
bool UiSystem::ScreenCorners(const GameObject& element, Vec2 (&corners)[4]) const {
    if (!element.activeInHierarchy()) return false;
    // The chain from the element up to its root canvas, then placed downwards.
    std::vector<const GameObject*> chain;
    const ui::Canvas* canvas = nullptr;
    for (const GameObject* o = &element; o; o = o->transform().parent()) {
        chain.push_back(o);
        if (const Widgets* w = Find(o); w && w->canvas && IsRootCanvas(*w->canvas)) {
            canvas = w->canvas;
            break;
        }
    }
    if (!canvas) return false;
    Affine2D toScreen = Affine2D::Scale({canvas->scaleFactor(), canvas->scaleFactor()});
    ui::UiRect local{{0, 0}, canvas->size()};
    // The last link is the root canvas, already placed above, so the loop begins one below it:
    // with three links it places index 1, then index 0, the element. If the element is the root
    // canvas itself, no step runs.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        Affine2D next;
        ui::UiRect rect;
        Place(*chain[i], toScreen, local, next, rect);
        toScreen = next;
        local = rect;
    }
    corners[0] = toScreen.Apply(local.min);
    corners[1] = toScreen.Apply({local.max.x, local.min.y});
    corners[2] = toScreen.Apply(local.max);
    corners[3] = toScreen.Apply({local.min.x, local.max.y});
    return true;
}

Vec2 UiSystem::ScreenCentre(const GameObject& element) const {
    Vec2 c[4];
    // (-1, -1) stands for an element that is not shown. Otherwise the midpoint of two opposite
    // corners is the centre, even when the element is rotated.
    if (!ScreenCorners(element, c)) return {-1, -1};
    return (c[0] + c[2]) * 0.5f;
}

// ---- hit tests ---------------------------------------------------------------

ui::Button* UiSystem::ButtonOf(GameObject* element, GameObject* canvasObject) const {
    // Climbing lets a label or picture inside a button press that button. The canvas object itself
    // is still checked before the climb ends.
    for (GameObject* o = element; o; o = o->transform().parent()) {
        if (const Widgets* w = Find(o); w && !w->buttons.empty()) return w->buttons.front();
        if (o == canvasObject) break;
    }
    return nullptr;
}

UiSystem::Hit UiSystem::Pick(Vec2 screen) const {
    // Topmost first: the reverse of the draw order.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.widgets) continue;
        const bool catches = !n.widgets->buttons.empty() ||
                             std::any_of(n.widgets->graphics.begin(), n.widgets->graphics.end(),
                                         [](const ui::Graphic* g) { return g->raycastTarget; });
        // An element scaled to zero has no inverse and cannot be hit. For the others the point is
        // brought into the element's own space, so a rotated rectangle is tested along its own
        // sides.
        if (!catches || !n.toScreen.Invertible()) continue;
        if (!n.local.Contains(n.toScreen.Inverse().Apply(screen))) continue;
        // The search ends at the first element that catches, even if it belongs to no button, so a
        // panel shields the buttons beneath it.
        return {n.object, ButtonOf(n.object, n.canvasObject)};
    }
    return {};
}

bool UiSystem::IsPointerOverUi(Vec2 screen) {
    Layout();
    return Pick(screen).element != nullptr;
}

bool UiSystem::IsPressed(const ui::Button& button) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.over && !p.refused && p.button.get() == &button; });
}

void UiSystem::ReleasePress(int64_t finger) {
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
}

void UiSystem::HandleInput() {
    const std::vector<Touch>& touches = Input::touches();
    if (touches.empty() && presses_.empty()) return;
    Layout();
    auto pressOf = [&](int64_t finger) {
        return std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
    };
    std::vector<Ref<ui::Button>> clicks, refusals;
    for (const Touch& t : touches) {
        auto press = pressOf(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: {
                if (press != presses_.end()) presses_.erase(press);
                const Hit hit = Pick(t.position);
                if (hit.button) presses_.push_back({t.fingerId, Ref(hit.button), true, !hit.button->interactable});
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (press != presses_.end()) press->over = Pick(t.position).button == press->button.get();
                break;
            case TouchPhase::Ended:
                if (press != presses_.end()) {
                    // The button and the flag are read out before the erase, which invalidates
                    // `press`.
                    ui::Button* b = press->button.get();
                    const bool refused = press->refused;
                    presses_.erase(press);
                    // A tap on a button that cannot act still answers, so the player sees why.
                    if (b && Pick(t.position).button == b) {
                        // The state at the press and at the lift must agree: a button whose
                        // `interactable` changed in between lands in neither list.
                        if (!refused && b->interactable) clicks.emplace_back(b);
                        if (refused && !b->interactable) refusals.emplace_back(b);
                    }
                }
                break;
            case TouchPhase::Canceled:
                if (press != presses_.end()) presses_.erase(press);
                break;
        }
    }
    // Fingers that vanished without an end (a reset) release their buttons.
    std::erase_if(presses_, [&](const Press& p) {
        return !p.button || std::none_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == p.finger; });
    });
    // Listeners run after all touches are read: one may load a scene or destroy other buttons.
    for (const Ref<ui::Button>& ref : clicks)
        if (ui::Button* b = ref.get()) b->Click();
    for (const Ref<ui::Button>& ref : refusals)
        if (ui::Button* b = ref.get()) b->Click();
}

// ---- drawing -----------------------------------------------------------------

void UiSystem::Build(DrawList& list) {
    Layout();
    tints_.clear();
    for (const ui::Button* b : buttons_) {
        // The registry stands in for a component search: the first enabled graphic of the object.
        const ui::Graphic* g = b->targetGraphic.get();
        if (!g) {
            const Widgets* w = Find(&b->gameObject());
            g = w && !w->graphics.empty() ? w->graphics.front() : nullptr;
        }
        // When two buttons share a graphic, the one later in buttons_ decides its tint.
        if (g) tints_[g] = b->currentTint();
    }
    for (const Node& n : nodes_) {
        if (!n.widgets) continue;
        for (const ui::Graphic* g : n.widgets->graphics) {
            auto tint = tints_.find(g);
            g->Emit(list, n.toScreen, n.local, tint == tints_.end() ? Color{} : tint->second);
        }
    }
}

}  // namespace engine
