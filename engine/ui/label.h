#pragma once
// A text in the element's rectangle (UTF-8, Latin and Cyrillic), in canvas pixels. A label does
// not catch touches unless asked to, so a caption over the battlefield never swallows a tap.
#include <string>

#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Label : public BehaviourOf<Label, Graphic> {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string t) : Label() { text = std::move(t); }

    std::string text;
    float fontSize = 24;  // canvas pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // wrap at the rectangle's width; "\n" always breaks

private:
    void Emit(DrawList& list, const Affine2D& toScreen, const UiRect& local, Color tint) const override;
};

}  // namespace engine::ui
