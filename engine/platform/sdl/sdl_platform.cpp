#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <csignal>
#include <cstdio>

#include "engine/platform/sdl/sdl_draw_list_renderer.h"
#include "engine/platform/sdl/sdl_mixer.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {
// Touch fingers are numbered after the mouse's finger 0.
constexpr int64_t kFirstTouchFinger = 1;

// SDL turns SIGINT and SIGTERM into a quit event, so the game saves and exits 0; a closed
// terminal sends SIGHUP, which SDL leaves alone and which would end the game on the spot.
extern "C" void HangUpAsTerminate(int) { std::raise(SIGTERM); }

void TreatHangUpAsTerminate() {
    struct sigaction current {};
    // nohup (or a parent) may have chosen to ignore it; that choice stands.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction hang_up {};
    hang_up.sa_handler = HangUpAsTerminate;
    sigemptyset(&hang_up.sa_mask);
    sigaction(SIGHUP, &hang_up, nullptr);
}
}  // namespace

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    std::unique_ptr<SdlMixer> mixer;
    int mouseButtonsDown = 0;
    std::string screenshotPath;

    // With a GL renderer a frame is handed to the driver at the end of Present and put on screen
    // (the buffer swap) only when the next frame is about to be drawn, or when the loop has
    // time to sleep. A software GL (llvmpipe) rasterizes on its own threads after the flush, and
    // the swap waits for them: swapping at once would idle the game for the whole rasterization,
    // swapping later lets it run the next frame's logic meanwhile, as it would beside a GPU.
    using GlFlush = void(APIENTRY*)();
    GlFlush glFlush = nullptr;  // null: not a GL renderer, every frame is presented at once
    bool framePending = false;  // drawn and flushed, not yet swapped

    void ShowPendingFrame() {
        if (!framePending) return;
        framePending = false;
        SDL_RenderPresent(renderer);
    }

    // Window coordinates (mouse) to drawable pixels with the origin at the bottom left.
    Vec2 FromWindow(int x, int y) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        const float sx = ww > 0 ? float(ow) / ww : 1, sy = wh > 0 ? float(oh) / wh : 1;
        return {x * sx, oh - y * sy};
    }
    // Normalised touch coordinates (0..1 from the top left) to drawable pixels.
    Vec2 FromTouch(float x, float y) const {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return {x * ow, (1 - y) * oh};
    }
};

SdlPlatform::SdlPlatform(int width, int height) : state_(std::make_unique<State>()) {
    // Touches must not also arrive as mouse clicks, nor mouse clicks as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The backend draws through SDL_Renderer alone (its only GL call, glFlush, comes after
    // SDL_RenderFlush), so SDL may gather draw calls even when SDL_RENDER_DRIVER names a driver,
    // which otherwise turns batching off.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "lanebound: SDL could not start: %s\n", SDL_GetError());
        return;
    }
    TreatHangUpAsTerminate();
    // When no display opens SDL falls back to drawing off screen: a window nobody sees is no
    // game. Asking for that driver by SDL_VIDEODRIVER still gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "lanebound: no display could be opened (set DISPLAY, or run it under xvfb-run)\n");
        return;
    }
    state_->window = SDL_CreateWindow("Lanebound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state_->window) {
        std::fprintf(stderr, "lanebound: no window: %s\n", SDL_GetError());
        return;
    }
    state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!state_->renderer) state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state_->renderer) {
        std::fprintf(stderr, "lanebound: no renderer: %s\n", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(state_->renderer, &info) == 0 && info.name &&
        (SDL_strcmp(info.name, "opengl") == 0 || SDL_strncmp(info.name, "opengles", 8) == 0))
        state_->glFlush = reinterpret_cast<State::GlFlush>(SDL_GL_GetProcAddress("glFlush"));
    state_->drawer = std::make_unique<SdlDrawListRenderer>(state_->renderer);
    // Slices of a crowded frame start rasterizing while the rest is still being queued.
    if (state_->glFlush)
        state_->drawer->SetKick(
            [](void* context) {
                State& st = *static_cast<State*>(context);
                SDL_RenderFlush(st.renderer);
                st.glFlush();
            },
            state_.get());
    state_->mixer = std::make_unique<SdlMixer>();
    ok_ = true;
}

SdlPlatform::~SdlPlatform() {
    // Everything made with SDL goes before SDL itself.
    state_->mixer.reset();
    state_->drawer.reset();
    if (state_->renderer) SDL_DestroyRenderer(state_->renderer);
    if (state_->window) SDL_DestroyWindow(state_->window);
    SDL_Quit();
}

void SdlPlatform::ToggleFullscreen() {
    if (!state_->window) return;
    const bool full = (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(state_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlPlatform::PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) {
    if (!ok_) return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backPressed = true;
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (state_->mouseButtonsDown++ == 0)
                    fingers.push_back({FingerEvent::Kind::Down, 0, state_->FromWindow(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || state_->mouseButtonsDown == 0) break;
                fingers.push_back({FingerEvent::Kind::Move, 0, state_->FromWindow(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || state_->mouseButtonsDown == 0) break;
                if (--state_->mouseButtonsDown == 0)
                    fingers.push_back({FingerEvent::Kind::Up, 0, state_->FromWindow(e.button.x, e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const FingerEvent::Kind kind = e.type == SDL_FINGERDOWN   ? FingerEvent::Kind::Down
                                               : e.type == SDL_FINGERUP ? FingerEvent::Kind::Up
                                                                        : FingerEvent::Kind::Move;
                fingers.push_back({kind, kFirstTouchFinger + static_cast<int64_t>(e.tfinger.fingerId),
                                   state_->FromTouch(e.tfinger.x, e.tfinger.y)});
                break;
            }
            default: break;
        }
    }
    return open;
}

void SdlPlatform::Present(const DrawList& list) {
    if (!ok_) return;
    int w = 1280, h = 720;
    SDL_GetRendererOutputSize(state_->renderer, &w, &h);
    // The frame before goes on screen first: the driver has been rasterizing it meanwhile.
    state_->ShowPendingFrame();
    state_->drawer->Draw(list, w, h);
    if (!state_->screenshotPath.empty()) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(state_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
            SDL_SaveBMP(shot, state_->screenshotPath.c_str());
        if (shot) SDL_FreeSurface(shot);
        state_->screenshotPath.clear();
    }
    if (state_->glFlush) {
        SDL_RenderFlush(state_->renderer);
        state_->glFlush();
        state_->framePending = true;
    } else {
        SDL_RenderPresent(state_->renderer);
    }
}

void SdlPlatform::RequestScreenshot(std::string bmpPath) { state_->screenshotPath = std::move(bmpPath); }

Mixer& SdlPlatform::mixer() { return *state_->mixer; }

Vec2 SdlPlatform::screenSize() const {
    int w = 1280, h = 720;
    if (state_->renderer) SDL_GetRendererOutputSize(state_->renderer, &w, &h);
    return {float(w), float(h)};
}

double SdlPlatform::NowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::SleepUntil(double seconds) {
    // Time to spare: the last frame is shown now rather than at the next Present.
    if (seconds > NowSeconds()) state_->ShowPendingFrame();
    const double wait = seconds - NowSeconds();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

}  // namespace engine
