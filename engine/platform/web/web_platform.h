#pragma once
// The browser backend: a canvas drawn with WebGL2, texts rasterised by the browser, pointer
// events as fingers (the mouse is finger 0, touches 1 and up), the browser's back and Escape as
// "back", the page's clock. The page paces the frames (requestAnimationFrame), so the module never
// sleeps. Talks to the page only through the imports of web_imports.h.
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/web_frame.h"
#include "engine/platform/web/web_text_cache.h"

namespace engine {

class WebPlatform : public Platform {
public:
    // Without a mixer of its own the game plays silent.
    explicit WebPlatform(std::unique_ptr<Mixer> mixer = nullptr);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) override;
    void Present(const DrawList& list) override;
    Mixer& mixer() override { return *mixer_; }
    Vec2 screenSize() const override;  // the canvas in drawable pixels
    double NowSeconds() override;
    void SleepUntil(double) override {}
    // The engine asks this once per display, after its steps and before it builds the draw list:
    // where the page's timing of the steps ends.
    bool rendersFrames() const override;
    bool TakeSuspended() override;

    // The page went out of sight (another tab, the phone's home screen): the next frame tells the
    // game, which pauses a running battle.
    void Suspend() { suspended_ = true; }
    int lastFrameDraws() const { return static_cast<int>(frame_.draws().size()); }

private:
    // Uploads every atlas that is new or changed since its last upload.
    void UploadAtlases();

    std::unique_ptr<Mixer> mixer_;
    WebFrame frame_;
    WebTextCache texts_;
    std::vector<uint64_t> uploaded_;  // version of each atlas the page holds; 0: none
    bool suspended_ = false;
};

}  // namespace engine
