#include "engine/platform/web/web_platform.h"

#include <utility>

#include "engine/audio/null_mixer.h"
#include "engine/platform/web/web_imports.h"
#include "engine/render/sprite_store.h"
#include "engine/render/texture_atlas.h"

namespace engine {
namespace {
// Finger events are taken from the page this many at a time.
constexpr uint32_t kFingerBatch = 64;
}  // namespace

WebPlatform::WebPlatform(std::unique_ptr<Mixer> mixer)
    : mixer_(mixer ? std::move(mixer) : std::make_unique<NullMixer>()) {}

WebPlatform::~WebPlatform() = default;

bool WebPlatform::PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) {
    web::FingerRecord records[kFingerBatch];
    for (;;) {
        const uint32_t n = web::input_poll(records, kFingerBatch);
        for (uint32_t i = 0; i < n && i < kFingerBatch; ++i) {
            const web::FingerRecord& r = records[i];
            const FingerEvent::Kind kind = r.kind == 0   ? FingerEvent::Kind::Down
                                           : r.kind == 2 ? FingerEvent::Kind::Up
                                                         : FingerEvent::Kind::Move;
            fingers.push_back({kind, r.finger, {r.x, r.y}});
        }
        if (n < kFingerBatch) break;
    }
    if (web::input_back() > 0) backPressed = true;
    // A page is never closed from inside: the tab goes away with the module.
    return true;
}

bool WebPlatform::TakeSuspended() { return std::exchange(suspended_, false); }

void WebPlatform::UploadAtlases() {
    const SpriteStore& store = Sprites::store();
    if (uploaded_.size() < static_cast<size_t>(store.atlasCount())) uploaded_.resize(store.atlasCount(), 0);
    // Every atlas goes up as soon as it exists, not when something first draws from it, so a
    // screen met late in a session does not hitch on its upload; afterwards this is one version
    // comparison per atlas.
    for (int id = 0; id < store.atlasCount(); ++id) {
        const TextureAtlas& atlas = store.atlas(id);
        uint64_t& held = uploaded_[static_cast<size_t>(id)];
        if (held == atlas.version()) continue;  // versions start at 1
        web::gl_atlas(id, atlas.width(), atlas.height(), atlas.image().data());
        held = atlas.version();
    }
}

bool WebPlatform::rendersFrames() const {
    web::page_mark(web::kStepsDone);
    return true;
}

void WebPlatform::Present(const DrawList& list) {
    web::page_mark(web::kDrawListBuilt);
    UploadAtlases();
    const int w = web::page_width(), h = web::page_height();
    const int atlases = static_cast<int>(uploaded_.size());
    frame_.Build(list, w, h, texts_, [atlases](int atlas) { return atlas >= 0 && atlas < atlases; });
    web::gl_frame(w, h, frame_.background(), frame_.draws().data(), static_cast<uint32_t>(frame_.draws().size()),
                  frame_.vertices().data(), static_cast<uint32_t>(frame_.vertices().size()));
    texts_.EndFrame();
    web::page_mark(web::kPresented);
}

Vec2 WebPlatform::screenSize() const { return {float(web::page_width()), float(web::page_height())}; }

double WebPlatform::NowSeconds() { return web::page_now(); }

}  // namespace engine
