/*
 * Sells boosters for gold, runs the panels around the sale and offers rewarded ads for a mallet or
 * some gold. The four purchase methods share one path: the price is taken or a sign pops and the
 * purchase stops, then the booster manager grants the booster and the buy panel closes. What an ad
 * earns is given in the callback handed to requestRewarded, not by the method that asks for the
 * ad. awake() registers the methods by name as operations.
 */
#include "game/menu/BoosterShop.h"

#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/PanelBehaviours.h"
#include "game/menu/Pops.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/Analytics.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;

// What a booster bought with gold costs, in the level and from the menu alike.
constexpr int kBoosterGoldPrice = 6000;

// Pays the booster's price when the gold covers it; otherwise pops the sign and pays nothing.
bool payBoosterPrice(const Ref<GameObject>& sign) {
    // True means the gold has already been taken, so the caller must go on to grant the booster.
    GlobalVariables& hub = theHub();
    PermData& p = *theHub().permData;
    // Gold equal to the price is enough: 6000 pays and leaves 0, while 5999 is refused.
    if (p.gold < kBoosterGoldPrice) {
        Log::debug("NOT ENOUGH");
        show(sign, true);
        popInAndOut(sign.get(), 1.0f);
        return false;
    }
    playReward();
    // Without a gold manager the player's data is changed directly; that call adds, hence the
    // negative amount.
    if (hub.goldManager)
        hub.goldManager->decreaseGold(kBoosterGoldPrice);
    else
        p.increaseAndSaveGold(-kBoosterGoldPrice);
    return true;
}
} // namespace

// The names are the strings operations are registered under, so renaming a method must not change
// them; buyMustaWithGold, for one, leads to buyMalletWithGold.
void BoosterShop::awake() {
    Operations<BoosterShop> ops(kOwner, this);
    ops.add("showBoosterButton", &BoosterShop::showBoosterButton);
    ops.add("hideBoosterButton", &BoosterShop::hideBoosterButton);
    ops.add("inGameBoosterButton", &BoosterShop::inGameBoosterButton);
    ops.add("openBoosterBuyPanel", &BoosterShop::openBoosterBuyPanel);
    ops.add("closeBoosterBuyPanel", &BoosterShop::closeBoosterBuyPanel);
    ops.add("buyMustaWithGold", &BoosterShop::buyMalletWithGold);
    ops.add("buySpearWithGold", &BoosterShop::buySpearWithGold);
    ops.add("buyMustaWithGoldFromMenu", &BoosterShop::buyMalletWithGoldFromMenu);
    ops.add("buySpearWithGoldFromMenu", &BoosterShop::buySpearWithGoldFromMenu);
    ops.add("closeNoMoreBoosters",
            [this](const HandlerRegistry::Args& a) { closeNoMoreBoosters(argObject(a, 0, gameObject())); });
    ops.add("showRunOutPanel", &BoosterShop::showRunOutPanel);
    ops.add("closeRunOutPanel", &BoosterShop::closeRunOutPanel);
    ops.add("showNotEnoughGoldPanel", &BoosterShop::showNotEnoughGoldPanel);
    ops.add("closeNotEnoughGoldPanel", &BoosterShop::closeNotEnoughGoldPanel);
    ops.add("notEnoughGoldReward", &BoosterShop::notEnoughGoldReward);
    ops.add("notEnoughGoldRewardAfterAd", &BoosterShop::notEnoughGoldRewardAfterAd);
}

void BoosterShop::showBoosterButton() {
    try {
        GlobalVariables& hub = theHub();
        PermData& p = *theHub().permData;
        GameObject* button = inGameboosterButton.get();
        if (!button) return;
        // The button appears only when the remote value is 1, the player object is showing and the
        // saved level is at least 3; level 2 still leaves it hidden.
        if (RemoteDataManager::getData("goldedPurchases") != 1 || !showing(hub.player) || p.savedLevel <= 2) return;
        pops::growIn(button);
    } catch (const std::exception& e) {
        Log::debug(std::string("in-level booster button: ") + e.what());
    }
}

void BoosterShop::hideBoosterButton() {
    if (showing(inGameboosterButton)) pops::shrinkAway(inGameboosterButton.get());
}

