#pragma once
// What the renderer's second pass draws: everything under a screen-space root (the UI's
// canvases) lands over the world, in screen pixels. The renderer knows no UI. Before it paints
// a frame it asks every root to lay itself out for that frame's viewport; a root places its
// objects (and may move what depends on its size, like a slider's fill) and lists its shown
// drawables, in drawing order, with where each one lands. Painting then only reads the list.
//
// Direction of the engine's parts: ui builds on render (colours, shapes, the painter, this
// interface); nothing under engine/render includes engine/ui.

#include <vector>

#include "engine/Component.h"
#include "engine/Viewport.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace zumbrel {

class Drawable;
class GameObject;
class Scene;

// One drawable, placed for the frame.
struct ScreenItem {
    Drawable* drawable = nullptr;
    Affine2 toScreen;    // the object's own units → screen pixels (origin bottom left)
    Rect rect;           // the object's rectangle in its own units
    Rect clip;           // screen pixels; only meaningful when clipped
    bool clipped = false;
    float scale = 1;     // screen pixels per unit of the root
};

using ScreenItems = std::vector<ScreenItem>;

class ScreenSpaceRoot : public Component {
public:
    // Roots draw in this order, then in hierarchy order.
    int sortingOrder = 0;

    // Places this root's shown objects for `viewport` and appends their drawables to `out`.
    virtual void layOut(const Viewport& viewport, ScreenItems& out) = 0;

    // The roots with no root above them, in drawing order. A root under another is drawn as a
    // plain object of the outer one.
    static std::vector<ScreenSpaceRoot*> roots(const Scene& scene);
    // The object, or one above it, is a screen-space root.
    static bool under(const GameObject* obj);
};

} // namespace zumbrel
