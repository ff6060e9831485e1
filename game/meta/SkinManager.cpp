#include "game/meta/SkinManager.h"

#include <stdexcept>

namespace zumbrel {

// LATER: skins
void SkinManager::initSkin() {}

void SkinManager::setUnlockLevel(int id, int level) {
    if (id < 0 || id >= static_cast<int>(unlockLevels.size())) throw std::out_of_range("skin id " + std::to_string(id));
    unlockLevels[static_cast<size_t>(id)] = level;
}

void SkinManager::setPrice(int id, int price) {
    if (id < 0 || id >= static_cast<int>(prices.size())) throw std::out_of_range("skin id " + std::to_string(id));
    prices[static_cast<size_t>(id)] = price;
}

void SkinManager::setSkinMenuGoldText(int gold) {
    skinMenuGold = gold;
}

// LATER: skins
void SkinManager::checkAndShowSkinEarnPanel() {}

} // namespace zumbrel
