/*
 * Draws its speed and schedules its own removal on the first tick, then moves right every frame.
 */
#include "game/presentation/dark_forest_fog_particle.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"

namespace game {

void DarkForestFogParticle::Start() {
    speed = engine::Random::Range(0.9f, 1.5f);
    // In its 30 seconds a bank covers 27 to 45 units, depending on the speed drawn.
    if (engine::Scene* scene = gameObject().scene()) scene->Destroy(gameObject(), kLifetime);
}

void DarkForestFogParticle::Update() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    p.x += speed * engine::Time::deltaTime();
    t.SetPosition(p);
}

}  // namespace game
