#pragma once
// A bar showing a value between a minimum and a maximum through its fill image (health,
// experience, loading progress). The value is kept inside the range.
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine::ui {

class Slider : public BehaviourOf<Slider> {
public:
    Ref<Image> fillImage;
    bool wholeNumbers = false;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    // NaN is ignored; values outside the range are clamped into it.
    void SetValue(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);

    void OnEnable() override { ApplyFill(); }
    void Start() override { ApplyFill(); }
    // Shows the value on the fill image (also done by every setter).
    void ApplyFill() const;

private:
    float Clamp(float v) const;
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine::ui
