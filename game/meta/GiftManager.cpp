#include "game/meta/GiftManager.h"
#include "game/core/HubHelpers.h"

#include "engine/scene/HandlerRegistry.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"

namespace zumbrel {

namespace {
using hub_detail::show;
} // namespace

void GiftManager::awake() {
    HandlerRegistry::registerOperation("GiftManager", "showGiftWithGold", [this] { showGiftWithGold(); }, this);
    HandlerRegistry::registerOperation("GiftManager", "showGiftPanel", [this] { showGiftPanel(); }, this);
}

void GiftManager::start() {
    show(giftPanel, false);
    show(afterGiftPanel, false);
}

void GiftManager::showGiftPanel(GameObject* activateOnFail) {
    // The connection check before the chooser comes with the online game; without it the
    // chooser runs at once, as it does when the check is switched off.
    (void)activateOnFail;
    showGiftPanelProcess();
}

void GiftManager::showGiftWithGold(GameObject* activateOnFail) {
    if (GlobalVariables* hub = GlobalVariables::instance)
        if (hub->goldManager) hub->goldManager->increaseGold();
    showGiftPanel(activateOnFail);
}

void GiftManager::showGiftWithGoldDelay(GameObject* button) {
    if (button) button->setActive(false);
    GlobalVariables* hub = GlobalVariables::instance;
    if (hub && hub->gameButtonManager) hub->gameButtonManager->showlevelEndGold();
    waitAndDo(1.0f, [this] {
        if (GlobalVariables* h = GlobalVariables::instance)
            if (h->goldManager) h->goldManager->increaseGold();
        showGiftPanel();
    });
}

void GiftManager::showGiftPanelProcess() {
    count += 1;
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub) return;
    showInterstitialCount = 0;
    show(giftPanel, false);
    show(afterGiftPanel, false);
    if (hub->popupController) hub->popupController->afterLevelPopups();
    if (hub->gameButtonManager) hub->gameButtonManager->nextLevel(0);
}

void GiftManager::showAfterGiftPanel(int rewardCode) {
    GlobalVariables* hub = GlobalVariables::instance;
    show(giftPanel, false);
    if (openButtonClicked) {
        show(afterGiftPanel, true);
        return;  // its continue button goes on to the next level
    }
    show(afterGiftPanel, false);
    if (hub && hub->gameButtonManager) hub->gameButtonManager->nextLevel(rewardCode);
}

} // namespace zumbrel
