#pragma once
// A running engine with helpers to place trigger shapes that log their events.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/engine/physics/trigger_probe.h"

namespace engine::testing {

// The log must outlive the engine: tearing the scene down ends every contact, and the exits
// are still written.
struct TriggerLogHolder {
    TriggerLog log;
};

class PhysicsTest : protected TriggerLogHolder, public EngineTest {
protected:
    // A unit-sized box at `position`, with a dynamic body unless told otherwise, that logs.
    GameObject& Unit(const std::string& name, Vec2 position, bool withBody = true) {
        GameObject& o = scene().CreateObject(name);
        o.transform().localPosition = {position, 0};
        if (withBody) o.AddComponent<RigidBody>();
        o.AddComponent<BoxCollider>();
        o.AddComponent<TriggerProbe>().log = &log;
        return o;
    }
    static void MoveTo(GameObject& o, Vec2 position) { o.transform().localPosition = {position, 0}; }
    PhysicsWorld& physics() { return eng.physics(); }
};

}  // namespace engine::testing
