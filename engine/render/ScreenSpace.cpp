/*
 * Walks parent chains to keep only a scene's outermost active roots, then sorts them for drawing.
 */
#include "engine/render/ScreenSpace.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace zumbrel {

bool ScreenSpaceRoot::under(const GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (obj->getComponent<ScreenSpaceRoot>()) return true;
    return false;
}

std::vector<ScreenSpaceRoot*> ScreenSpaceRoot::roots(const Scene& scene) {
    std::vector<ScreenSpaceRoot*> out;
    // The walk starts at the parent because r's own object would match itself; a null parent gives
    // false, so top-level roots pass.
    for (ScreenSpaceRoot* r : scene.findComponents<ScreenSpaceRoot>(false))
        if (r->isActiveAndEnabled() && !under(r->gameObject()->parent())) out.push_back(r);
    // Stable, so roots with equal sortingOrder keep the order findComponents gave.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScreenSpaceRoot* a, const ScreenSpaceRoot* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

} // namespace zumbrel
