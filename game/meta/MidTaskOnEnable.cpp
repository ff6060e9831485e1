#include "game/meta/MidTaskOnEnable.h"

#include "engine/Guard.h"
#include "game/core/GlobalVariables.h"
#include "game/meta/MidTaskManager.h"

namespace zumbrel {

void MidTaskOnEnable::onEnable() {
    // Shown once while the scene is set up, before the hub has collected its managers.
    if (!hubPresent()) return;
    guarded("level group strip", [] { theHub().midTaskManager->initTask(); });
}

} // namespace zumbrel
