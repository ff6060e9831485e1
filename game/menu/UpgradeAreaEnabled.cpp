#include "game/menu/UpgradeAreaEnabled.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/UpgradeManager.h"
#include "game/rewards/BoosterMissionManager.h"

namespace zumbrel {

void UpgradeAreaEnabled::onEnable() {
    GlobalVariables& hub = theHub();
    if (GameObject* area = boosterArea.get()) area->setActive(true);
    // Shown once while the scene is set up, before the hub has collected its managers.
    if (hub.upgradeManager) hub.upgradeManager->init();
    // The booster mission's display: its picture needs the booster list, built after start-up.
    if (BoosterMissionManager* missions = hub.boosterMissionManager.get()) missions->initMissionArea();
    if (PlayerControl* ball = hub.playerControl()) ball->movable = false;
    if (GameObject* block = fuelupBlock.get())
        block->setActive(hub.upgradeManager && hub.upgradeManager->currentCharLevel < 2);
}

void UpgradeAreaEnabled::onDisable() {
    try {
        // Also runs while the game scene is torn down, after the hub has gone.
        if (!hubPresent()) return;
        if (PlayerControl* ball = theHub().playerControl()) ball->movable = true;
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
}

} // namespace zumbrel
