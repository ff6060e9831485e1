#pragma once
// The fuel buttons: fuel bought with gold or paid by an ad in a level and on the menu, the
// in-level fuel button and its low-fuel mark, and the fuel's price.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class FuelButtons : public Behaviour<FuelButtons> {
public:
    Ref<GameObject> fuelGButton;
    Ref<GameObject> fuelAlert;   // low-fuel mark on fuelGButton
    Ref<GameObject> fuelAdArea;  // fuelGButton's rewarded part
    Ref<GameObject> inGamefuelButton;
    Ref<GameObject> inGamefuelAdButton2;
    Ref<GameObject> mainRewardGasButton;
    Ref<GameObject> mainRewardGasEffect;  // template of the main fuel button's effect

    void awake() override;

    void setGasPrice();
    void inGameRewardedGasButton();
    void inGameRewardedGasButtonSingle();
    void inGameGasButtonAds();
    void checkInGameGasButton();
    void mainRewardedGasButton();
    void showFuelGButton();
    void hideFuelGButton();
};

} // namespace zumbrel
