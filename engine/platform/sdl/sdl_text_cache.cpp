#include "engine/platform/sdl/sdl_text_cache.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
constexpr const char* kFontPaths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr uint64_t kKeepFrames = 120;  // two seconds at 60 frames per second
// A label that grows or shrinks in an animation asks for a font at every pixel size it passes
// through. Opening one takes a fraction of a millisecond but each holds its own glyph cache, so a
// size nobody asked for in ten seconds is closed rather than kept for the whole session.
constexpr uint64_t kKeepFontFrames = 600;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) std::fprintf(stderr, "lanebound: SDL_ttf could not start: %s\n", TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int pixels, bool bold) {
    auto [it, fresh] = fonts_.emplace(std::make_pair(pixels, bold), OpenFont{});
    it->second.lastUsed = frame_;
    if (fresh) {
        it->second.font = TTF_OpenFont(kFontPaths[bold ? 1 : 0], pixels);
        if (!it->second.font && !reportedMissingFont_) {
            reportedMissingFont_ = true;
            std::fprintf(stderr, "lanebound: no font, texts are not drawn: %s\n", TTF_GetError());
        }
    }
    return it->second.font;
}

const SdlTextCache::Entry* SdlTextCache::Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align) {
    if (!ttfReady_ || text.empty()) return nullptr;
    pixels = std::clamp(pixels, 1, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" + std::to_string(align);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    e.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return &entries_.emplace(std::move(key), e).first->second;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    // A texture keeps its pixels once rendered, so closing the font it came from is safe.
    std::erase_if(fonts_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFontFrames) return false;
        if (kv.second.font) TTF_CloseFont(kv.second.font);
        return true;
    });
}

}  // namespace engine
