#pragma once
// The one place that decides where UI objects land on screen. The renderer walks it to draw,
// UISystem to hit-test and RectTransform to answer queries, so what is drawn is exactly what
// is clicked. Screen coordinates here are pixels with the origin at the bottom left.

#include <functional>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/ui/Rect.h"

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
    // Depth first over the shown objects of every root canvas, in drawing order. `visit` runs
    // for an object before its children are placed, so it may lay them out (sliders, lists).
    static void walk(const Scene& scene, const std::function<void(const Node&)>& visit);
    // The frame of one object, walking up to its canvas; false when it is not under one.
    static bool frameOf(const GameObject& obj, Node& out);

    static void canvasFrame(const Canvas& canvas, Node& out);
    static void childFrame(const Node& parent, GameObject& child, Node& out);
    // The screen-space bounding box of a node's rectangle.
    static Rect screenBounds(const Node& node);
    static bool contains(const Node& node, Vec2 screen);

private:
    static void walkChildren(const Node& node, const std::function<void(const Node&)>& visit);
};

} // namespace zumbrel
