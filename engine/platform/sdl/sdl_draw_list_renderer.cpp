#include "engine/platform/sdl/sdl_draw_list_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/label_placement.h"
#include "engine/render/sprite_store.h"
#include "engine/render/texture_atlas.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      texts_(std::make_unique<SdlTextCache>(renderer)),
      backdropPossible_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    texts_.reset();
    if (backdrop_) SDL_DestroyTexture(backdrop_);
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
void SdlDrawListRenderer::DrawQuads(const DrawQuad* quads, uint32_t count, int atlas, ToScreen toScreen,
                                    SDL_BlendMode blend) {
    SDL_Texture* texture = Atlas(atlas);
    if (!texture || count == 0) return;
    vertices_.clear();
    indices_.clear();
    // A corner past the output's edges would send the whole call down the driver's clipping
    // path; such quads are cut here instead (most lie wholly inside and go through as they are).
    auto fan = [this](int first, int corners) {
        for (int i = 1; i + 1 < corners; ++i) {
            indices_.push_back(first);
            indices_.push_back(first + i);
            indices_.push_back(first + i + 1);
        }
    };
    for (uint32_t q = 0; q < count; ++q) {
        const DrawQuad& quad = quads[q];
        const Vec2 p[4] = {toScreen(quad.corners[0]), toScreen(quad.corners[1]), toScreen(quad.corners[2]),
                           toScreen(quad.corners[3])};
        const QuadPlacement placement = PlaceQuad(p, clip_);
        if (placement == QuadPlacement::Outside) continue;
        const SDL_Color color = ToSdl(quad.color);
        const int first = static_cast<int>(vertices_.size());
        if (placement == QuadPlacement::Inside) {
            for (int c = 0; c < 4; ++c) vertices_.push_back({{p[c].x, p[c].y}, color, {quad.uv[c].x, quad.uv[c].y}});
            fan(first, 4);
            continue;
        }
        ClipVertex cut[kMaxClippedVertices];
        const int n = ClipQuad(p, quad.uv, clip_, cut);
        for (int c = 0; c < n; ++c)
            vertices_.push_back({{cut[c].position.x, cut[c].position.y}, color, {cut[c].uv.x, cut[c].uv.y}});
        fan(first, n);
    }
    if (indices_.empty()) return;
    // SDL takes the texture's blend mode when the call is queued, so it may change between calls.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
}

bool SdlDrawListRenderer::PlaceLabel(const DrawText& t, float outputHeight, const SdlTextCache::Entry*& entry,
                                     SDL_FRect& dst) {
    const LabelRequest r = LabelRequestOf(t, SdlTextCache::kMaxPixels);
    entry = texts_->Get(t.text, r.pixels, r.bold, r.wrapWidth, r.align);
    if (!entry) return false;
    const LabelSpot spot = engine::PlaceLabel(t, outputHeight, entry->width, entry->height);
    dst = {spot.x, spot.y, float(entry->width), float(entry->height)};
    return true;
}

void SdlDrawListRenderer::DrawLabel(const DrawText& t, const SdlTextCache::Entry& e, const SDL_FRect& dst) {
    const SDL_Color c = ToSdl(t.color);
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    ++drawCalls_;
}

void SdlDrawListRenderer::DrawInterface(const DrawList& list, float H) {
    uiItems_.clear();
    uiLabels_.clear();
    for (const UiCommand& cmd : list.uiCommands) {
        if (cmd.kind == UiCommand::Kind::Quads) {
            const DrawBatch& b = list.uiBatches[cmd.index];
            uiItems_.insert(uiItems_.end(), list.uiQuads.begin() + b.first, list.uiQuads.begin() + b.first + b.count);
            continue;
        }
        PlacedLabel label{cmd.index, nullptr, {}};
        if (!PlaceLabel(list.texts[cmd.index], H, label.entry, label.dst)) continue;
        // The box of what the text paints, in the interface's bottom-left pixels like its quads.
        DrawQuad box;
        box.atlas = -1 - static_cast<int>(uiLabels_.size());
        const float x0 = label.dst.x, x1 = label.dst.x + label.dst.w;
        const float y0 = H - (label.dst.y + label.dst.h), y1 = H - label.dst.y;
        box.corners[0] = {x0, y0};
        box.corners[1] = {x1, y0};
        box.corners[2] = {x1, y1};
        box.corners[3] = {x0, y1};
        uiItems_.push_back(box);
        uiLabels_.push_back(label);
    }
    uiMerger_.Order(uiItems_, 1.0f, uiOrder_);
    auto screen = [=](Vec2 p) { return Vec2{p.x, H - p.y}; };
    for (size_t i = 0; i < uiOrder_.size();) {
        const DrawQuad& first = uiItems_[uiOrder_[i]];
        if (first.atlas < 0) {
            const PlacedLabel& label = uiLabels_[static_cast<size_t>(-1 - first.atlas)];
            DrawLabel(list.texts[label.text], *label.entry, label.dst);
            ++i;
            continue;
        }
        uiRun_.clear();
        for (; i < uiOrder_.size() && uiItems_[uiOrder_[i]].atlas == first.atlas; ++i)
            uiRun_.push_back(uiItems_[uiOrder_[i]]);
        DrawQuads(uiRun_.data(), static_cast<uint32_t>(uiRun_.size()), first.atlas, screen);
    }
}

