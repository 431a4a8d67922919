#pragma once
// Every generated picture of the process, packed into a few atlas textures and found by name
// ("Warrior/Head"). Content generates its art once at start-up and registers it here; behaviours
// then hold plain Sprite values.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/canvas_painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"

namespace engine {

class SpriteStore {
public:
    static constexpr int kAtlasSize = 2048;

    explicit SpriteStore(int atlasSize = kAtlasSize);

    // Packs the picture and names it. A name given again points at the new picture (the old
    // one's space is not reused). A picture larger than an atlas gets an atlas of its own.
    Sprite Add(std::string name, const Image& picture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // Draws a new width x height picture with `paint` and adds it.
    Sprite Generate(std::string name, int width, int height, const std::function<void(CanvasPainter&)>& paint,
                    Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    // Shrinks every atlas made since there were `atlasCount` of them to the part its pictures
    // fill and moves the texture coordinates of its named sprites with it. For the art added at
    // start-up in one go, before any of its sprites is handed out (a copy taken earlier keeps
    // the old coordinates): the last atlas of a batch is mostly empty, and 2048 x 2048 is 16 MB.
    void ShrinkAtlasesSince(int atlasCount);

    bool Has(std::string_view name) const { return byName_.find(std::string(name)) != byName_.end(); }
    const Sprite* Find(std::string_view name) const;
    // The named sprite, or an empty one (one line on standard error per missing name): a gap in
    // the art shows as nothing drawn, never as a crash.
    Sprite Get(std::string_view name) const;

    // A small white block in atlas 0 for plain tinted rectangles, so they batch with sprites.
    const Sprite& white() const { return white_; }

    int atlasCount() const { return static_cast<int>(atlases_.size()); }
    const TextureAtlas& atlas(int id) const { return *atlases_.at(static_cast<size_t>(id)); }
    size_t spriteCount() const { return byName_.size(); }

private:
    Sprite Place(std::string name, const Image& picture, Vec2 pivot, float pixelsPerUnit);

    int atlasSize_;
    std::vector<std::unique_ptr<TextureAtlas>> atlases_;
    std::unordered_map<std::string, Sprite> byName_;
    mutable std::unordered_set<std::string> reportedMissing_;
    Sprite white_;
};

// The process-wide store the engine draws from.
class Sprites {
public:
    static SpriteStore& store();
    static Sprite Add(std::string name, const Image& picture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) {
        return store().Add(std::move(name), picture, pivot, pixelsPerUnit);
    }
    static Sprite Generate(std::string name, int width, int height, const std::function<void(CanvasPainter&)>& paint,
                           Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) {
        return store().Generate(std::move(name), width, height, paint, pivot, pixelsPerUnit);
    }
    static Sprite Get(std::string_view name) { return store().Get(name); }
    static bool Has(std::string_view name) { return store().Has(name); }
    static const Sprite& White() { return store().white(); }
};

}  // namespace engine
