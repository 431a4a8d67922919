#pragma once
// What a backend draws in one frame: world sprites seen through the camera (far to near), then
// the interface in screen pixels (back to front). Consecutive quads of one atlas form a batch,
// which a backend draws with a single call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_anchor.h"

namespace engine {

// A textured, tinted quad. Corners go bottom-left, bottom-right, top-right, top-left of the
// picture; uv are atlas texture coordinates (v down) of the same corners.
struct DrawQuad {
    int atlas = 0;
    Vec2 corners[4];
    Vec2 uv[4];
    Color color;
    float depth = 0;  // world quads: the z they were sorted by
};

struct DrawBatch {
    int atlas = 0;
    uint32_t first = 0, count = 0;  // range of quads
};

// A text in screen pixels (origin bottom-left): laid out inside `rect`, wrapped at its width
// when `wrap` is set.
struct DrawText {
    std::string text;
    Vec2 rectMin, rectMax;
    float fontSize = 24;  // pixels on screen
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
};

// The interface layer in draw order: each entry is a batch of quads or one text.
struct UiCommand {
    enum class Kind : uint8_t { Quads, Text } kind = Kind::Quads;
    uint32_t index = 0;  // into uiBatches or texts
};

struct CameraView {
    bool present = false;  // no camera: no world is drawn
    Vec2 centre{};
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 16.0f / 9.0f;
    Color background = Color::FromBytes(24, 28, 36);
};

struct DrawList {
    Vec2 screenSize{1280, 720};
    CameraView camera;

    std::vector<DrawQuad> worldQuads;   // world units
    std::vector<DrawBatch> worldBatches;

    std::vector<DrawQuad> uiQuads;      // screen pixels, origin bottom-left
    std::vector<DrawBatch> uiBatches;
    std::vector<DrawText> texts;
    std::vector<UiCommand> uiCommands;

    void Clear() {
        camera = {};
        worldQuads.clear();
        worldBatches.clear();
        uiQuads.clear();
        uiBatches.clear();
        texts.clear();
        uiCommands.clear();
    }

    void AddWorldQuad(const DrawQuad& q) {
        if (worldBatches.empty() || worldBatches.back().atlas != q.atlas)
            worldBatches.push_back({q.atlas, static_cast<uint32_t>(worldQuads.size()), 0});
        worldQuads.push_back(q);
        ++worldBatches.back().count;
    }

    // Batches the quads from `first` on, all of one atlas, put into worldQuads directly: the
    // same batches as adding them one by one with AddWorldQuad.
    void BatchWorldQuadsFrom(size_t first) {
        if (first >= worldQuads.size()) return;
        const int atlas = worldQuads[first].atlas;
        if (worldBatches.empty() || worldBatches.back().atlas != atlas)
            worldBatches.push_back({atlas, static_cast<uint32_t>(first), 0});
        worldBatches.back().count += static_cast<uint32_t>(worldQuads.size() - first);
    }

    void AddUiQuad(const DrawQuad& q) {
        const bool extend = !uiCommands.empty() && uiCommands.back().kind == UiCommand::Kind::Quads &&
                            uiBatches[uiCommands.back().index].atlas == q.atlas;
        if (!extend) {
            uiCommands.push_back({UiCommand::Kind::Quads, static_cast<uint32_t>(uiBatches.size())});
            uiBatches.push_back({q.atlas, static_cast<uint32_t>(uiQuads.size()), 0});
        }
        uiQuads.push_back(q);
        ++uiBatches.back().count;
    }

    void AddText(DrawText t) {
        uiCommands.push_back({UiCommand::Kind::Text, static_cast<uint32_t>(texts.size())});
        texts.push_back(std::move(t));
    }
};

}  // namespace engine
