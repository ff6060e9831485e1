#pragma once
// The step between a won level and the next one. The level's gold is paid here, then a chooser
// decides what comes on the way to the next level: the castle's building reward, an interstitial
// (at most three in a row), the rate offer, the upgrade screen (at most every second time) or
// nothing but the after-level popups.

#include <functional>

#include "engine/Component.h"
#include "game/core/Hook.h"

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

    // What the gift step asks of the menu and the online part above it, plugged in at set-up
    // (game/flow/FloorHooks.cpp).
    struct Hooks {
        // Runs `then` once the connection answers; a failed check shows `activateOnFail` again.
        std::function<void(std::function<void()> then, GameObject* activateOnFail)> checkOnline;
        // The level-end coins play.
        std::function<void()> showLevelEndGold;
        // On to the next level, granting the level-end reward `rewardCode` (0: none).
        std::function<void(int rewardCode)> nextLevel;
        // The world rank's panel is due.
        std::function<bool()> rankShowing;
        // The upgrade screen opens in place of the next level's start, with only its NEXT LEVEL
        // button as the way on.
        std::function<void()> openArmorScreen;
    } hooks;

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
