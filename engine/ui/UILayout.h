#pragma once
// The one place that decides where UI objects land on screen. The frame's layout step (run by
// the renderer before it paints, through Canvas::layOut) places the UI for the picture's
// viewport; UISystem hit-tests and RectTransform answers queries with the same frames for the
// window's viewport, so what is drawn is exactly what is clicked. Screen coordinates here are
// pixels with the origin at the bottom left.

#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Viewport.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenSpace.h"

namespace zumbrel {

class Canvas;
class GameObject;
class Scene;

class UILayout {
public:
    struct Node {
        GameObject* object = nullptr;
        const Canvas* canvas = nullptr;
        Affine2 toScreen;     // the object's own units → screen pixels
        Rect rect;            // the object's rectangle in its own units
        Rect clip;            // screen pixels; only meaningful when clipped
        bool clipped = false;
        float canvasScale = 1; // screen pixels per canvas unit
    };

    // Root canvases (no canvas above them) in drawing order: sortingOrder, then hierarchy.
    static std::vector<Canvas*> rootCanvases(const Scene& scene);
    // The layout step of a frame, for one root canvas: moves every shown slider's fill to its
    // value and stacks every shown self-arranging list (each before its children are placed),
    // then appends every shown drawable with its frame to `out`, in drawing order.
    static void layOut(Canvas& canvas, const Viewport& viewport, ScreenItems& out);
    // The layout step for every root canvas of the scene (what the renderer paints).
    static ScreenItems layOut(const Scene& scene, const Viewport& viewport);

    // Depth first over the shown objects of every root canvas, in drawing order. Only reads:
    // it places what the last layout step left.
    static void walk(const Scene& scene, const Viewport& viewport, const std::function<void(const Node&)>& visit);
    static void walk(const Scene& scene, const std::function<void(const Node&)>& visit) {
        walk(scene, Input::viewport(), visit);
    }
    // The frame of one object, walking up to its canvas; false when it is not under one.
    static bool frameOf(const GameObject& obj, const Viewport& viewport, Node& out);
    static bool frameOf(const GameObject& obj, Node& out) { return frameOf(obj, Input::viewport(), out); }

    static void canvasFrame(const Canvas& canvas, const Viewport& viewport, Node& out);
    static void childFrame(const Node& parent, GameObject& child, Node& out);
    // The screen-space bounding box of a node's rectangle.
    static Rect screenBounds(const Node& node);
    static bool contains(const Node& node, Vec2 screen);

private:
    static void walkCanvas(const Canvas& canvas, const Viewport& viewport, const std::function<void(const Node&)>& visit);
    static void walkChildren(const Node& node, const std::function<void(const Node&)>& visit);
};

} // namespace zumbrel
