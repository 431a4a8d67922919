#pragma once
// An interface picture: a sprite stretched over the element's rectangle, or a plain tinted
// rectangle when it has no sprite. Filled images show only the first `fillAmount` of their
// width (bars), starting from the chosen side.
#include <cstdint>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillOrigin : uint8_t { Left, Right };

class Image : public BehaviourOf<Image, Graphic> {
public:
    Image() = default;
    explicit Image(Sprite s) { sprite = std::move(s); }

    Sprite sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;  // 0..1, filled images only
    FillOrigin fillOrigin = FillOrigin::Left;

private:
    void Emit(DrawList& list, const Affine2D& toScreen, const UiRect& local, Color tint) const override;
};

}  // namespace engine::ui
