#pragma once
// One frame of the draw list as the page's WebGL2 code draws it: a single array of vertices in
// output pixels (origin at the top left, as the canvas has it), four to a quad, and a list of
// draws, each a run of quads over one texture (an atlas, or the picture of one text). The page
// draws every quad as two triangles, corners 0 1 2 and 0 2 3, from an index list it keeps. World batches come first,
// seen through the camera; then the interface in its order, regrouped into fewer runs of one atlas
// exactly as the desktop backend regroups it, texts standing as boxes of their own. Plain logic
// without the browser, so the tests check it natively.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/batch_merger.h"
#include "engine/render/draw_list.h"
#include "engine/render/label_placement.h"

namespace engine {

// The page reads these from the wasm memory; the layouts are part of the contract with
// engine/platform/web/js/gl.js.
struct WebVertex {
    float x = 0, y = 0;  // output pixels, origin top left
    float u = 0, v = 0;
    uint32_t rgba = 0;   // bytes r, g, b, a in memory order
};
static_assert(sizeof(WebVertex) == 20);

struct WebDraw {
    enum Kind : int32_t { kAtlas = 0, kText = 1 };
    int32_t kind = kAtlas;
    int32_t texture = 0;  // atlas id, or the page's id of a text picture
    uint32_t first = 0, count = 0;  // quads
};
static_assert(sizeof(WebDraw) == 16);

// A text's picture as the page made it.
struct WebLabel {
    int32_t id = 0;
    int width = 0, height = 0;
};

class WebLabelSource {
public:
    virtual ~WebLabelSource() = default;
    // Null when the text cannot be drawn (empty, no font).
    virtual const WebLabel* Label(const DrawText& text, const LabelRequest& request) = 0;
};

uint32_t PackColour(Color c);

class WebFrame {
public:
    static constexpr int kMaxTextPixels = 400;

    // `atlasReady(id)` tells whether the page holds atlas `id`; quads of any other are left out.
    template <class AtlasReady>
    void Build(const DrawList& list, int outputWidth, int outputHeight, WebLabelSource& labels, AtlasReady atlasReady);

    std::span<const WebVertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    const std::vector<WebDraw>& draws() const { return draws_; }
    uint32_t background() const { return background_; }

private:
    // `quadAt(q)` is the q-th quad of the run: the interface's runs are read through their order
    // where they lie instead of being copied together first.
    template <class QuadAt, class ToScreen>
    void AddQuads(uint32_t count, QuadAt quadAt, int32_t kind, int32_t texture, ToScreen toScreen);
    void AddInterface(float outputHeight);

    // The frame's vertices are the first vertexCount_: the array only grows, so a frame writes
    // its vertices in place instead of first zeroing them all (as resizing up from empty would).
    std::vector<WebVertex> vertices_;
    size_t vertexCount_ = 0;
    std::vector<WebDraw> draws_;
    uint32_t background_ = 0;

    BatchMerger uiMerger_;
    std::vector<DrawQuad> uiItems_;  // interface quads and texts' boxes, in the list's order
    std::vector<int32_t> uiLabels_;  // the page's ids of the texts' pictures: atlas -1 - i is label i
    std::vector<uint32_t> uiOrder_;
};

template <class QuadAt, class ToScreen>
void WebFrame::AddQuads(uint32_t count, QuadAt quadAt, int32_t kind, int32_t texture, ToScreen toScreen) {
    if (count == 0) return;
    // A run of the same texture right after the last draw joins it.
    const uint32_t firstQuad = static_cast<uint32_t>(vertexCount_ / 4);
    if (draws_.empty() || draws_.back().kind != kind || draws_.back().texture != texture)
        draws_.push_back({kind, texture, firstQuad, 0});
    // Written in place: the array keeps its room from frame to frame.
    vertexCount_ += size_t{4} * count;
    if (vertices_.size() < vertexCount_) vertices_.resize(std::max(vertexCount_, vertices_.size() * 2));
    WebVertex* out = vertices_.data() + size_t{4} * firstQuad;
    for (uint32_t q = 0; q < count; ++q) {
        const DrawQuad& quad = quadAt(q);
        const uint32_t rgba = PackColour(quad.color);
        for (int c = 0; c < 4; ++c) {
            const Vec2 p = toScreen(quad.corners[c]);
            *out++ = {p.x, p.y, quad.uv[c].x, quad.uv[c].y, rgba};
        }
    }
    draws_.back().count = firstQuad + count - draws_.back().first;
}

template <class AtlasReady>
void WebFrame::Build(const DrawList& list, int outputWidth, int outputHeight, WebLabelSource& labels,
                     AtlasReady atlasReady) {
    vertexCount_ = 0;
    draws_.clear();
    const float W = float(outputWidth), H = float(outputHeight);
    const CameraView& camera = list.camera;
    background_ = PackColour(camera.background);
    if (camera.present && camera.orthographicSize != 0) {
        const float pixelsPerUnit = H / (2 * camera.orthographicSize);
        auto world = [=, centre = camera.centre](Vec2 p) {
            return Vec2{W * 0.5f + (p.x - centre.x) * pixelsPerUnit, H * 0.5f - (p.y - centre.y) * pixelsPerUnit};
        };
        for (const DrawBatch& b : list.worldBatches)
            if (atlasReady(b.atlas))
                AddQuads(
                    b.count, [&](uint32_t q) -> const DrawQuad& { return list.worldQuads[b.first + q]; },
                    WebDraw::kAtlas, b.atlas, world);
    }
    uiItems_.clear();
    uiLabels_.clear();
    for (const UiCommand& cmd : list.uiCommands) {
        if (cmd.kind == UiCommand::Kind::Quads) {
            const DrawBatch& b = list.uiBatches[cmd.index];
            if (atlasReady(b.atlas))
                uiItems_.insert(uiItems_.end(), list.uiQuads.begin() + b.first, list.uiQuads.begin() + b.first + b.count);
            continue;
        }
        const DrawText& t = list.texts[cmd.index];
        const WebLabel* label = labels.Label(t, LabelRequestOf(t, kMaxTextPixels));
        if (!label) continue;
        const LabelSpot spot = PlaceLabel(t, H, label->width, label->height);
        // The box of what the text paints, in the interface's bottom-left pixels like its quads.
        DrawQuad box;
        box.atlas = -1 - static_cast<int>(uiLabels_.size());
        const float x0 = spot.x, x1 = spot.x + float(label->width);
        const float y0 = H - (spot.y + float(label->height)), y1 = H - spot.y;
        box.corners[0] = {x0, y0};
        box.corners[1] = {x1, y0};
        box.corners[2] = {x1, y1};
        box.corners[3] = {x0, y1};
        box.uv[0] = {0, 1};
        box.uv[1] = {1, 1};
        box.uv[2] = {1, 0};
        box.uv[3] = {0, 0};
        box.color = t.color;
        uiItems_.push_back(box);
        uiLabels_.push_back(label->id);
    }
    AddInterface(H);
}

}  // namespace engine
