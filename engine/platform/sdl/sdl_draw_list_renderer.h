#pragma once
// Draws a DrawList with an SDL_Renderer: world batches through the camera, then the interface
// quads and texts in their order (quads that overlap nothing in between join an earlier run of
// their atlas, which paints the same pixels with fewer calls). Every batch is one
// SDL_RenderGeometry call over one atlas texture; atlases are uploaded once and again only when
// they change. Quads are cut to the output on the CPU. A crowded world is handed to the driver
// in slices, so a software rasterizer starts on the first while the rest is queued. An opaque
// background covering the screen is drawn without blending, and leading world quads that stay
// the same frame after frame are drawn from one picture of them (see BackdropPlanner); both give
// the same pixels as blending every quad.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/backdrop_planner.h"
#include "engine/platform/sdl/quad_clip.h"
#include "engine/platform/sdl/sdl_text_cache.h"
#include "engine/render/batch_merger.h"
#include "engine/render/sprite.h"

namespace engine {

struct DrawList;
struct DrawQuad;
struct DrawText;

class SdlDrawListRenderer {
public:
    explicit SdlDrawListRenderer(SDL_Renderer* renderer);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears to the camera's background and draws everything; the caller presents.
    void Draw(const DrawList& list, int outputWidth, int outputHeight);
    int lastFrameDrawCalls() const { return drawCalls_; }
    // Hands what is queued so far to the driver to start drawing, called between slices of a
    // crowded frame (none set: the frame goes as one).
    void SetKick(void (*kick)(void*), void* context) {
        kick_ = kick;
        kickContext_ = context;
    }

private:
    // A world of at least two slices' quads is handed over in up to kMaxSlices slices.
    static constexpr uint32_t kQuadsPerSlice = 1000;
    static constexpr uint32_t kMaxSlices = 4;

    struct AtlasTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    SDL_Texture* Atlas(int id);
    // One geometry call for `count` quads of one atlas; `toScreen` maps a corner to SDL pixels.
    // Quads are cut to the output; those wholly outside it are left out.
    template <class ToScreen>
    void DrawQuads(const DrawQuad* quads, uint32_t count, int atlas, ToScreen toScreen,
                   SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // Where a text goes in SDL pixels, its texture made or found; false when it cannot be drawn.
    bool PlaceLabel(const DrawText& text, float outputHeight, const SdlTextCache::Entry*& entry, SDL_FRect& dst);
    void DrawLabel(const DrawText& text, const SdlTextCache::Entry& entry, const SDL_FRect& dst);
    // The interface in its order, regrouped into fewer runs of one atlas (see BatchMerger): a
    // text stands as a quad of its own that never joins a run.
    void DrawInterface(const DrawList& list, float outputHeight);
    // World quads [from, to) in their batches; `firstOpaque`: quad 0 is drawn without blending.
    template <class ToScreen>
    void DrawWorld(const DrawList& list, uint32_t from, uint32_t to, bool firstOpaque, ToScreen toScreen);
    // Whether the first world quad is a wholly opaque picture at full alpha covering the output.
    template <class ToScreen>
    bool FirstQuadCoversOutput(const DrawList& list, ToScreen toScreen, float width, float height);
    // Whether every texel under the quad's texture coordinates is opaque (remembered).
    bool OpaquePicture(int atlas, const DrawQuad& quad);
    // Paints the first `count` world quads over the camera's background into the backdrop
    // texture; false when the renderer cannot draw into a texture.
    template <class ToScreen>
    bool PaintBackdrop(const DrawList& list, uint32_t count, bool firstOpaque, ToScreen toScreen, int width,
                       int height);

    SDL_Renderer* renderer_;
    void (*kick_)(void*) = nullptr;
    void* kickContext_ = nullptr;
    std::vector<AtlasTexture> atlases_;
    std::unique_ptr<SdlTextCache> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    ClipRect clip_;  // the output in SDL pixels, a hair inside its edges
    int drawCalls_ = 0;

    // The leading world quads that stay the same (background, lane strips) as one opaque picture.
    BackdropPlanner backdropPlanner_;
    std::vector<uint64_t> atlasVersions_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropWidth_ = 0, backdropHeight_ = 0;
    bool backdropPossible_ = false;

    struct OpaqueCheck {
        int atlas = 0;
        uint64_t version = 0;
        PixelRect texels;
        bool opaque = false;
    };
    std::vector<OpaqueCheck> opaqueChecks_;

    struct PlacedLabel {
        uint32_t text;  // into the list's texts
        const SdlTextCache::Entry* entry;
        SDL_FRect dst;
    };
    BatchMerger uiMerger_;
    std::vector<DrawQuad> uiItems_;       // interface quads and texts' boxes, in the list's order
    std::vector<PlacedLabel> uiLabels_;   // by text item: atlas -1 - i is label i
    std::vector<uint32_t> uiOrder_;
    std::vector<DrawQuad> uiRun_;
};

}  // namespace engine
