#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

namespace engine {

void RenderSystem::Register(SpriteRenderer& s) {
    if (s.slot_.registered()) return;
    s.slot_.index = sprites_.size();
    sprites_.push_back(&s);
}

void RenderSystem::Unregister(SpriteRenderer& s) {
    if (!s.slot_.registered()) return;
    // Swap-remove: the draw order comes from sorting, not from this list.
    const size_t i = s.slot_.index;
    sprites_[i] = sprites_.back();
    sprites_[i]->slot_.index = i;
    sprites_.pop_back();
    s.slot_.index = RegistrySlot::kNone;
}

void RenderSystem::Register(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) != cameras_.end()) return;
    auto at = std::upper_bound(cameras_.begin(), cameras_.end(), &c, [](const Camera* a, const Camera* b) {
        return a->creationOrder() < b->creationOrder();
    });
    cameras_.insert(at, &c);
}

void RenderSystem::Unregister(Camera& c) { std::erase(cameras_, &c); }

// Texts in the world are few (a coin's caption lives under a second): plain find and erase.
void RenderSystem::Register(WorldText& t) {
    if (t.slot_.registered()) return;
    t.slot_.index = texts_.size();
    texts_.push_back(&t);
}

void RenderSystem::Unregister(WorldText& t) {
    if (!t.slot_.registered()) return;
    std::erase(texts_, &t);
    for (size_t i = 0; i < texts_.size(); ++i) texts_[i]->slot_.index = i;
    t.slot_.index = RegistrySlot::kNone;
}

void RenderSystem::Build(DrawList& list) {
    list.screenSize = Engine::exists() ? Engine::current().platform().screenSize() : Vec2{1280, 720};
    const Camera* camera = mainCamera();
    if (!camera) return;
    const Vec3 centre = camera->transform().position();
    list.camera.present = true;
    list.camera.centre = centre.xy();
    list.camera.orthographicSize = camera->orthographicSize;
    list.camera.aspect = camera->aspect();
    list.camera.background = camera->backgroundColor;

    // What the camera sees, with a margin; quads wholly outside are not sent to the backend.
    const float halfH = std::fabs(camera->orthographicSize) * 1.05f;
    const float halfW = halfH * camera->aspect();
    const Vec2 viewMin{centre.x - halfW, centre.y - halfH}, viewMax{centre.x + halfW, centre.y + halfH};

    scratch_.clear();
    for (const SpriteRenderer* s : sprites_) {
        if (!s->sprite.valid() || s->color.a <= 0) continue;
        scratch_.push_back({s->transform().position().z + s->sortingOffset, s->creationOrder(), s});
    }
    // Far to near: a larger z first; at equal z the older sprite first, so the newer lies on top.
    std::sort(scratch_.begin(), scratch_.end(), [](const Sortable& a, const Sortable& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    for (const Sortable& item : scratch_) {
        const SpriteRenderer& s = *item.sprite;
        const Transform& t = s.transform();
        // The full world map of the object, parents' rotation and non-uniform scale included.
        const Vec2 origin = t.TransformPoint({0, 0});
        const Vec2 ax = t.TransformPoint({1, 0}) - origin;
        const Vec2 ay = t.TransformPoint({0, 1}) - origin;
        const Vec2 size = s.sprite.worldSize();
        const float left = -s.sprite.pivot.x * size.x, right = left + size.x;
        const float bottom = -s.sprite.pivot.y * size.y, top = bottom + size.y;
        const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        DrawQuad q;
        q.atlas = s.sprite.atlas;
        q.color = s.color;
        q.depth = item.depth;
        Vec2 lo = origin, hi = origin;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p{s.flipX ? -local[i].x : local[i].x, s.flipY ? -local[i].y : local[i].y};
            q.corners[i] = origin + ax * p.x + ay * p.y;
            lo = {std::min(lo.x, q.corners[i].x), std::min(lo.y, q.corners[i].y)};
            hi = {std::max(hi.x, q.corners[i].x), std::max(hi.y, q.corners[i].y)};
        }
        if (hi.x < viewMin.x || lo.x > viewMax.x || hi.y < viewMin.y || lo.y > viewMax.y) continue;
        const Vec2 uv0 = s.sprite.uvMin, uv1 = s.sprite.uvMax;  // top-left, bottom-right
        q.uv[0] = {uv0.x, uv1.y};
        q.uv[1] = {uv1.x, uv1.y};
        q.uv[2] = {uv1.x, uv0.y};
        q.uv[3] = {uv0.x, uv0.y};
        list.AddWorldQuad(q);
    }

    // World texts become the first texts of the interface layer, in screen pixels.
    const Vec2 screen = list.screenSize;
    const float pixelsPerUnit = screen.y / (2 * std::max(std::fabs(camera->orthographicSize), 1e-4f));
    for (const WorldText* t : texts_) {
        if (t->text.empty() || t->color.a <= 0) continue;
        const Vec2 at = t->transform().position().xy();
        if (at.x < viewMin.x || at.x > viewMax.x || at.y < viewMin.y || at.y > viewMax.y) continue;
        const Vec2 p{screen.x / 2 + (at.x - centre.x) * pixelsPerUnit, screen.y / 2 + (at.y - centre.y) * pixelsPerUnit};
        DrawText d;
        d.text = t->text;
        d.fontSize = t->height * pixelsPerUnit;
        d.color = t->color;
        d.bold = t->bold;
        d.wrap = false;
        d.alignment = TextAnchor::MiddleCenter;
        // Room for a short caption; the backend centres it on the point.
        const Vec2 half{d.fontSize * 4, d.fontSize};
        d.rectMin = p - half;
        d.rectMax = p + half;
        list.AddText(std::move(d));
    }
}

}  // namespace engine
