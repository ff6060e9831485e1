#pragma once
// The step between a won level and the next one. The level's gold is paid here, then the player
// goes on to the next level with the after-level popups.
// LATER: the gift feature (the chooser's other routes: the castle reward, interstitial runs, the
// rate offer, the upgrade screen)

#include "engine/Component.h"

namespace zumbrel {

class GiftManager : public Behaviour<GiftManager> {
public:
    Ref<GameObject> giftPanel;
    Ref<GameObject> afterGiftPanel;
    Ref<GameObject> continueButton;
    int count = 0;
    bool openButtonClicked = false;
    int showInterstitialCount = 0;
    bool rateUsShouldBeShown = false;

    void awake() override;
    void start() override;

    void showGiftPanel() { showGiftPanel(nullptr); }
    void showGiftPanel(GameObject* activateOnFail);
    void showGiftWithGold() { showGiftWithGold(nullptr); }
    void showGiftWithGold(GameObject* activateOnFail);
    // Hides `button`, plays the level-end coins and a second later pays and goes on.
    void showGiftWithGoldDelay(GameObject* button);
    void showGiftPanelProcess();
    void showAfterGiftPanel(int rewardCode);
};

} // namespace zumbrel
