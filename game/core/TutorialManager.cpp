/*
 * Raises the started flag and logs it; nothing here lowers it.
 */
#include "game/core/TutorialManager.h"

#include "engine/Log.h"

namespace zumbrel {

void TutorialManager::initTutorial() {
    started = true;
    Log::debug("***Tutorial started");
}

} // namespace zumbrel
