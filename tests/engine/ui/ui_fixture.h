#pragma once
// A running engine with one canvas, helpers to build elements and to tap the screen.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine::testing {

class UiTest : public EngineTest {
protected:
    UiTest() {
        platform.SetRendersFrames(true);
        canvasObject = &scene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<ui::Canvas>();
    }

    // An element centred at `centre` (canvas pixels from the bottom-left) of `size`.
    GameObject& Element(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent ? parent : canvasObject);
        auto& r = o.AddComponent<ui::RectTransform>();
        r.SetAnchor(parent ? Vec2{0.5f, 0.5f} : Vec2{0, 0});
        r.size = size;
        r.SetAnchoredPosition(centre);
        return o;
    }
    // A button with an image and a click counter.
    ui::Button& AddButton(const std::string& name, Vec2 centre, Vec2 size, int& clicks, GameObject* parent = nullptr) {
        GameObject& o = Element(name, centre, size, parent);
        o.AddComponent<ui::Image>();
        auto& b = o.AddComponent<ui::Button>();
        b.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Press(Vec2 screen, int64_t finger = 0) {
        eng.InjectFinger({FingerEvent::Kind::Down, finger, screen});
        Frames(1);
    }
    void Release(Vec2 screen, int64_t finger = 0) {
        eng.InjectFinger({FingerEvent::Kind::Up, finger, screen});
        Frames(1);
    }
    void Tap(Vec2 screen, int64_t finger = 0) {
        Press(screen, finger);
        Release(screen, finger);
    }
    const DrawList& Drawn() {
        Frames(1);
        return *platform.lastDrawList();
    }

    GameObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
};

}  // namespace engine::testing
