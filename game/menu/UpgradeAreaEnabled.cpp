#include "game/menu/UpgradeAreaEnabled.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/UpgradeManager.h"

namespace zumbrel {

void UpgradeAreaEnabled::onEnable() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub) return;
    if (GameObject* area = boosterArea.get()) area->setActive(true);
    if (hub->upgradeManager) hub->upgradeManager->init();
    if (PlayerControl* ball = hub->playerControl()) ball->movable = false;
    if (GameObject* block = fuelupBlock.get())
        block->setActive(hub->upgradeManager && hub->upgradeManager->currentCharLevel < 2);
}

void UpgradeAreaEnabled::onDisable() {
    try {
        GlobalVariables* hub = GlobalVariables::instance;
        if (hub)
            if (PlayerControl* ball = hub->playerControl()) ball->movable = true;
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
}

} // namespace zumbrel
