/*
 * Picks the backdrop by saved level and leaves at most that one active.
 */
#include "game/level/LevelBackGroundManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"

namespace zumbrel {

void LevelBackGroundManager::init() {
    GlobalVariables& hub = theHub();
    const int s = hub.permData->savedLevel;
    // Levels 1 to 4 give 0 and 5 to 8 give 1; level 0 gives -1, which is raised to 0 below.
    int k = s / 4 - (s % 4 == 0 ? 1 : 0);
    const int count = static_cast<int>(bgs.size());
    if (count > 0 && k >= count) k %= count;
    if (k < 0) k = 0;
    currentIndex = k;
    applyBgs();
}

void LevelBackGroundManager::applyBgs() {
    GlobalVariables& hub = theHub();
    const bool on = hub.bgActionOn;
    for (size_t i = 0; i < bgs.size(); ++i)
        if (GameObject* bg = bgs[i].bg.get()) bg->setActive(on && static_cast<int>(i) == currentIndex);
}

} // namespace zumbrel