bool SdlDrawListRenderer::OpaquePicture(int atlas, const DrawQuad& quad) {
    const TextureAtlas& a = Sprites::store().atlas(atlas);
    const float u0 = std::min({quad.uv[0].x, quad.uv[1].x, quad.uv[2].x, quad.uv[3].x});
    const float u1 = std::max({quad.uv[0].x, quad.uv[1].x, quad.uv[2].x, quad.uv[3].x});
    const float v0 = std::min({quad.uv[0].y, quad.uv[1].y, quad.uv[2].y, quad.uv[3].y});
    const float v1 = std::max({quad.uv[0].y, quad.uv[1].y, quad.uv[2].y, quad.uv[3].y});
    const int x0 = static_cast<int>(std::floor(u0 * a.width())), y0 = static_cast<int>(std::floor(v0 * a.height()));
    const PixelRect texels{x0, y0, static_cast<int>(std::ceil(u1 * a.width())) - x0,
                           static_cast<int>(std::ceil(v1 * a.height())) - y0};
    for (const OpaqueCheck& c : opaqueChecks_)
        if (c.atlas == atlas && c.version == a.version() && c.texels == texels) return c.opaque;
    bool opaque = texels.x >= 0 && texels.y >= 0 && texels.w > 0 && texels.h > 0 &&
                  texels.x + texels.w <= a.width() && texels.y + texels.h <= a.height();
    for (int y = texels.y; opaque && y < texels.y + texels.h; ++y) {
        const uint8_t* row = a.image().data() + static_cast<size_t>(y) * a.image().pitch();
        for (int x = texels.x; x < texels.x + texels.w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    // A handful of backgrounds are ever asked about; the list only grows when atlases change.
    if (opaqueChecks_.size() >= 16) opaqueChecks_.clear();
    opaqueChecks_.push_back({atlas, a.version(), texels, opaque});
    return opaque;
}

template <class ToScreen>
bool SdlDrawListRenderer::FirstQuadCoversOutput(const DrawList& list, ToScreen toScreen, float width, float height) {
    if (list.worldQuads.empty() || list.worldBatches.empty()) return false;
    const DrawQuad& q = list.worldQuads.front();
    const int atlas = list.worldBatches.front().atlas;
    if (ToSdl(q.color).a != 255 || !Atlas(atlas)) return false;
    const TextureAtlas& a = Sprites::store().atlas(atlas);
    // One texel of the picture to spare at every edge: filtering there mixes in the transparent
    // padding around it.
    const float across = Vec2{(q.uv[1].x - q.uv[0].x) * a.width(), (q.uv[1].y - q.uv[0].y) * a.height()}.Length();
    const float up = Vec2{(q.uv[3].x - q.uv[0].x) * a.width(), (q.uv[3].y - q.uv[0].y) * a.height()}.Length();
    if (!(across > 2 && up > 2)) return false;
    const Vec2 p[4] = {toScreen(q.corners[0]), toScreen(q.corners[1]), toScreen(q.corners[2]), toScreen(q.corners[3])};
    return QuadCoversRect(p, {{0, 0}, {width, height}}, 1 / across, 1 / up) && OpaquePicture(atlas, q);
}

template <class ToScreen>
void SdlDrawListRenderer::DrawWorld(const DrawList& list, uint32_t from, uint32_t to, bool firstOpaque,
                                    ToScreen toScreen) {
    for (const DrawBatch& b : list.worldBatches) {
        uint32_t lo = std::max(b.first, from);
        const uint32_t hi = std::min(b.first + b.count, to);
        if (lo >= hi) continue;
        if (lo == 0 && firstOpaque) {
            // Every pixel it leaves is its own: blending would only read the clear colour back.
            DrawQuads(&list.worldQuads[0], 1, b.atlas, toScreen, SDL_BLENDMODE_NONE);
            ++lo;
        }
        if (lo < hi) DrawQuads(&list.worldQuads[lo], hi - lo, b.atlas, toScreen);
    }
}

template <class ToScreen>
bool SdlDrawListRenderer::PaintBackdrop(const DrawList& list, uint32_t count, bool firstOpaque, ToScreen toScreen,
                                        int width, int height) {
    if (backdrop_ && (backdropWidth_ != width || backdropHeight_ != height)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (!backdrop_) {
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!backdrop_) {
            backdropPossible_ = false;
            return false;
        }
        // Copied pixel for pixel over the whole output, replacing what is there.
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
        backdropWidth_ = width;
        backdropHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
        backdropPossible_ = false;
        return false;
    }
    const SDL_Color bg = ToSdl(list.camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    DrawWorld(list, 0, count, firstOpaque, toScreen);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

void SdlDrawListRenderer::Draw(const DrawList& list, int outputWidth, int outputHeight) {
    drawCalls_ = 0;
    // Every atlas is uploaded as soon as it exists, not when something first draws from it: an
    // atlas only a later screen uses (the end of a battle, say) would otherwise add a whole
    // texture (16 MB in the driver) a minute or more into a session, and hitch that frame.
    // Afterwards this is one version comparison per atlas.
    const SpriteStore& store = Sprites::store();
    for (int id = 0; id < store.atlasCount(); ++id) Atlas(id);
    const float W = float(outputWidth), H = float(outputHeight);
    // A hair inside the output: every pixel centre is still covered, and no corner rounds to a
    // point past the viewport.
    constexpr float kEdge = 1.0f / 64;
    clip_ = {{kEdge, kEdge}, {W - kEdge, H - kEdge}};

    const CameraView& camera = list.camera;
    const bool drawsWorld = camera.present && camera.orthographicSize != 0;
    const float pixelsPerUnit = drawsWorld ? H / (2 * camera.orthographicSize) : 1;
    auto world = [=, centre = camera.centre](Vec2 p) {
        return Vec2{W * 0.5f + (p.x - centre.x) * pixelsPerUnit, H * 0.5f - (p.y - centre.y) * pixelsPerUnit};
    };
    // The battle's background picture is opaque and reaches past every edge of the screen.
    const bool firstOpaque = drawsWorld && FirstQuadCoversOutput(list, world, W, H);
    BackdropPlanner::Plan plan;
    if (drawsWorld && backdropPossible_) {
        atlasVersions_.clear();
        for (int id = 0; id < store.atlasCount(); ++id) atlasVersions_.push_back(store.atlas(id).version());
        plan = backdropPlanner_.Next(
            list.worldQuads, {camera.centre, camera.orthographicSize, camera.background, outputWidth, outputHeight},
            atlasVersions_);
        if (plan.action == BackdropPlanner::Action::Build &&
            !PaintBackdrop(list, plan.count, firstOpaque, world, outputWidth, outputHeight)) {
            backdropPlanner_.Forget();
            plan = {};
        }
        if (!backdrop_) plan = {};
    }
    if (plan.action != BackdropPlanner::Action::DrawAll) {
        // Opaque and as large as the output: it stands for the clear as well.
        SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
        ++drawCalls_;
    } else if (!firstOpaque) {
        const SDL_Color bg = ToSdl(camera.background);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
    if (drawsWorld) {
        // A crowded field goes to the driver in slices: a software GL starts rasterizing the first
        // slice on its threads while this thread still turns the rest into triangles, instead of
        // starting only when the whole frame is queued. The same commands in the same order.
        const uint32_t n = static_cast<uint32_t>(list.worldQuads.size());
        const uint32_t slices = kick_ ? std::clamp<uint32_t>(n / kQuadsPerSlice, 1, kMaxSlices) : 1;
        uint32_t from = plan.count;
        for (uint32_t slice = 1; slice < slices; ++slice) {
            const uint32_t to = std::max(from, static_cast<uint32_t>(uint64_t(n) * slice / slices));
            DrawWorld(list, from, to, firstOpaque, world);
            kick_(kickContext_);
            from = to;
        }
        DrawWorld(list, from, UINT32_MAX, firstOpaque, world);
    }

    DrawInterface(list, H);
    texts_->EndFrame();
}

}  // namespace engine
