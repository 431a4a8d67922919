#pragma once
// Text textures rendered with SDL_ttf in DejaVu Sans (regular and bold), kept while they are
// used. Texts are rendered white and tinted when drawn, so a label that fades or flashes through
// colours reuses one texture instead of making one per colour.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

class SdlTextCache {
public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;
    static constexpr int kMaxPixels = 400;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    // The texture of `text` (UTF-8) at `pixels` per em; `wrapWidth` 0 breaks only at "\n";
    // `align` is 0 left, 1 centre, 2 right for the lines of a wrapped text. Null when the text
    // cannot be drawn (no font, empty text).
    const Entry* Get(const std::string& text, int pixels, bool bold, int wrapWidth, int align);
    // Drops textures no frame has used for a while, and fonts of sizes no longer asked for;
    // call once per frame.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* Font(int pixels, bool bold);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool reportedMissingFont_ = false;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null when the file could not be opened
        uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
