#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include <vector>
#include "engine/Component.h"

namespace zumbrel {

class SkinManager : public Behaviour<SkinManager> {
public:
    std::vector<int> unlockLevels = std::vector<int>(18, 0);
    std::vector<int> prices = std::vector<int>(18, 0);
    int skinMenuGold = 0;

    void initSkin();
    void setUnlockLevel(int id, int level);
    void setPrice(int id, int price);
    void setSkinMenuGoldText(int gold);
    void checkAndShowSkinEarnPanel();
    // LATER: skins: an earned skin
    void earnSkinAfterAd() {}
    // LATER: skins: no skin is offered before they come
    bool isProperToShow(int level) const { (void)level; return false; }
};

} // namespace zumbrel
