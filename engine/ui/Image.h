#pragma once
// A UI image: a procedural shape filling the object's rectangle, with an optional vertical
// two-colour gradient (color at the bottom, color2 at the top), outline and drop shadow.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Shape.h"

namespace zumbrel {

class Image : public Behaviour<Image, Drawable> {
public:
    Shape shape = Shape::RoundedRectangle;
    Color color = Color::white();
    Color color2 = Color::white();
    bool gradient = false;
    float cornerRadius = 36;        // canvas units
    std::vector<Vec2> points;       // Polygon: fractions of the rectangle, (0,0) = bottom left
    int starPoints = 5;
    float starInnerRatio = 0.45f;
    float ringThickness = 0.25f;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;         // canvas units
    Color shadowColor = Color::clear();
    Vec2 shadowOffset{0, -12};      // canvas units
    // Horizontal fill from the left, 0..1 (bars that are not sliders).
    float fillAmount = 1.0f;
    // A raycast target blocks clicks to whatever lies under it (modal backdrops).
    bool raycastTarget = false;

    void setGradient(Color bottom, Color top) {
        color = bottom;
        color2 = top;
        gradient = true;
    }

    void draw(DrawContext& ctx) override;
};

} // namespace zumbrel
