/*
 * Renders each distinct text and layout once through the page and reuses the picture. Label stamps
 * what it returns with the current frame; EndFrame advances that count and frees pictures left
 * unstamped.
 */
#include "engine/platform/web/web_text_cache.h"

#include "engine/platform/web/web_imports.h"

namespace engine {
namespace {
constexpr uint64_t kKeepFrames = 120;  // two seconds at 60 frames per second
}  // namespace

WebTextCache::~WebTextCache() {
    for (auto& [key, e] : entries_) web::text_free(e.label.id);
}

const WebLabel* WebTextCache::Label(const DrawText& text, const LabelRequest& r) {
    if (text.text.empty()) return nullptr;
    // Every text of every frame is looked up: the key is built in place, without temporaries.
    const int32_t request[] = {r.pixels, r.bold ? 1 : 0, r.wrapWidth, r.align};
    key_.assign(text.text);
    // The request is always the last 16 bytes, so a text's own bytes cannot be mistaken for it.
    key_.append(reinterpret_cast<const char*>(request), sizeof request);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.label;
    }
    int32_t size[2] = {0, 0};
    const int32_t id = web::text_render(text.text.data(), static_cast<uint32_t>(text.text.size()), r.pixels, r.bold,
                                        r.wrapWidth, r.align, size);
    if (id == 0) return nullptr;
    Entry e{{id, size[0], size[1]}, frame_};
    // Map growth does not move entries, so the pointer holds until EndFrame erases this one.
    return &entries_.emplace(key_, e).first->second.label;
}

void WebTextCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 0 survives the sweep at 120 and goes at 180.
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        web::text_free(kv.second.label.id);
        return true;
    });
}

}  // namespace engine
