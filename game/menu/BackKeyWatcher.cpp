/*
 * Polls for the back key on each update and passes a press on to the hub's quit dialogs.
 */
#include "game/menu/BackKeyWatcher.h"

#include "engine/Input.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/QuitDialogs.h"

namespace zumbrel {

void BackKeyWatcher::update() {
    if (!Input::backPressed()) return;
    GlobalVariables& hub = theHub();
    hub.quitDialogs->backKey();
}

} // namespace zumbrel
