#pragma once
// A text on the UI (in canvas units) or, outside any canvas, in the world (fontSize then in
// world units). Drawn with the DejaVu font through SDL2_ttf; rasterised texts are cached, so a
// text that does not change costs one textured quad per frame.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextAlign.h"

namespace zumbrel {

class Text : public Behaviour<Text, Drawable> {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 56;  // line height in canvas units (world units outside a canvas)
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;          // break lines wider than the rectangle
    bool shrinkToFit = false;  // scale down a line that would not fit instead
    // Polish for captions over busy backgrounds (units as fontSize's).
    Color outlineColor = Color::clear();
    float outlineWidth = 0;
    Color shadowColor = Color::clear();
    Vec2 shadowOffset{0, -5};

    void setText(std::string value) { text = std::move(value); }
    const std::string& getText() const { return text; }

    void draw(DrawContext& ctx) override;
};

} // namespace zumbrel
