#include "game/meta/GiftManager.h"
#include "game/core/HubHelpers.h"

#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"

namespace zumbrel {

namespace {
using hub_detail::show;
} // namespace

void GiftManager::awake() {
    Operations<GiftManager> ops("GiftManager", this);
    ops.add("showGiftWithGold", &GiftManager::showGiftWithGold);
    ops.add("showGiftPanel", &GiftManager::showGiftPanel);
}

void GiftManager::start() {
    show(giftPanel, false);
    show(afterGiftPanel, false);
}

void GiftManager::showGiftPanel(GameObject* activateOnFail) {
    // LATER: the online game (the connection check before the chooser); without it the
    // chooser runs at once, as it does when the check is switched off.
    (void)activateOnFail;
    showGiftPanelProcess();
}

void GiftManager::showGiftWithGold(GameObject* activateOnFail) {
    theHub().goldManager->increaseGold();
    showGiftPanel(activateOnFail);
}

void GiftManager::showGiftWithGoldDelay(GameObject* button) {
    if (button) button->setActive(false);
    GlobalVariables& hub = theHub();
    hub.gameButtonManager->showlevelEndGold();
    waitAndDo(1.0f, [this] {
        theHub().goldManager->increaseGold();
        showGiftPanel();
    });
}

void GiftManager::showGiftPanelProcess() {
    count += 1;
    GlobalVariables& hub = theHub();
    showInterstitialCount = 0;
    show(giftPanel, false);
    show(afterGiftPanel, false);
    hub.popupController->afterLevelPopups();
    hub.gameButtonManager->nextLevel(0);
}

void GiftManager::showAfterGiftPanel(int rewardCode) {
    GlobalVariables& hub = theHub();
    show(giftPanel, false);
    if (openButtonClicked) {
        show(afterGiftPanel, true);
        return;  // its continue button goes on to the next level
    }
    show(afterGiftPanel, false);
    hub.gameButtonManager->nextLevel(rewardCode);
}

} // namespace zumbrel
