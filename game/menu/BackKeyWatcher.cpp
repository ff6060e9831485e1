#include "game/menu/BackKeyWatcher.h"

#include "engine/Input.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

void BackKeyWatcher::update() {
    if (!Input::backPressed()) return;
    GlobalVariables& hub = theHub();
    hub.gameButtonManager->backKey();
}

} // namespace zumbrel
