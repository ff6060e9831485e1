#include "game/menu/UpgradeManager.h"

namespace zumbrel {

void UpgradeManager::init() {}

void UpgradeManager::initGUI() {}

void UpgradeManager::setNew() {}

void UpgradeManager::setNew2() {}

void UpgradeManager::setOld() {}

void UpgradeManager::setFuelPrice(int price) {
    fuelPrice = price;
}

void UpgradeManager::showFuelGButton() {}

void UpgradeManager::activateArmor() {}
void UpgradeManager::fillFuelByAd() {}

} // namespace zumbrel
