#pragma once
// What a Drawable gets from the Renderer: where its local units land on the target (SDL pixel
// coordinates, y down), and, on the UI, its own rectangle.

#include "engine/render/Affine2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace zumbrel {

class Painter;

struct DrawContext {
    Painter& painter;
    Affine2 toPixels;         // the object's local units → target pixels
    Affine2 worldToPixels;    // world units → pixels (world drawables; the canvas root on UI)
    bool ui = false;
    Rect rect;                // UI: the object's rectangle in its own units (pivot at 0,0)
    float framePixels = 1;    // pixels per unit of the frame (camera or canvas), object scale aside
    Color tint = Color::white();
};

} // namespace zumbrel
