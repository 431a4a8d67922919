/*
 * Holds a value within its range and passes its share of that range to the fill image after each
 * change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The bounds are ordered first because std::clamp needs low <= high, and the setters allow a
// minimum above the maximum.
float Slider::Clamp(float v) const {
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

float Slider::normalizedValue() const {
    const float span = max_ - min_;
    // A reversed range works too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return span == 0 ? 0.0f : std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    value_ = Clamp(v);
    ApplyFill();
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    value_ = Clamp(value_);
    ApplyFill();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    value_ = Clamp(value_);
    ApplyFill();
}

void Slider::ApplyFill() const {
    if (Image* fill = fillImage.get()) {
        fill->type = ImageType::Filled;
        fill->fillAmount = normalizedValue();
    }
}

}  // namespace engine::ui
