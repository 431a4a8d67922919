#pragma once
// A running engine that builds its draw list, with a camera and small test sprites.
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_store.h"
#include "tests/engine/core/engine_fixture.h"

namespace engine::testing {

// A 100 x 100 pixel square (one world unit at 100 pixels per unit), pivot at its centre.
inline Sprite TestSquare() {
    if (!Sprites::Has("Test/Square"))
        Sprites::Generate("Test/Square", 100, 100, [](CanvasPainter& p) { p.FillRect({0, 0}, {100, 100}, {}); });
    return Sprites::Get("Test/Square");
}

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        platform.SetRendersFrames(true);
        camera = &scene().CreateObject("Main Camera").AddComponent<Camera>();
    }
    SpriteRenderer& AddSprite(const char* name, Vec3 position, Color color = {}) {
        GameObject& o = scene().CreateObject(name);
        o.transform().localPosition = position;
        auto& r = o.AddComponent<SpriteRenderer>(TestSquare());
        r.color = color;
        return r;
    }
    const DrawList& Drawn() {
        Frames(1);
        return *platform.lastDrawList();
    }
    Camera* camera = nullptr;
};

}  // namespace engine::testing
