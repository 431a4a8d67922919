#pragma once
// One texture's worth of generated pictures, packed in shelves (rows of pictures that share a
// height). Pictures are never moved once packed, so a Sprite stays valid for the process.
#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

namespace engine {

class TextureAtlas {
public:
    // Transparent gap around every picture so linear filtering never bleeds a neighbour in.
    static constexpr int kPadding = 2;

    TextureAtlas(int width, int height);

    // Copies `picture` in; false (and nothing changes) when it does not fit.
    bool Pack(const Image& picture, PixelRect& placed);
    // Shrinks the texture to the part its pictures fill (their padding included); pictures keep
    // their pixel places, and later ones are packed into what is left of the smaller size. An
    // empty atlas keeps its size.
    void ShrinkToContent();

    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Rises at every change so a backend knows to upload the texture again.
    uint64_t version() const { return version_; }

private:
    struct Shelf {
        int y, height, usedWidth;
    };
    Image image_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
