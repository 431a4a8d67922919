#pragma once
// The pictures of texts, rasterised by the browser (canvas fillText in DejaVu Sans, see
// js/text.js) and kept as textures by the page while they are used, like the desktop's text
// cache: made white and tinted when drawn, dropped two seconds after their last frame.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/platform/web/web_frame.h"

namespace engine {

class WebTextCache : public WebLabelSource {
public:
    WebTextCache() = default;
    ~WebTextCache() override;
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    const WebLabel* Label(const DrawText& text, const LabelRequest& request) override;
    // Frees the pictures no frame has used for a while; call once per frame.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        WebLabel label;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    uint64_t frame_ = 0;
};

}  // namespace engine
