#pragma once
// A lane with what the special abilities need around it: a camera to turn world points into
// screen points for taps, and the battle's AdditionalUnitsSpawner holding the shipped templates of
// the summons and parasites and a units container. Taps are finger events at the screen point
// over a world point, handed to the engine like the platform would.
#include <string_view>
#include <vector>

#include "content/units/unit_templates.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/battle/units/additional_units_spawner.h"
#include "tests/game/battle/lane_fixture.h"

namespace game::testing {

class AbilityTest : public LaneTest {
protected:
    AbilityTest() {
        engine::GameObject& cameraObject = scene().CreateObject("Main Camera");
        cameraObject.transform().localPosition = {0, 0, -10};
        camera = &cameraObject.AddComponent<engine::Camera>();

        trashcan = &scene().CreateObject("Units");
        engine::GameObject& spawnerObject = scene().CreateObject("Additional Units Spawner");
        spawner = &spawnerObject.AddComponent<AdditionalUnitsSpawner>();
        spawner->units_trashcan = trashcan;
        spawner->undead = Template("Undead");
        spawner->turret = Template("Turret");
        spawner->zombie = Template("Zombie");
        spawner->frozen_zombie = Template("Frozen Zombie");
        spawner->desert_zombie = Template("Desert Zombie");
        spawner->dark_zombie = Template("Dark Zombie");
        spawner->spiderling = Template("Spiderling");
    }
    ~AbilityTest() override { engine::Input::Reset(); }

    // Templates are shared, read-only design data; the spawner only copies them.
    static engine::GameObject* Template(std::string_view unit_class) {
        const engine::GameObject* t = content::FindUnitTemplate(unit_class);
        EXPECT_NE(t, nullptr) << unit_class;
        return const_cast<engine::GameObject*>(t);
    }

    engine::Vec2 ScreenAt(engine::Vec2 world) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // A finger lands on the world point; the touch begins in the next frame.
    void Down(engine::Vec2 world, int64_t finger = 0) {
        eng.InjectFinger({engine::FingerEvent::Kind::Down, finger, ScreenAt(world)});
    }
    void Up(engine::Vec2 world, int64_t finger = 0) {
        eng.InjectFinger({engine::FingerEvent::Kind::Up, finger, ScreenAt(world)});
    }
    // A whole tap: down for one frame, lifted in the next.
    void Tap(engine::Vec2 world, int64_t finger = 0) {
        Down(world, finger);
        Frames(1);
        Up(world, finger);
        Frames(1);
    }
    // A point on a unit's body: half a unit above its feet.
    static engine::Vec2 BodyOf(engine::GameObject& unit) {
        const engine::Vec3 p = unit.transform().position();
        return {p.x, p.y + 0.5f};
    }

    // The units made by the spawner, in creation order.
    std::vector<engine::GameObject*> Spawned() const { return trashcan->transform().children(); }
    std::vector<engine::GameObject*> SpawnedNamed(std::string_view name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : Spawned())
            if (o->name() == name) out.push_back(o);
        return out;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* trashcan = nullptr;
    AdditionalUnitsSpawner* spawner = nullptr;
};

}  // namespace game::testing
