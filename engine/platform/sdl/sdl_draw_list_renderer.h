#pragma once
// Draws a DrawList with an SDL_Renderer: world batches through the camera, then the interface
// quads and texts in their order. Every batch is one SDL_RenderGeometry call over one atlas
// texture; atlases are uploaded once and again only when they change.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/sdl_text_cache.h"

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

private:
    struct AtlasTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    SDL_Texture* Atlas(int id);
    // One geometry call for `count` quads of one atlas; `toScreen` maps a corner to SDL pixels.
    template <class ToScreen>
    void DrawQuads(const DrawQuad* quads, uint32_t count, int atlas, ToScreen toScreen);
    void DrawLabel(const DrawText& text, float outputHeight);

    SDL_Renderer* renderer_;
    std::vector<AtlasTexture> atlases_;
    std::unique_ptr<SdlTextCache> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

}  // namespace engine
