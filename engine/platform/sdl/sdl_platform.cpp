#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>

#include "engine/audio/null_mixer.h"
#include "engine/render/draw_list.h"

namespace engine {

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    NullMixer mixer;
    bool mouseDown = false;
};

SdlPlatform::SdlPlatform() : state_(std::make_unique<State>()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "lanebound: SDL could not start: %s\n", SDL_GetError());
        return;
    }
    state_->window = SDL_CreateWindow("Lanebound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state_->window) {
        std::fprintf(stderr, "lanebound: no window: %s\n", SDL_GetError());
        return;
    }
    state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!state_->renderer) state_->renderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_SOFTWARE);
    ok_ = state_->renderer != nullptr;
}

SdlPlatform::~SdlPlatform() {
    if (state_->renderer) SDL_DestroyRenderer(state_->renderer);
    if (state_->window) SDL_DestroyWindow(state_->window);
    SDL_Quit();
}

bool SdlPlatform::PollEvents(std::vector<FingerEvent>& fingers, bool& backPressed) {
    bool open = true;
    int w = 1280, h = 720;
    SDL_GetWindowSize(state_->window, &w, &h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backPressed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                fingers.push_back({FingerEvent::Kind::Down, 0, {float(e.button.x), float(h - e.button.y)}});
                state_->mouseDown = true;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !state_->mouseDown) break;
                fingers.push_back({FingerEvent::Kind::Move, 0, {float(e.motion.x), float(h - e.motion.y)}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                fingers.push_back({FingerEvent::Kind::Up, 0, {float(e.button.x), float(h - e.button.y)}});
                state_->mouseDown = false;
                break;
            default: break;
        }
    }
    return open;
}

void SdlPlatform::Present(const DrawList&) {
    SDL_SetRenderDrawColor(state_->renderer, 24, 28, 36, 255);
    SDL_RenderClear(state_->renderer);
    SDL_RenderPresent(state_->renderer);
}

Mixer& SdlPlatform::mixer() { return state_->mixer; }

Vec2 SdlPlatform::screenSize() const {
    int w = 1280, h = 720;
    if (state_->window) SDL_GetWindowSize(state_->window, &w, &h);
    return {float(w), float(h)};
}

double SdlPlatform::NowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::SleepUntil(double seconds) {
    const double wait = seconds - NowSeconds();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

}  // namespace engine
