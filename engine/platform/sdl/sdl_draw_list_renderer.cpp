#include "engine/platform/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_store.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), texts_(std::make_unique<SdlTextCache>(renderer)) {}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    texts_.reset();
    for (AtlasTexture& a : atlases_)
        if (a.texture) SDL_DestroyTexture(a.texture);
}

SDL_Texture* SdlDrawListRenderer::Atlas(int id) {
    const SpriteStore& store = Sprites::store();
    if (id < 0 || id >= store.atlasCount()) return nullptr;
    if (atlases_.size() <= static_cast<size_t>(id)) atlases_.resize(static_cast<size_t>(id) + 1);
    AtlasTexture& slot = atlases_[static_cast<size_t>(id)];
    const TextureAtlas& atlas = store.atlas(id);
    if (slot.texture && slot.version == atlas.version()) return slot.texture;
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.width(),
                                         atlas.height());
        if (!slot.texture) return nullptr;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(slot.texture, nullptr, atlas.image().data(), atlas.image().pitch());
    slot.version = atlas.version();
    return slot.texture;
}

template <class ToScreen>
void SdlDrawListRenderer::DrawQuads(const DrawQuad* quads, uint32_t count, int atlas, ToScreen toScreen) {
    SDL_Texture* texture = Atlas(atlas);
    if (!texture || count == 0) return;
    vertices_.resize(static_cast<size_t>(count) * 4);
    if (indices_.size() < static_cast<size_t>(count) * 6) {
        // The same two triangles for every quad: 0-1-2 and 0-2-3 of its four corners.
        const size_t have = indices_.size() / 6;
        indices_.resize(static_cast<size_t>(count) * 6);
        for (size_t q = have; q < count; ++q) {
            const int v = static_cast<int>(q * 4);
            const int tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(tri, tri + 6, indices_.begin() + static_cast<ptrdiff_t>(q * 6));
        }
    }
    for (uint32_t q = 0; q < count; ++q) {
        const DrawQuad& quad = quads[q];
        const SDL_Color color = ToSdl(quad.color);
        for (int c = 0; c < 4; ++c) {
            const Vec2 p = toScreen(quad.corners[c]);
            vertices_[q * 4 + c] = {{p.x, p.y}, color, {quad.uv[c].x, quad.uv[c].y}};
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(count * 4), indices_.data(),
                       static_cast<int>(count * 6));
    ++drawCalls_;
}

void SdlDrawListRenderer::DrawLabel(const DrawText& t, float outputHeight) {
    const int align = HorizontalSlot(t.alignment);
    const float width = t.rectMax.x - t.rectMin.x;
    const int wrap = t.wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
    const SdlTextCache::Entry* e = texts_->Get(t.text, static_cast<int>(std::lround(t.fontSize)), t.bold, wrap, align);
    if (!e) return;
    // The rectangle in SDL's top-left pixels; the text may overflow it, centred on the anchor.
    const float left = t.rectMin.x, right = t.rectMax.x;
    const float top = outputHeight - t.rectMax.y, bottom = outputHeight - t.rectMin.y;
    const float w = float(e->width), h = float(e->height);
    const float xs[3] = {left, (left + right - w) * 0.5f, right - w};
    const float ys[3] = {top, (top + bottom - h) * 0.5f, bottom - h};
    const SDL_FRect dst{std::round(xs[align]), std::round(ys[VerticalSlot(t.alignment)]), w, h};
    const SDL_Color c = ToSdl(t.color);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    ++drawCalls_;
}

void SdlDrawListRenderer::Draw(const DrawList& list, int outputWidth, int outputHeight) {
    drawCalls_ = 0;
    // Every atlas is uploaded as soon as it exists, not when something first draws from it: an
    // atlas only a later screen uses (the end of a battle, say) would otherwise add a whole
    // texture (16 MB in the driver) a minute or more into a session, and hitch that frame.
    // Afterwards this is one version comparison per atlas.
    for (int id = 0; id < Sprites::store().atlasCount(); ++id) Atlas(id);
    const float W = float(outputWidth), H = float(outputHeight);
    const SDL_Color bg = ToSdl(list.camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    if (list.camera.present && list.camera.orthographicSize != 0) {
        const float pixelsPerUnit = H / (2 * list.camera.orthographicSize);
        const Vec2 centre = list.camera.centre;
        auto world = [=](Vec2 p) {
            return Vec2{W * 0.5f + (p.x - centre.x) * pixelsPerUnit, H * 0.5f - (p.y - centre.y) * pixelsPerUnit};
        };
        for (const DrawBatch& b : list.worldBatches) DrawQuads(&list.worldQuads[b.first], b.count, b.atlas, world);
    }

    auto screen = [=](Vec2 p) { return Vec2{p.x, H - p.y}; };
    for (const UiCommand& cmd : list.uiCommands) {
        if (cmd.kind == UiCommand::Kind::Quads) {
            const DrawBatch& b = list.uiBatches[cmd.index];
            DrawQuads(&list.uiQuads[b.first], b.count, b.atlas, screen);
        } else {
            DrawLabel(list.texts[cmd.index], H);
        }
    }
    texts_->EndFrame();
}

}  // namespace engine
