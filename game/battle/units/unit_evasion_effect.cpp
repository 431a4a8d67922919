#include "game/battle/units/unit_evasion_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/battle/unit_tags.h"

namespace game {
namespace {

// Below this opacity an afterimage is gone; with 190 and steps of 4 that is after 47 frames.
constexpr uint8_t kGoneBelow = 5;
constexpr uint8_t kFadeStep = 4;

float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (gap <= maxDelta && gap >= -maxDelta) return target;
    return current + (gap > 0 ? maxDelta : -maxDelta);
}

}  // namespace

void UnitEvasionEffect::Awake() {
    sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    // A body part sits under the visual root, which sits under the unit root that carries the side.
    // An afterimage has no parent and keeps the side it was copied with.
    const engine::GameObject* parent = transform().parent();
    const engine::GameObject* root = parent ? parent->transform().parent() : nullptr;
    if (root && root->CompareTag(EnemyTag())) isAlly = -1;
}

void UnitEvasionEffect::Update() {
    // The body part itself never moves; only its copies drift (they are made with isNew cleared).
    if (isNew) {
        EndUpdates();
        return;
    }
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    posX = MoveTowards(p.x, p.x - static_cast<float>(isAlly), speed * engine::Time::deltaTime());
    t.SetPosition({posX, p.y, 0});
    if (transparency < kGoneBelow) {
        if (engine::Scene* scene = gameObject().scene()) scene->Destroy(gameObject());
        return;
    }
    if (engine::SpriteRenderer* s = sprite_found.Get(sprite, gameObject())) s->color = engine::Color::FromBytes(255, 255, 255, transparency);
    transparency = static_cast<uint8_t>(transparency - kFadeStep);
}

void UnitEvasionEffect::PrefetchUpdate() const {
    if (const engine::SpriteRenderer* s = sprite_found.last()) engine::PrefetchForWrite(&s->color);
}

void UnitEvasionEffect::SpawnSprite() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    const engine::Transform& part = transform();
    const engine::GameObject* wrapper = part.parent();
    const engine::GameObject* root = wrapper ? wrapper->transform().parent() : nullptr;
    const engine::Vec2 rootScale = root ? root->transform().localScale : engine::Vec2{1, 1};
    const float rotation = part.rotation();

    engine::GameObject& copy = scene->Instantiate(gameObject(), part.position(), nullptr);
    // The copy takes the unit's size and faces as the part does (an enemy's root is mirrored).
    copy.transform().SetRotation(rotation);
    copy.transform().localScale = {part.localScale.x > 0 ? rootScale.x : -rootScale.x, rootScale.y};
    UnitEvasionEffect* afterimage = copy.GetComponent<UnitEvasionEffect>();
    if (!afterimage) return;
    afterimage->isNew = false;
    current_obj = afterimage;
}

}  // namespace game
