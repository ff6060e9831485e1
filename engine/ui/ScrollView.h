#pragma once
// A vertical list that scrolls inside the object's rectangle (the viewport). `content` is the
// list object; rebuildLayout() stacks its shown children from the top with `spacing` between
// them and sizes it to fit. verticalNormalizedPosition 1 shows the top, 0 the bottom. The
// pointer drags it and the mouse wheel steps it; what lies outside the viewport is clipped and
// cannot be clicked.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Viewport.h"

namespace zumbrel {

class ScrollView : public Behaviour<ScrollView> {
public:
    Ref<GameObject> content;
    float spacing = 12;       // canvas units between rows
    float paddingTop = 0;
    float paddingBottom = 0;
    bool autoLayout = true;   // rebuild every frame before drawing
    float wheelStep = 120;    // canvas units per wheel step
    bool draggable = true;

    float verticalNormalizedPosition() const { return position_; }
    void setVerticalNormalizedPosition(float v);

    // Stacks the rows for a picture of this size (the viewport's height may follow the canvas);
    // without one, for the window.
    void rebuildLayout(const Viewport& viewport);
    void rebuildLayout();
    float contentHeight() const;
    float viewportHeight(const Viewport& viewport) const;
    float viewportHeight() const;
    // Scrolls by canvas units (positive moves the content up, towards the bottom rows).
    void scrollBy(float units);

private:
    void placeContent(const Viewport& viewport);
    float position_ = 1;
};

} // namespace zumbrel
