/*
 * Fills two strips of four consecutive levels, starting at the saved level's group, or hides the
 * progress panel when the gift pack is off.
 */
#include "game/meta/MidTaskManager.h"

#include <string>

#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"

namespace zumbrel {

using hub_detail::show;

namespace {

void fillStrip(const std::vector<Ref<GameObject>>& markers, const std::vector<Ref<GameObject>>& marks, int g, int s) {
    // With g = 5 and s = 6 the labels read 5 to 8 and the marks of 5 and 6 show. Lists shorter
    // than four are filled as far as they go.
    for (size_t i = 0; i < 4; ++i) {
        const int level = g + static_cast<int>(i);
        if (i < markers.size())
            if (GameObject* m = markers[i].get())
                if (GameObject* t = m->find("text"))
                    if (auto* text = t->getComponent<Text>()) text->setText(std::to_string(level));
        if (i < marks.size()) show(marks[i], s >= level);
    }
}

} // namespace

void MidTaskManager::initTask() {
    GlobalVariables& hub = theHub();
    if (!hub.giftpackOn) {
        show(progressPanel, false);
        return;
    }
    show(progressPanel, true);
    const int s = hub.permData->savedLevel;
    const int g = groupStart(s);
    fillStrip(levelObject, completedObject, g, s);
    fillStrip(levelObjectNew, completedObjectNew, g, s);
}

} // namespace zumbrel
