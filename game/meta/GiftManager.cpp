/*
 * Pays the won level's gold, then picks one way on to the next level. showGiftWithGold and its
 * delayed form pay first and end in showGiftPanel, which hands showGiftPanelProcess to the online
 * check as its continuation. That chooser tries its branches in a fixed order and takes the first
 * that fits, so an earlier one keeps the later ones out for that run. count, showInterstitialCount
 * and rateUsShouldBeShown live on between runs and space the offers out.
 */
#include "game/meta/GiftManager.h"

#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

namespace {
using hub_detail::show;
} // namespace

void GiftManager::awake() {
    Operations<GiftManager> ops("GiftManager", this);
    ops.add("showGiftWithGold", &GiftManager::showGiftWithGold);
    ops.add("showGiftPanel", &GiftManager::showGiftPanel);
}

void GiftManager::start() { hidePanels(); }

void GiftManager::hidePanels() {
    show(giftPanel, false);
    show(afterGiftPanel, false);
}

void GiftManager::showGiftPanel(GameObject* activateOnFail) {
    Ref<GiftManager> self(this);
    // The answer may come after this object is gone, so the callback holds a Ref and does nothing
    // when it is empty.
    callHook(hooks.checkOnline, "GiftManager.checkOnline", [self] {
            if (GiftManager* g = self.get()) g->showGiftPanelProcess();
        },
        activateOnFail);
}

void GiftManager::showGiftWithGold(GameObject* activateOnFail) {
    theHub().goldManager->increaseGold();
    showGiftPanel(activateOnFail);
}

void GiftManager::showGiftWithGoldDelay(GameObject* button) {
    // Hidden before the wait, so a second tap during that second cannot pay the gold again.
    if (button) button->setActive(false);
    callHook(hooks.showLevelEndGold, "GiftManager.showLevelEndGold");
    waitAndDo(1.0f, [this] {
        theHub().goldManager->increaseGold();
        showGiftPanel();
    });
}

void GiftManager::showGiftPanelProcess() {
    count += 1;
    GlobalVariables& hub = theHub();
    AdPolicy& ads = *hub.adPolicy;
    const double sinceInterstitial = ads.secondsSinceInterstitial();
    // Stays set across runs: when a building reward or an interstitial wins this run, the rate
    // offer is still due on a later one.
    if (hub.rateUsLevel()) rateUsShouldBeShown = true;
    PermData& perm = *hub.permData;

    if (hub.popupcontrolOn && hub.buildingManager->isProper()) {
        Log::debug("popup1");
        lastRoute = Route::BuildingReward;
        hidePanels();
        callHook(hooks.nextLevel, "GiftManager.nextLevel", 0);
    } else if (hub.popupcontrolOn && hub.level >= perm.startAdLevel && ads.isInterstitialReady() &&
               sinceInterstitial >= perm.adFreqInSec && showInterstitialCount <= 2) {
        Log::debug("popup2");
        lastRoute = Route::Interstitial;
        hidePanels();
        // The branch passes at 0, 1 and 2. After the third offer the count stands at 3 and the
        // branch is shut until the rate, armor or plain route puts it back to 0; a building reward
        // leaves it as it is.
        showInterstitialCount += 1;
        ads.showInterstitialWithCheck();
        callHook(hooks.nextLevel, "GiftManager.nextLevel", 0);
    } else if (hub.popupcontrolOn && rateUsShouldBeShown) {
        Log::debug("popup3");
        lastRoute = Route::RateUs;
        rateUsShouldBeShown = false;
        hidePanels();
        showInterstitialCount = 0;
        callHook(hooks.nextLevel, "GiftManager.nextLevel", 0);
        hub.rateUsPopup(true);
    } else if (!hub.noArmorScreen && count > 1 && hub.popupController->isArmorProper() &&
               !callHook(hooks.rankShowing, "GiftManager.rankShowing")) {
        lastRoute = Route::ArmorScreen;
        // count goes up at the start of each run, so after this 0 the next run sees 1 and fails
        // count > 1, while the one after sees 2 and may offer the screen again.
        count = 0;
        showInterstitialCount = 0;
        offerArmorScreen();
        popupStep();
    } else {
        lastRoute = Route::Plain;
        showInterstitialCount = 0;
        hidePanels();
        popupStep();
        callHook(hooks.nextLevel, "GiftManager.nextLevel", 0);
    }
}

// The upgrade screen in place of the next level's start: its NEXT LEVEL button goes on.
void GiftManager::offerArmorScreen() {
    GlobalVariables& hub = theHub();
    LevelGenerator& gen = *hub.levelGenerator;
    for (const Ref<GameObject>* p : {&gen.levelCompPanelWheel, &gen.levelCompPanel3End, &gen.levelCompPanel3Endplus,
                                     &gen.levelCompPanel3EndGolden, &gen.levelCompPanel4})
        show(*p, false);
    hub.popupController->armorpanel += 1;
    callHook(hooks.openArmorScreen, "GiftManager.openArmorScreen");
}

void GiftManager::popupStep() { theHub().popupController->afterLevelPopups(); }

void GiftManager::showAfterGiftPanel(int rewardCode) {
    show(giftPanel, false);
    if (openButtonClicked) {
        show(afterGiftPanel, true);
        if (GameObject* b = continueButton.get())
            if (auto* btn = b->getComponent<Button>()) {
                // The button keeps its listeners between showings. Without this, one from an
                // earlier showing would fire too, with its old rewardCode, and nextLevel would run
                // twice.
                btn->removeAllListeners();
                btn->addListener([this, rewardCode] {
                    show(afterGiftPanel, false);
                    callHook(hooks.nextLevel, "GiftManager.nextLevel", rewardCode);
                });
            }
        return;
    }
    show(afterGiftPanel, false);
    callHook(hooks.nextLevel, "GiftManager.nextLevel", rewardCode);
}

} // namespace zumbrel
