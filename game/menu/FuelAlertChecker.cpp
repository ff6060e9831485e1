/*
 * Checks the fuel on every update and hides the alert from 40 up, the limit below which
 * FuelButtons::showFuelGButton may show it; it never turns the mark on.
 */
#include "game/menu/FuelAlertChecker.h"

#include "engine/GameObject.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/menu/FuelButtons.h"

namespace zumbrel {

void FuelAlertChecker::update() {
    GlobalVariables& hub = theHub();
    if (!hub.upgradeManager || !hub.fuelButtons) return;
    if (hub.upgradeManager->currentFuel >= 40)
        if (GameObject* alert = hub.fuelButtons->fuelAlert.get()) alert->setActive(false);
}

} // namespace zumbrel
