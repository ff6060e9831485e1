#pragma once
// A shape sprite: the game's whole art is made of these. The size is in world units before
// the object's scale; the shape is centred on the object and turns with it.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Shape.h"

namespace zumbrel {

class SpriteRenderer : public Behaviour<SpriteRenderer, Drawable> {
public:
    Shape shape = Shape::Rectangle;
    Vec2 size{1, 1};
    Color color;
    // The two-colour gradient of the area backgrounds: color at the bottom, color2 at the top.
    Color color2;
    bool gradient = false;
    float cornerRadius = 0.15f;      // RoundedRectangle, world units before scale
    std::vector<Vec2> points;        // Polygon, local units before scale
    int starPoints = 5;
    float starInnerRatio = 0.45f;
    float ringThickness = 0.25f;     // Ring, fraction of the radius
    // Polish: an outline drawn around the shape and a soft drop shadow under it.
    Color outlineColor = Color::clear();
    float outlineWidth = 0;          // world units; 0 = none
    Vec2 shadowOffset{0.06f, -0.08f};
    Color shadowColor = Color::clear(); // alpha 0 = no shadow
    bool flipX = false;
    bool flipY = false;

    // Material-style colour names used by the area backgrounds: "_Color" (bottom, or the flat
    // colour) and "_Color2" (top). Setting "_Color2" turns the gradient on. Unknown names log.
    void setColor(const std::string& property, Color c);
    Color getColor(const std::string& property) const;

    void draw(DrawContext& ctx) override;
};

} // namespace zumbrel
