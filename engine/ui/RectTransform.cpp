/*
 * Stores anchors, pivot and size, and answers where the object ends up. place() and stretch() only
 * write fields. The position queries ask UILayout::frameOf for the object's node on each call and
 * keep no result here, and each has its own fallback for an object that has no node.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace zumbrel {

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors the size is what the margins take away, and the pivot's point
    // moves by the margins in proportion to the pivot.
    sizeDelta = {-(left + right), -(bottom + top)};
    // Uses the current pivot, so set the pivot before calling stretch(). With left 10, right 30
    // and pivot 0.5, sizeDelta.x is -40 and the position is 5 - 15 = -10; in a parent 200 wide the
    // object is 160 wide and spans 10 to 170.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

Vec2 RectTransform::sizeIn(Vec2 parentSize) const {
    // Equal anchors cancel the parent's share and leave sizeDelta. Anchors 0.25 and 0.75 in a
    // parent 200 wide with sizeDelta.x 20 give 100 + 20 = 120.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    UILayout::Node n;
    if (gameObject() && UILayout::frameOf(*gameObject(), n)) return n.rect;
    // Not under a canvas: only the fixed part of the size is known.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Affine2 RectTransform::localToScreen() const {
    UILayout::Node n;
    if (gameObject() && UILayout::frameOf(*gameObject(), n)) return n.toScreen;
    return {};
}

Rect RectTransform::screenRect() const {
    UILayout::Node n;
    if (gameObject() && UILayout::frameOf(*gameObject(), n)) return UILayout::screenBounds(n);
    return {};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    UILayout::Node n;
    return gameObject() && UILayout::frameOf(*gameObject(), n) && UILayout::contains(n, screen);
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    UILayout::Node n;
    const bool placed = gameObject() && UILayout::frameOf(*gameObject(), n);
    const Rect r = placed ? n.rect : rect();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const Camera* cam = Camera::main(gameObject() ? gameObject()->scene() : nullptr);
    for (int i = 0; i < 4; ++i) {
        // Without a node the local corners are used as screen points, and without a camera the
        // screen points are returned unconverted with z 0.
        const Vec2 s = placed ? n.toScreen.apply(local[i]) : local[i];
        out[i] = cam ? Vec3(cam->screenToWorld(s), 0) : Vec3(s, 0);
    }
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk starts at the object itself and does not stop at the first hit, so with nested
    // canvases the outermost one wins.
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

} // namespace zumbrel
