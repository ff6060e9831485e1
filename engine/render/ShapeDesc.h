#pragma once
// Everything the painter needs to fill one shape: sprites and UI images both describe
// themselves this way, so they share one tessellation.

#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Shape.h"
#include "engine/render/Rect.h"

namespace zumbrel {

struct ShapeDesc {
    Shape shape = Shape::Rectangle;
    Rect rect;                              // local units
    Color color = Color::white();
    Color color2 = Color::white();
    bool gradient = false;                  // color at rect bottom, color2 at rect top
    float cornerRadius = 0;                 // local units
    const std::vector<Vec2>* points = nullptr; // Polygon, local units
    int starPoints = 5;
    float starInnerRatio = 0.45f;
    float ringThickness = 0.25f;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;                 // local units
    Color shadowColor = Color::clear();
    Vec2 shadowOffset;                      // local units
    float fill = 1.0f;                      // keep the left `fill` fraction of the rect
};

} // namespace zumbrel
