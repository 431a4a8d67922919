// Cost of one physics frame (one fixed step, trigger events included) with many units: dynamic
// bodies with box triggers, allies and enemies in three lanes walking through each other, only
// ally-enemy pairs allowed by the category bits. Units past the end of a lane come back in at
// the other end so the number of contacts stays steady. The lanes are exactly as long as N needs
// for one unit of each side per world unit, so the density (and the pairs per unit) is the same
// for every N and the cost of N times the units should be N times the cost.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

constexpr uint16_t kAlly = 1 << 1, kEnemy = 1 << 2;
constexpr float kSpeed = 1.5f;  // world units per second
constexpr float kLaneGap = 2.0f;

// Listens the way a fighting unit does: counts who is in reach.
class Fighter : public engine::BehaviourOf<Fighter> {
public:
    int inReach = 0;
    long stays = 0;
    void OnTriggerEnter(engine::Collider&) override { ++inReach; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider&) override { --inReach; }
};

void BM_PhysicsFrame(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::Engine eng(platform, nullptr);
    eng.scenes().Register(0, "Bench", [](engine::Scene&) {});
    engine::Scene& scene = eng.scenes().LoadSceneNow(0);
    const int n = static_cast<int>(state.range(0));
    // One unit of each side per world unit of lane, whatever the count.
    const float halfLane = static_cast<float>(n) / 12.0f;

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> along(-halfLane, halfLane);
    struct Walker {
        engine::Transform* transform;
        float direction;
    };
    std::vector<Walker> walkers;
    std::vector<Fighter*> fighters;
    for (int i = 0; i < n; ++i) {
        const bool ally = i % 2 == 0;
        const int lane = (i / 2) % 3;
        engine::GameObject& o = scene.CreateObject(ally ? "Ally" : "Enemy");
        o.transform().localPosition = {along(rng), lane * kLaneGap, 0};
        o.AddComponent<engine::RigidBody>();
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = {0.8f, 0.8f};
        box.categoryBits = ally ? kAlly : kEnemy;
        box.maskBits = ally ? kEnemy : kAlly;
        fighters.push_back(&o.AddComponent<Fighter>());
        walkers.push_back({&o.transform(), ally ? 1.0f : -1.0f});
    }
    engine::PhysicsWorld& physics = eng.physics();
    const float dt = 1.0f / 60;
    auto walk = [&] {
        for (Walker& w : walkers) {
            engine::Vec3 p = w.transform->localPosition;
            p.x += w.direction * kSpeed * dt;
            if (p.x > halfLane) p.x -= 2 * halfLane;
            if (p.x < -halfLane) p.x += 2 * halfLane;
            w.transform->localPosition = p;
        }
    };
    for (int i = 0; i < 30; ++i) {  // settle into the steady state
        walk();
        physics.Simulate(dt);
    }
    long staysBefore = 0;
    for (Fighter* f : fighters) staysBefore += f->stays;
    for (auto _ : state) {
        walk();
        physics.Simulate(dt);
    }
    long stays = -staysBefore;
    for (Fighter* f : fighters) stays += f->stays;
    state.counters["units"] = n;
    state.counters["touchingPairs"] = static_cast<double>(physics.touchingPairCount());
    state.counters["staysPerFrame"] = static_cast<double>(stays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
