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
    // The scene keeps the roots in hierarchy order (asked every frame, by drawing and by hit
    // tests: a walk of the whole scene each time cost more than the rest of a fight frame).
    std::vector<ScreenSpaceRoot*> out;
    for (Component* c : scene.componentsInOrder<ScreenSpaceRoot>(true))
        if (c->isActiveAndEnabled()) out.push_back(static_cast<ScreenSpaceRoot*>(c));
    std::stable_sort(out.begin(), out.end(),
                     [](const ScreenSpaceRoot* a, const ScreenSpaceRoot* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

} // namespace zumbrel
