#pragma once
// The step between a won level and the next one. The level's gold is paid here, then a chooser
// decides what comes on the way to the next level: the castle's building reward, an interstitial
// (at most three in a row), the rate offer, the upgrade screen (at most every second time) or
// nothing but the after-level popups.

#include "engine/Component.h"

namespace zumbrel {

class GiftManager : public Behaviour<GiftManager> {
public:
    Ref<GameObject> giftPanel;
    Ref<GameObject> afterGiftPanel;
    Ref<GameObject> continueButton;
    int count = 0;  // chooser runs since the upgrade screen was last offered
    bool openButtonClicked = false;
    int showInterstitialCount = 0;  // interstitials offered by the chooser in a row
    bool rateUsShouldBeShown = false;

    // Which way the chooser took last, for tests and the driver.
    enum class Route { None, BuildingReward, Interstitial, RateUs, ArmorScreen, Plain };
    Route lastRoute = Route::None;

    void awake() override;
    void start() override;

    void showGiftPanel() { showGiftPanel(nullptr); }
    // Runs the chooser behind the connectivity guard; a failed check shows `activateOnFail` again.
    void showGiftPanel(GameObject* activateOnFail);
    void showGiftWithGold() { showGiftWithGold(nullptr); }
    void showGiftWithGold(GameObject* activateOnFail);
    // Hides `button`, plays the level-end coins and a second later pays and goes on.
    void showGiftWithGoldDelay(GameObject* button);
    void showGiftPanelProcess();
    void showAfterGiftPanel(int rewardCode);

private:
    void hidePanels();
    void popupStep();
    void offerArmorScreen();
};

} // namespace zumbrel
