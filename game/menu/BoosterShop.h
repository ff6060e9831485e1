#pragma once
// Boosters bought with gold (in a level for that level, on the menu for the levels to come),
// the in-level booster button, and the not-enough-gold and run-out panels.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class BoosterShop : public Behaviour<BoosterShop> {
public:
    Ref<GameObject> inGameboosterButton;
    bool inGameboosterButtonhidden = false;
    Ref<GameObject> boosterBuyArea;
    Ref<GameObject> notenoughGold;      // not-enough-gold sign of the in-level purchase
    Ref<GameObject> notenoughGoldMenu;  // and of the menu's
    Ref<GameObject> notEnoughGoldPanel;
    Ref<GameObject> runOutPanel;

    void awake() override;

    void showBoosterButton();
    void hideBoosterButton();
    void inGameBoosterButton();
    void openBoosterBuyPanel();
    void closeBoosterBuyPanel();
    void buyMalletWithGold();
    void buySpearWithGold();
    void buyMalletWithGoldFromMenu();
    void buySpearWithGoldFromMenu();
    void closeNoMoreBoosters(GameObject* obj);
    void showRunOutPanel();
    void closeRunOutPanel();
    void showNotEnoughGoldPanel();
    void closeNotEnoughGoldPanel();
    void notEnoughGoldReward();
    void notEnoughGoldRewardAfterAd();
};

} // namespace zumbrel
