#pragma once
// Whether two UI objects' boxes overlap on screen: how the wheels and the multiplier bar decide
// which segment their pointer is over, so the odds are the segments' sizes.

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zumbrel {

inline bool boxesOverlap(const GameObject* a, const GameObject* b) {
    auto* ra = a ? a->getComponent<RectTransform>() : nullptr;
    auto* rb = b ? b->getComponent<RectTransform>() : nullptr;
    if (!ra || !rb) return false;
    const Rect x = ra->screenRect(), y = rb->screenRect();
    return x.x <= y.xMax() && y.x <= x.xMax() && x.y <= y.yMax() && y.y <= x.yMax();
}

} // namespace zumbrel
