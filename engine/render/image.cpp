/*
 * Stores pixels as four bytes each in one array, row after row without padding, so a pixel starts
 * at (y * width + x) * 4. Single-pixel access checks bounds on each call, while CopyFrom clips
 * once and then copies whole row pieces. Blend works in floats and rounds the result back to
 * bytes.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Adding a half before the cast rounds to nearest: 0.5 becomes 128, not 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    // The vector already starts zeroed, which is transparent black, so the default fill needs no
    // second pass.
    if (fill != Color32{}) Fill(fill);
}

Color32 Image::At(int x, int y) const {
    if (!Contains(x, y)) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    if (!Contains(x, y)) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (!Contains(x, y)) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Beyond saving work, this keeps oa above zero for the division in mix.
    if (sa <= 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    // Straight alpha: the colour is the alpha-weighted mix of source and what lies beneath.
    auto mix = [&](float s, uint8_t d) { return (s * sa + (d / 255.0f) * da * (1 - sa)) / oa; };
    p[0] = ToByte(mix(c.r, p[0]));
    p[1] = ToByte(mix(c.g, p[1]));
    p[2] = ToByte(mix(c.b, p[2]));
    p[3] = ToByte(oa);
}

void Image::CopyFrom(const Image& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    // A negative width would turn into a huge size_t in memcpy. An empty row range needs no such
    // check, as the loop does not run.
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        // Skips the source pixels clipped off at the left and top: with x = -3, x0 is 0 and
        // copying starts at source column 3.
        const uint8_t* from = src.data() + (static_cast<size_t>(row - y) * src.width_ + (x0 - x)) * 4;
        uint8_t* to = &pixels_[(static_cast<size_t>(row) * width_ + x0) * 4];
        std::memcpy(to, from, static_cast<size_t>(x1 - x0) * 4);
    }
}

void Image::Fill(Color32 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

}  // namespace engine
