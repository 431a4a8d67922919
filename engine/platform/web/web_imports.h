#pragma once
// The functions the page gives the wasm module (module "env"), one JavaScript module per prefix in
// engine/platform/web/js/: gl_ (gl.js), text_ (text.js), input_ (input.js), page_ (page.js).
// Pointers are offsets into the wasm memory; the page reads and writes through them only during
// the call.
#include <cstdint>

#include "engine/platform/web/web_frame.h"

#define LANEBOUND_WEB_IMPORT(name) __attribute__((import_module("env"), import_name(#name)))

namespace engine::web {

// A finger event as input.js writes it: kind 0 down, 1 move, 2 up; drawable pixels, origin at
// the bottom left; the mouse is finger 0.
struct FingerRecord {
    int32_t kind;
    int32_t finger;
    float x, y;
};
static_assert(sizeof(FingerRecord) == 16);

enum PageMark : int32_t { kStepsDone = 0, kDrawListBuilt = 1, kPresented = 2 };

extern "C" {
// Uploads (or replaces) atlas `id`: `width` x `height` RGBA pixels, rows top to bottom.
LANEBOUND_WEB_IMPORT(gl_atlas) void gl_atlas(int32_t id, int32_t width, int32_t height, const uint8_t* rgba);
// Clears the canvas to `background` (packed as WebVertex::rgba) and draws the frame.
LANEBOUND_WEB_IMPORT(gl_frame)
void gl_frame(int32_t width, int32_t height, uint32_t background, const WebDraw* draws, uint32_t drawCount,
              const WebVertex* vertices, uint32_t vertexCount);

// Makes the picture of a UTF-8 text in white, writes its width and height to size[0..1] and
// returns its id (0: nothing to draw).
LANEBOUND_WEB_IMPORT(text_render)
int32_t text_render(const char* text, uint32_t length, int32_t pixels, int32_t bold, int32_t wrapWidth, int32_t align,
                    int32_t* size);
LANEBOUND_WEB_IMPORT(text_free) void text_free(int32_t id);

// Moves up to `capacity` finger events since the last call into `events`; returns how many.
LANEBOUND_WEB_IMPORT(input_poll) uint32_t input_poll(FingerRecord* events, uint32_t capacity);
// How many times the player pressed back (the browser's back, Escape) since the last call.
LANEBOUND_WEB_IMPORT(input_back) uint32_t input_back();

// The canvas in drawable pixels.
LANEBOUND_WEB_IMPORT(page_width) int32_t page_width();
LANEBOUND_WEB_IMPORT(page_height) int32_t page_height();
LANEBOUND_WEB_IMPORT(page_now) double page_now();  // seconds, monotonic
// How far start-up has come, 0 to 1; at 1 the loading bar goes and the canvas shows.
LANEBOUND_WEB_IMPORT(page_progress) void page_progress(float done);
// Where the frame's work has come (a PageMark): the page times the engine's steps, the draw
// list's build and the present apart, so a slow frame tells which part made it slow.
LANEBOUND_WEB_IMPORT(page_mark) void page_mark(int32_t mark);
}

}  // namespace engine::web
