#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class UpgradeManager : public Behaviour<UpgradeManager> {
public:
    int fuelPrice = 90;
    float currentFuel = 100;

    void init();
    void initGUI();
    void setNew();
    void setNew2();
    void setOld();
    void setFuelPrice(int price);
    void showFuelGButton();
    void activateArmor();
    void fillFuelByAd();
    void checkRewardedArmorInGame() {}
    int currentCharLevel = 1;
    // The gold of a won level.
    int getLevelEndEarn() const { return 100; }
};

} // namespace zumbrel
