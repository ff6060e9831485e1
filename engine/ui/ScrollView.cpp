/*
 * Stacks the rows of a list, sizes the list to fit them and shifts it to match the scroll
 * position. rebuildLayout() writes the content height that placeContent() and scrollBy() read
 * back, so after rows change it has to run before scrolling uses the new height. The position is
 * stored as a fraction, so it survives a rebuild.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace zumbrel {

namespace {
RectTransform* rectOf(GameObject* obj) {
    RectTransform* rt = obj->getComponent<RectTransform>();
    return rt ? rt : obj->addComponent<RectTransform>();
}
} // namespace

float ScrollView::viewportHeight(const Viewport& vp) const {
    GameObject* c = content.get();
    // The content's parent acts as the viewport when there is one, otherwise this object does.
    GameObject* viewport = c && c->parent() ? c->parent() : gameObject();
    UILayout::Node n;
    return viewport && UILayout::frameOf(*viewport, vp, n) ? n.rect.h : 0.0f;
}

float ScrollView::viewportHeight() const { return viewportHeight(Input::viewport()); }

float ScrollView::contentHeight() const {
    GameObject* c = content.get();
    if (!c) return 0;
    const RectTransform* rt = c->getComponent<RectTransform>();
    return rt ? std::max(0.0f, rt->sizeDelta.y) : 0.0f;
}

void ScrollView::rebuildLayout() { rebuildLayout(Input::viewport()); }

void ScrollView::rebuildLayout(const Viewport& viewport) {
    GameObject* c = content.get();
    if (!c) return;
    RectTransform* crt = rectOf(c);
    // The list hangs from the top of the viewport and grows downwards.
    crt->anchorMin.y = crt->anchorMax.y = 1;
    crt->pivot.y = 1;
    float cursor = paddingTop;
    bool any = false;
    for (const auto& ch : c->children()) {
        if (!ch->activeSelf() || ch->destroyed()) continue; // hidden rows take no room
        RectTransform* rt = rectOf(ch.get());
        // The absolute value gives a row flipped by a negative scale its normal room.
        const float h = rt->sizeDelta.y * std::fabs(ch->localScale().y);
        rt->anchorMin.y = rt->anchorMax.y = 1;
        // Places the row's pivot so that its top edge meets the cursor. With height 100, pivot 0.5
        // and spacing 12, the first row sits at -50 and the second, starting at 112, at -162.
        rt->anchoredPosition.y = -cursor - (1 - rt->pivot.y) * h;
        cursor += h + spacing;
        any = true;
    }
    // Takes back the gap added after the last row: two rows of 100 with spacing 12 need 212, not
    // 224.
    if (any) cursor -= spacing;
    crt->sizeDelta.y = cursor + paddingBottom;
    placeContent(viewport);
}

void ScrollView::placeContent(const Viewport& viewport) {
    GameObject* c = content.get();
    if (!c) return;
    const float overflow = std::max(0.0f, contentHeight() - viewportHeight(viewport));
    // Position 1 gives no shift and 0 the full overflow. Content of 500 in a viewport of 300 at
    // position 0.25 moves up by 150.
    rectOf(c)->anchoredPosition.y = (1 - position_) * overflow;
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    position_ = std::isnan(v) ? 1.0f : clamp01(v);
    placeContent(Input::viewport());
}

void ScrollView::scrollBy(float units) {
    const float overflow = std::max(0.0f, contentHeight() - viewportHeight());
    // Content that fits returns to the top, which also keeps the division below from meeting zero.
    if (overflow <= 0) return setVerticalNormalizedPosition(1);
    setVerticalNormalizedPosition(position_ - units / overflow);
}

} // namespace zumbrel
