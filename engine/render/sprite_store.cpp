/*
 * Packs pictures into texture atlases and hands out small sprite values that name an atlas, a
 * rectangle and its texture coordinates. Add, Generate and the constructor go through one packing
 * routine, and the result is stored by name for Find and Get. Sprites are returned as copies, so a
 * later change to the stored entry doesn't reach those already handed out. Shrinking atlases
 * changes stored coordinates, so it has to come before callers take their copies.
 */
#include "engine/render/sprite_store.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/program_name.h"

namespace engine {
namespace {
constexpr int kWhiteSize = 8;

// The shown part of a picture (see Sprite::shownMin): its bounding box of texels with any
// alpha, grown by one texel for the filter. A wholly transparent picture keeps all of it.
void FindShownPart(const Image& picture, Sprite& s) {
    const int w = picture.width(), h = picture.height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = picture.data() + static_cast<size_t>(y) * picture.pitch();
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return;
    // For a 10 by 10 picture with alpha in columns 3 to 5 and rows 2 to 4, the box becomes x 2 to
    // 7 and y 1 to 6, giving shownMin {0.2, 0.4} and shownMax {0.7, 0.9}.
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 2, w);  // one past the last
    y1 = std::min(y1 + 2, h);
    // Rows count down from the top in the picture, fractions up from the bottom.
    s.shownMin = {float(x0) / w, float(h - y1) / h};
    s.shownMax = {float(x1) / w, float(h - y0) / h};
}
}  // namespace

SpriteStore::SpriteStore(int atlasSize) : atlasSize_(std::max(atlasSize, 64)) {
    // Sampled only at its centre, so filtering never reaches the transparent padding.
    white_ = Place("White", Image(kWhiteSize, kWhiteSize, {255, 255, 255, 255}), {0.5f, 0.5f}, 100);
    const float inset = 2.0f;
    const TextureAtlas& a = *atlases_.front();
    white_.uvMin = {(white_.rect.x + inset) / a.width(), (white_.rect.y + inset) / a.height()};
    white_.uvMax = {(white_.rect.x + white_.rect.w - inset) / a.width(), (white_.rect.y + white_.rect.h - inset) / a.height()};
    byName_["White"] = white_;
}

Sprite SpriteStore::Place(std::string name, const Image& picture, Vec2 pivot, float pixelsPerUnit) {
    Sprite s;
    s.name = std::move(name);
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // The atlas stays -1, so the sprite is invalid but keeps its name; Add still stores it, and
    // Find then returns a non-null pointer to it.
    if (picture.empty()) return s;
    int id = -1;
    // The first atlas with room wins; the id test ends the search, so the picture is packed once.
    for (size_t i = 0; i < atlases_.size() && id < 0; ++i)
        if (atlases_[i]->Pack(picture, s.rect)) id = static_cast<int>(i);
    if (id < 0) {
        const int pad = TextureAtlas::kPadding * 2;
        auto fresh = std::make_unique<TextureAtlas>(std::max(atlasSize_, picture.width() + pad),
                                                    std::max(atlasSize_, picture.height() + pad));
        // The new atlas joins the list only after packing succeeds, so a failure leaves no empty
        // atlas behind.
        if (!fresh->Pack(picture, s.rect)) return s;
        atlases_.push_back(std::move(fresh));
        id = static_cast<int>(atlases_.size()) - 1;
    }
    const TextureAtlas& a = *atlases_[static_cast<size_t>(id)];
    s.atlas = id;
    s.uvMin = {float(s.rect.x) / a.width(), float(s.rect.y) / a.height()};
    s.uvMax = {float(s.rect.x + s.rect.w) / a.width(), float(s.rect.y + s.rect.h) / a.height()};
    FindShownPart(picture, s);
    return s;
}

void SpriteStore::ShrinkAtlasesSince(int atlasCount) {
    // Starting at 1 or later spares the first atlas, whose White entry has inset coordinates that
    // this loop would replace with the full rectangle's.
    for (size_t id = static_cast<size_t>(std::max(atlasCount, 1)); id < atlases_.size(); ++id) {
        TextureAtlas& a = *atlases_[id];
        a.ShrinkToContent();
        for (auto& [name, s] : byName_) {
            if (s.atlas != static_cast<int>(id)) continue;
            s.uvMin = {float(s.rect.x) / a.width(), float(s.rect.y) / a.height()};
            s.uvMax = {float(s.rect.x + s.rect.w) / a.width(), float(s.rect.y + s.rect.h) / a.height()};
        }
    }
}

Sprite SpriteStore::Add(std::string name, const Image& picture, Vec2 pivot, float pixelsPerUnit) {
    Sprite s = Place(name, picture, pivot, pixelsPerUnit);
    // A repeated name replaces the earlier entry.
    byName_[std::move(name)] = s;
    return s;
}

Sprite SpriteStore::Generate(std::string name, int width, int height, const std::function<void(CanvasPainter&)>& paint,
                             Vec2 pivot, float pixelsPerUnit) {
    Image picture(width, height);
    CanvasPainter painter(picture);
    if (paint) paint(painter);
    return Add(std::move(name), picture, pivot, pixelsPerUnit);
}

const Sprite* SpriteStore::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

Sprite SpriteStore::Get(std::string_view name) const {
    if (const Sprite* s = Find(name)) return *s;
    // The set accepts a name only once, so a sprite asked for every frame is reported a single
    // time.
    auto [it, first] = reportedMissing_.emplace(name);
    if (first) std::fprintf(stderr, "%s: no sprite named \"%s\"\n", ProgramName(), it->c_str());
    Sprite none;
    none.name = std::string(name);
    return none;
}

SpriteStore& Sprites::store() {
    static SpriteStore instance;
    return instance;
}

}  // namespace engine
