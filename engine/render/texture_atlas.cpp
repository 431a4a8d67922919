#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <utility>

namespace engine {

TextureAtlas::TextureAtlas(int width, int height) : image_(width, height) {}

bool TextureAtlas::Pack(const Image& picture, PixelRect& placed) {
    const int w = picture.width() + kPadding * 2;
    const int h = picture.height() + kPadding * 2;
    if (picture.empty() || w > width()) return false;
    // The shelf that wastes least height; a picture never goes on a shelf much taller than it,
    // which would leave a strip no later picture can use.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height < h || s.usedWidth + w > width() || s.height > h * 2) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (nextShelfY_ + h > height()) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    placed = {best->usedWidth + kPadding, best->y + kPadding, picture.width(), picture.height()};
    best->usedWidth += w;
    image_.CopyFrom(picture, placed.x, placed.y);
    ++version_;
    return true;
}

void TextureAtlas::ShrinkToContent() {
    int usedWidth = 0;
    for (const Shelf& s : shelves_) usedWidth = std::max(usedWidth, s.usedWidth);
    if (usedWidth == 0 || nextShelfY_ == 0) return;
    if (usedWidth == width() && nextShelfY_ == height()) return;
    Image smaller(usedWidth, nextShelfY_);
    smaller.CopyFrom(image_, 0, 0);  // clipped to the smaller size
    image_ = std::move(smaller);
    ++version_;
}

}  // namespace engine
