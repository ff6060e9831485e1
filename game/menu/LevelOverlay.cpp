/*
 * Switches the progress row to the level's bar by reading the covering panels from the hub and
 * then toggling two children of the in-level UI.
 */
#include "game/menu/LevelOverlay.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel::level_overlay {

void checkBoosterProgress() {
    try {
        GlobalVariables& hub = theHub();
        GameObject* startPanel = hub.gameButtonManager->startPanel.get();
        GameObject* tutorialPanel = hub.tutorialPanel.get();
        // While either panel is active the row keeps whatever it showed before.
        if ((startPanel && startPanel->activeSelf()) || (tutorialPanel && tutorialPanel->activeSelf())) return;
        GameObject* ui = hub.gameui.get();
        // Caught by this function's own handler, so callers never see it and neither child is
        // changed.
        if (!ui) throw std::runtime_error("no in-level overlay");
        hub_detail::show(ui->find("progressarea"), true);
        hub_detail::show(ui->find("boosterprogress"), false);
    } catch (const std::exception& e) {
        Log::debug(std::string("checkBoosterProgress: ") + e.what());
    }
}

} // namespace zumbrel::level_overlay
