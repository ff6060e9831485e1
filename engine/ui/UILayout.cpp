/*
 * Turns the UI hierarchy into frames: an object's rectangle in its own units, a transform from
 * those units to screen pixels, and the clip it inherits. A canvas's frame starts the chain and a
 * child's frame is built from its parent's, so parents must be placed first. The depth-first walk
 * hands a node to the callback before placing its children, which lets the layout step move fills
 * and rows in the same pass. A query for one object follows just its ancestors instead.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace zumbrel {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

std::vector<Canvas*> UILayout::rootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (ScreenSpaceRoot* r : ScreenSpaceRoot::roots(scene))
        if (auto* c = dynamic_cast<Canvas*>(r)) out.push_back(c);
    return out;
}

void UILayout::canvasFrame(const Canvas& canvas, const Viewport& viewport, Node& out) {
    out.object = canvas.gameObject();
    out.canvas = &canvas;
    out.canvasScale = canvas.scaleFactor(viewport);
    const Vec2 size = canvas.canvasSize(viewport);
    out.rect = {0, 0, size.x, size.y};
    // One uniform scale from the bottom left corner: at 0.5, a canvas of 1080×1920 units covers
    // 540×960 pixels. The clip is not set here, since it counts only when clipped is true.
    out.toScreen = Affine2::scaling({out.canvasScale, out.canvasScale});
    out.clipped = false;
}

void UILayout::childFrame(const Node& parent, GameObject& child, Node& out) {
    out.object = &child;
    out.canvas = parent.canvas;
    out.canvasScale = parent.canvasScale;
    out.clip = parent.clip;
    out.clipped = parent.clipped;
    const Vec3 lp = child.localPosition();
    const Vec3 ls = child.localScale();
    const RectTransform* rt = child.getComponent<RectTransform>();
    Vec2 pivotPos;
    if (rt) {
        const Vec2 psize(parent.rect.w, parent.rect.h);
        const Vec2 size = rt->sizeIn(psize);
        // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give
        // 0.5, the middle of the parent.
        const Vec2 anchorRef(lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x),
                             lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y));
        // parent.rect.x is measured from the parent's origin, so it has to be added: a parent 200
        // wide with pivot 0.5 starts at -100, and an anchor reference of 0.5 lands on -100 + 100 =
        // 0.
        pivotPos = Vec2(parent.rect.x + psize.x * anchorRef.x, parent.rect.y + psize.y * anchorRef.y) +
                   rt->anchoredPosition + lp.xy();
        out.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    } else {
        // A plain object under a canvas covers its parent's rectangle.
        pivotPos = lp.xy();
        out.rect = parent.rect;
    }
    // The child's own transform applies first, then the parent's. With a RectTransform the pivot
    // is at (0,0), so scale and rotation act about it.
    out.toScreen = parent.toScreen * Affine2::trs(pivotPos, child.localRotation(), {ls.x, ls.y});
}

Rect UILayout::screenBounds(const Node& n) {
    const Rect& r = n.rect;
    const Vec2 c[4] = {n.toScreen.apply({r.x, r.y}), n.toScreen.apply({r.xMax(), r.y}),
                       n.toScreen.apply({r.xMax(), r.yMax()}), n.toScreen.apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UILayout::contains(const Node& n, Vec2 screen) {
    if (n.clipped && !n.clip.contains(screen)) return false;
    Affine2 inv;
    if (!n.toScreen.invert(inv)) return false; // scaled to nothing: not there to be clicked
    // Testing in the object's own units keeps a turned rectangle exact; its bounding box would
    // also take points beside it.
    return n.rect.contains(inv.apply(screen));
}

void UILayout::walkChildren(const Node& node, const std::function<void(const Node&)>& visit) {
    // A visit may lay out (never add or remove) children. By index it stays safe if one moved
    // anyway; objects are only freed at the end of the frame, so a plain pointer to the child
    // outlives the visit (taking a share of each one was most of the walk's own time).
    const auto& children = node.object->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* ch = children[i].get();
        if (!ch->activeSelf() || ch->destroyed()) continue;
        Node n;
        childFrame(node, *ch, n);
        visit(n);
        if (ch->children().empty()) continue; // a leaf: no clip to work out for anything below
        // Only the descendants get the narrower clip; visit has already seen the scroll view with
        // the clip it inherited.
        Node inner = n;
        if (const ScrollView* sv = ch->getComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) {
            const Rect b = screenBounds(n);
            // A list inside a list shows only where both viewports overlap.
            inner.clip = n.clipped ? intersect(n.clip, b) : b;
            inner.clipped = true;
        }
        walkChildren(inner, visit);
    }
}

void UILayout::walkCanvas(const Canvas& canvas, const Viewport& viewport, const std::function<void(const Node&)>& visit) {
    Node root;
    canvasFrame(canvas, viewport, root);
    visit(root);
    walkChildren(root, visit);
}

void UILayout::walk(const Scene& scene, const Viewport& viewport, const std::function<void(const Node&)>& visit) {
    for (Canvas* c : rootCanvases(scene)) walkCanvas(*c, viewport, visit);
}

void UILayout::layOut(Canvas& canvas, const Viewport& viewport, ScreenItems& out) {
    walkCanvas(canvas, viewport, [&](const Node& n) {
        GameObject* obj = n.object;
        // Visited before its children are placed, so what these move places the children.
        if (Slider* s = obj->getComponent<Slider>(); s && s->isActiveAndEnabled()) s->applyFill();
        if (ScrollView* sv = obj->getComponent<ScrollView>(); sv && sv->isActiveAndEnabled() && sv->autoLayout)
            sv->rebuildLayout(viewport);
        for (const auto& c : obj->components()) {
            auto* d = dynamic_cast<Drawable*>(c.get());
            if (!d || !d->isActiveAndEnabled()) continue;
            out.push_back({d, n.toScreen, n.rect, n.clip, n.clipped, n.canvasScale});
        }
    });
}

ScreenItems UILayout::layOut(const Scene& scene, const Viewport& viewport) {
    ScreenItems out;
    for (Canvas* c : rootCanvases(scene)) layOut(*c, viewport, out);
    return out;
}

bool UILayout::frameOf(const GameObject& obj, const Viewport& viewport, Node& out) {
    // The top-most canvas above the object is its root; nested canvases are plain objects.
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) canvas = c;
    if (!canvas) return false;
    std::vector<GameObject*> path;
    // Collected from the object upwards and replayed backwards below, as each frame needs its
    // parent's. For the canvas itself the path stays empty and its own frame is the answer.
    for (GameObject* o = const_cast<GameObject*>(&obj); o && o != canvas->gameObject(); o = o->parent()) path.push_back(o);
    Node n;
    canvasFrame(*canvas, viewport, n);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        Node next;
        childFrame(n, **it, next);
        // The object asked about is not clipped by its own viewport, only by those above it.
        if (const ScrollView* sv = (*it)->getComponent<ScrollView>(); sv && it + 1 != path.rend()) {
            const Rect b = screenBounds(next);
            next.clip = next.clipped ? intersect(next.clip, b) : b;
            next.clipped = true;
        }
        n = next;
    }
    out = n;
    return true;
}

} // namespace zumbrel