void BoosterShop::inGameBoosterButton() {
    requestRewarded(RewardedPlacement::inGameBooster, [] {
        // Logging has its own guard, so an exception there does not keep the earned mallet from
        // being given.
        guarded("***Level Log Err", [] { Analytics::logEvent("ingame_booster_btn"); });
        GlobalVariables& hub = theHub();
        hub.gameButtonManager->hideLevelStartBar();
        hub.boosterManager->activateOnceOfMallet();
    });
}

void BoosterShop::openBoosterBuyPanel() {
    guarded("openAdsPanel Err", [&] {
        show(notenoughGold, false);
        show(notenoughGoldMenu, false);
        // The same offers charge alike, but one set grants for this level and the other for the
        // levels to come.
        if (GameObject* area = boosterBuyArea.get()) {
            // The menu's start panel decides which set appears; the two flags are opposites, so
            // one set is switched on and the other off.
            const bool onMenu = showing(menuPage().startPanel);
            show(area->find("card/inLevelOffers"), !onMenu);
            show(area->find("card/menuOffers"), onMenu);
        }
        show(boosterBuyArea, true);
    });
}

void BoosterShop::closeBoosterBuyPanel() {
    show(notenoughGold, false);
    show(notenoughGoldMenu, false);
    show(boosterBuyArea, false);
}

// Payment comes first, and a refusal returns without closing the buy panel, so the sign can be
// seen.
void BoosterShop::buyMalletWithGold() {
    if (!payBoosterPrice(notenoughGold)) return;
    theHub().boosterManager->activateInGameMallet(20);
    Log::debug("***musta bought for the level");
    closeBoosterBuyPanel();
}

void BoosterShop::buySpearWithGold() {
    if (!payBoosterPrice(notenoughGold)) return;
    theHub().boosterManager->activateInGameSpear(20);
    Log::debug("***spear bought for the level");
    closeBoosterBuyPanel();
}

// Same price as in the level, but the grant goes through activateMallet and a refusal pops the
// menu's own sign.
void BoosterShop::buyMalletWithGoldFromMenu() {
    if (!payBoosterPrice(notenoughGoldMenu)) return;
    theHub().boosterManager->activateMallet(20);
    Log::debug("***musta bought for the levels to come");
    closeBoosterBuyPanel();
}

void BoosterShop::buySpearWithGoldFromMenu() {
    if (!payBoosterPrice(notenoughGoldMenu)) return;
    BoosterManager& boosters = *theHub().boosterManager;
    boosters.activatesingleSpear(20);
    // Bought to be worn: the next level's pick.
    boosters.select(boosters.getABooster(BoosterManager::SPEAR));
    Log::debug("***spear bought for the levels to come");
    closeBoosterBuyPanel();
}

void BoosterShop::closeNoMoreBoosters(GameObject* obj) { show(obj, false); }

void BoosterShop::showRunOutPanel() { show(runOutPanel, true); }

void BoosterShop::closeRunOutPanel() { show(runOutPanel, false); }

void BoosterShop::showNotEnoughGoldPanel() {
    if (!showing(menuPage().startPanel)) show(gameuiChild("progressarea"), false);
    show(notEnoughGoldPanel, true);
}

void BoosterShop::closeNotEnoughGoldPanel() {
    GlobalVariables& hub = theHub();
    if (!showing(hub.startMenu)) show(gameuiChild("progressarea"), true);
    show(notEnoughGoldPanel, false);
}

void BoosterShop::notEnoughGoldReward() {
    // Logged only if an ad is ready, though the request below is made either way.
    if (rewardedReady()) Analytics::logEventQuietly("rewarded_notenoughgold");
    // The callback finds the shop through the hub when it runs instead of holding on to this
    // object.
    requestRewarded(RewardedPlacement::notEnoughGold, [] { theHub().boosterShop->notEnoughGoldRewardAfterAd(); });
}

void BoosterShop::notEnoughGoldRewardAfterAd() {
    playReward();
    GlobalVariables& hub = theHub();
    // At 200 gold an ad, thirty of them cover one booster at 6000.
    hub.goldManager->increaseGold(200);
    hub.showGoldEffect();
}

} // namespace zumbrel
