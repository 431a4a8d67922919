#pragma once
// An RGBA8 picture in memory (straight alpha, row 0 at the top), drawn by code at start-up and
// packed into a texture atlas. Coordinates are pixels with y growing downwards, as in textures.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class Image {
public:
    Image() = default;
    // Sizes below zero count as zero: a bad size gives an empty picture, never a crash.
    Image(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reads outside the picture give transparent black; writes outside are dropped.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    // Source-over blending of `c` with its alpha scaled by `coverage` (0..1).
    void Blend(int x, int y, Color c, float coverage = 1);
    // Copies `src` with its top-left corner at (x, y), clipped.
    void CopyFrom(const Image& src, int x, int y);
    void Fill(Color32 c);

    const uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
