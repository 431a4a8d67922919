#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
    // Particles come and go every frame; without a Build in between (the simulator draws
    // nothing) the holes they leave must not pile up.
    if (sprites_.size() >= 64 && sprites_.size() > 2 * spriteCount_) CompactSprites();
    s.slot_.index = sprites_.size();
    sprites_.push_back(&s);
    ++spriteCount_;
}

void RenderSystem::Unregister(SpriteRenderer& s) {
    if (!s.slot_.registered()) return;
    // A hole, not a swap: the list keeps last frame's order for the next sort.
    sprites_[s.slot_.index] = nullptr;
    --spriteCount_;
    s.slot_.index = RegistrySlot::kNone;
}

void RenderSystem::CompactSprites() {
    orderedCount_ -= static_cast<size_t>(std::count(sprites_.begin(), sprites_.begin() + orderedCount_, nullptr));
    std::erase(sprites_, nullptr);
    for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->slot_.index = i;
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

namespace {
// Far to near: a larger z first; at equal z the older sprite first, so the newer lies on top.
struct DrawnBefore {
    template <class Item>
    bool operator()(const Item& a, const Item& b) const {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    }
};

// The items come in last frame's order, so only the few that moved are out of place and an
// insertion sort puts them back in about one pass. When too much moved the rest is left to
// std::sort. Creation orders are unique, so either way the result is the one order the rule
// allows.
template <class It>
void SortAlmostSorted(It first, It last) {
    if (last - first < 2) return;
    const DrawnBefore before;
    size_t moves = 0;
    const size_t budget = 4 * static_cast<size_t>(last - first) + 64;
    for (It i = first + 1; i < last; ++i) {
        if (!before(*i, *(i - 1))) continue;
        const auto item = *i;
        It j = i;
        for (; j > first && before(item, *(j - 1)); --j) *j = *(j - 1);
        *j = item;
        moves += static_cast<size_t>(i - j);
        if (moves > budget) {
            std::sort(first, last, before);
            return;
        }
    }
}

// Direct-mapped: a battle has a few hundred sprite-carrying parents; a collision only costs the
// map being worked out again.
constexpr size_t kParentMapSlots = 2048;
size_t SlotOf(const Transform* t) {
    return (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 53 & (kParentMapSlots - 1);
}
}  // namespace

void RenderSystem::ParentMaps::NewBuild() {
    if (entries_.empty()) entries_.resize(kParentMapSlots);
    if (++build_ == 0) {  // wrapped: no stale entry may match the new number
        for (Entry& e : entries_) e.build = 0;
        build_ = 1;
    }
}

// Transform's own rule: the parent's world map times the local translate-rotate-scale, and the
// depth as the parent's depth plus the local z, in that order of operations.
RenderSystem::ParentMaps::Map RenderSystem::ParentMaps::Of(const Transform& t, TurnMemo& turn) {
    const Affine2D local = Affine2D::TRS(t.localPosition.xy(), turn.Of(t.localRotation), t.localScale);
    const GameObject* parent = t.parent();
    if (!parent) return {local, t.localPosition.z};
    const Map up = OfParent(parent->transform());
    return {up.world * local, up.z + t.localPosition.z};
}

RenderSystem::ParentMaps::Map RenderSystem::ParentMaps::OfParent(const Transform& t) {
    const size_t slot = SlotOf(&t);
    if (entries_[slot].build == build_ && entries_[slot].transform == &t) return entries_[slot].map;
    // Whichever transform the slot held last, its memo answers for any angle.
    TurnMemo turn = entries_[slot].turn;
    const Map map = Of(t, turn);
    entries_[slot] = {&t, build_, map, turn};  // after Of: the walk up may have used this slot
    return map;
}

// The sprites the last Build ordered come first in scratch_ (`settled` of them), in that order:
// only the few that moved are out of place. Behind them come the sprites that were hidden then or
// are new, in no order: a unit's death throws dozens of particles at once, and each of them would
// walk through the whole list on its way in. They are sorted on their own and merged in.
void RenderSystem::SortFarToNear(size_t settled) {
    const auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(settled);
    SortAlmostSorted(scratch_.begin(), middle);
    if (middle == scratch_.end()) return;
    std::sort(middle, scratch_.end(), DrawnBefore{});
    merged_.resize(scratch_.size());
    std::merge(scratch_.begin(), middle, middle, scratch_.end(), merged_.begin(), DrawnBefore{});
    scratch_.swap(merged_);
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
    placed_.clear();
    hidden_.clear();
    parentMaps_.NewBuild();
    size_t settled = 0;  // of scratch_ from the front: sprites in the last Build's order
    for (size_t k = 0; k < sprites_.size(); ++k) {
        SpriteRenderer* s = sprites_[k];
        if (!s) continue;
        if (!s->sprite.valid() || s->color.a <= 0) {
            hidden_.push_back(s);
            continue;
        }
        const ParentMaps::Map map = parentMaps_.Of(s->gameObject().transform(), s->turn_);
        scratch_.push_back({map.z + s->sortingOffset, static_cast<uint32_t>(placed_.size()), s->creationOrder()});
        placed_.push_back({map.world, s});
        if (k < orderedCount_) ++settled;
    }
    SortFarToNear(settled);
    // This frame's order is where the next Build starts from: the drawn sprites far to near,
    // then the hidden ones.
    sprites_.clear();
    // The quads go straight into the list, far to near; only a frame of several atlases takes
    // them out again for the merger.
    std::vector<DrawQuad>& drawn = list.worldQuads;
    const size_t firstQuad = drawn.size();
    for (const Sortable& item : scratch_) {
        SpriteRenderer& s = *placed_[item.placed].sprite;
        s.slot_.index = sprites_.size();
        sprites_.push_back(&s);
        // The full world map of the object, parents' rotation and non-uniform scale included.
        const Affine2D& world = placed_[item.placed].world;
        const Vec2 origin = world.Apply({0, 0});
        const Vec2 ax = world.Apply({1, 0}) - origin;
        const Vec2 ay = world.Apply({0, 1}) - origin;
        const Sprite& look = s.sprite;
        const Vec2 size = look.worldSize();
        // Only the shown part of the picture (all of it unless its empty margin was cut), on the
        // same plane: the corners and texture coordinates are those of the whole picture,
        // interpolated (exactly, at 0 and 1).
        const Vec2 uv0 = look.uvMin, uv1 = look.uvMax;  // top-left, bottom-right
        const float pivotX = -look.pivot.x * size.x, pivotY = -look.pivot.y * size.y;
        const float left = pivotX + look.shownMin.x * size.x, right = pivotX + look.shownMax.x * size.x;
        const float bottom = pivotY + look.shownMin.y * size.y, top = pivotY + look.shownMax.y * size.y;
        auto lerp = [](float a, float b, float t) { return a * (1 - t) + b * t; };
        const Vec2 uvLeftBottom{lerp(uv0.x, uv1.x, look.shownMin.x), lerp(uv1.y, uv0.y, look.shownMin.y)};
        const Vec2 uvRightTop{lerp(uv0.x, uv1.x, look.shownMax.x), lerp(uv1.y, uv0.y, look.shownMax.y)};
        const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        DrawQuad& q = drawn.emplace_back();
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
        if (hi.x < viewMin.x || lo.x > viewMax.x || hi.y < viewMin.y || lo.y > viewMax.y) {
            drawn.pop_back();
            continue;
        }
        q.uv[0] = uvLeftBottom;
        q.uv[1] = {uvRightTop.x, uvLeftBottom.y};
        q.uv[2] = uvRightTop;
        q.uv[3] = {uvLeftBottom.x, uvRightTop.y};
    }
    orderedCount_ = sprites_.size();
    for (SpriteRenderer* s : hidden_) {
        s->slot_.index = sprites_.size();
        sprites_.push_back(s);
    }
    // A crowded battle is often all one atlas: then there is nothing to merge, and the quads
    // stay as they are, one run.
    const auto fresh = drawn.begin() + static_cast<std::ptrdiff_t>(firstQuad);
    if (std::all_of(fresh, drawn.end(), [&](const DrawQuad& q) { return q.atlas == fresh->atlas; })) {
        list.BatchWorldQuadsFrom(firstQuad);
    } else {
        quads_.assign(fresh, drawn.end());
        drawn.erase(fresh, drawn.end());
        // A pixel's width to spare between quads that may trade places.
        const float pixel = 2 * std::fabs(camera->orthographicSize) / std::max(list.screenSize.y, 1.0f);
        merger_.Order(quads_, pixel, mergedOrder_);
        for (uint32_t i : mergedOrder_) list.AddWorldQuad(quads_[i]);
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
