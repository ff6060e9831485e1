/*
 * Prices and hands out fuel for gold or for a watched ad, and runs the in-level fuel button. The
 * price comes from remote data and the fuel left, and the same comparison of gold with that price
 * decides both whether a purchase goes through and whether the ad area shows. A player short of
 * gold is passed to a rewarded ad, whose reward comes back through the hub. Fuel is added first,
 * then the widgets that depend on it are refreshed.
 */
#include "game/menu/GameButtonManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/services/SoundManager.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/UpgradeManager.h"
#include "game/services/Analytics.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {

int gold() {
    GlobalVariables& hub = theHub();
    return hub.permData->gold;
}

void rewardedEvent(const char* name) {
    GlobalVariables& hub = theHub();
    // With no ad policy or no ad ready the event is dropped, so it counts only taps that had an ad
    // to show.
    if (!hub.adPolicy || !hub.adPolicy->isRewardedReady()) return;
    Analytics::logEventQuietly(name);
}

// The in-game fuel ad buttons' reward: fuel for 40 levels.
void askInGameGas() {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showRewarded(RewardedPlacement::inGameGas, [] { theHub().gameButtonManager->inGameGasButtonAds(); });
}

} // namespace

void GameButtonManager::registerFuelHandlers() {
    Operations<GameButtonManager> ops("GameButtonManager", this);
    ops.add("setGasPrice", &GameButtonManager::setGasPrice);
    ops.add("inGameRewardedGasButton", &GameButtonManager::inGameRewardedGasButton);
    ops.add("inGameRewardedGasButtonSingle", &GameButtonManager::inGameRewardedGasButtonSingle);
    ops.add("inGameGasButtonAds", &GameButtonManager::inGameGasButtonAds);
    ops.add("checkInGameGasButton", &GameButtonManager::checkInGameGasButton);
    ops.add("mainRewardedGasButton", &GameButtonManager::mainRewardedGasButton);
    ops.add("showFuelGButton", &GameButtonManager::showFuelGButton);
    ops.add("hideFuelGButton", &GameButtonManager::hideFuelGButton);
}

// Works out the gold price of fuel. Unless the remote switch is exactly 1, it returns early and
// leaves both the price and the upgrade manager untouched.
void GameButtonManager::setGasPrice() {
    UpgradeManager& up = *theHub().upgradeManager;
    if (RemoteDataManager::getData("multiplegasprice") != 1) return;
    int price = RemoteDataManager::getData("fuelPriceVal");
    if (up.fuelCans > 0) {
        // A spare can outranks the gauge: the price is 300 even if the current fuel is 0.
        price = 300;
    } else {
        const float f = up.currentFuel;
        // The tiers run from the top and the first match wins, so their order matters: 65 fails
        // the 80 test, passes 60 and costs 200, while exactly 80 costs 240. Below 20 the remote
        // price stands.
        if (f >= 80) price = 240;
        else if (f >= 60) price = 200;
        else if (f >= 40) price = 180;
        else if (f >= 20) price = 120;
    }
    up.setFuelPrice(price);
    up.init();
}

void GameButtonManager::inGameRewardedGasButton() {
    UpgradeManager& up = *theHub().upgradeManager;
    // The comparison is strict, so gold equal to the price buys. Too little gold turns the tap
    // into an ad request and returns before anything is taken.
    if (gold() < up.fuelPrice) {
        rewardedEvent("rewarded_main_gas");
        askInGameGas();
        return;
    }
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    StoreBatch purchase(GameServices::store);  // the price and the fuel, or neither
    // Pay before re-pricing. At 30 fuel the tiered price is 120; if the fill lifts it past 80,
    // setGasPrice makes it 240, and a later charge would take the new price for the old purchase.
    hub.goldManager->decreaseGold(up.fuelPrice);
    up.fillFuelByAdOneLevel();
    setGasPrice();
    // Compares the reduced gold with the new price, so it has to follow both the payment and
    // setGasPrice.
    checkInGameGasButton();
    up.init();
}

// Goes straight to the ad without looking at the player's gold.
void GameButtonManager::inGameRewardedGasButtonSingle() {
    rewardedEvent("rewarded_main_gas2");
    askInGameGas();
}

// Runs as the reward of the in-game ad. It takes no gold and does not call setGasPrice.
void GameButtonManager::inGameGasButtonAds() {
    UpgradeManager& up = *theHub().upgradeManager;
    theHub().soundManager->playReward();
    up.fillFuelByAdLevel(40);
    checkInGameGasButton();
    up.init();
}

void GameButtonManager::checkInGameGasButton() {
    UpgradeManager& up = *theHub().upgradeManager;
    // The same test as in inGameRewardedGasButton, so the ad area shows just when a purchase would
    // fail: at a price of 200 it is on with 199 gold and off with 200.
    if (GameObject* area = fuelAdArea.get()) area->setActive(gold() < up.fuelPrice);
}

void GameButtonManager::mainRewardedGasButton() {
    theHub().adPolicy->showRewarded(RewardedPlacement::mainGas, [] {
        GlobalVariables& hub = theHub();
        hub.soundManager->playReward();
        hub.upgradeManager->fillFuelByAd();
        hub.upgradeManager->init();
        const Ref<GameButtonManager>& buttons = hub.gameButtonManager;
        GameObject* effect = buttons ? buttons->mainRewardGasEffect.get() : nullptr;
        GameObject* at = buttons ? buttons->mainRewardGasButton.get() : nullptr;
        // The fuel is already granted here, so a missing effect or button costs only the visual.
        if (effect && at) GameObject::instantiate(effect, at->position(), 0, at->parent());
    });
}

void GameButtonManager::showFuelGButton() {
    try {
        GlobalVariables& hub = theHub();
        UpgradeManager& up = *theHub().upgradeManager;
        GameObject* button = fuelGButton.get();
        GameObject* ball = hub.player.get();
        if (!button || !hub.permData) return;
        // Needs the remote switch, an active ball, character level 2 and saved level 3. Failing
        // one only skips the showing; a button already on screen is not hidden.
        if (RemoteDataManager::getData("fuelgbuttonOn") != 1 || !ball || !ball->activeInHierarchy() ||
            up.currentCharLevel < 2 || hub.permData->savedLevel < 3)
            return;
        // A hide still in progress would pull the scale towards zero against the new tween, so it
        // is stopped first.
        Tweens::killTweensOf(button);
        button->setLocalScale({0, 0, 1});
        button->setActive(true);
        Tweens::scaleTo(button, {1, 1, 1}, 0.3f);
        // The alert means low fuel and no reserve: 39 with no cans turns it on, 39 with one can
        // turns it off.
        if (GameObject* alert = fuelAlert.get()) alert->setActive(up.currentFuel < 40 && up.fuelCans == 0);
    } catch (const std::exception& e) {
        Log::debug(std::string("in-level fuel button: ") + e.what());
    }
}

void GameButtonManager::hideFuelGButton() {
    GameObject* b = fuelGButton.get();
    if (!b || !b->activeSelf()) return;
    Tweens::killTweensOf(b);
    Ref<GameObject> keep(b);
    // The button stays active until the shrink ends, or the animation would not be seen. The Ref
    // is checked again then because the object may have gone in those 0.3 seconds.
    Tweens::scaleTo(b, {0, 0, 1}, 0.3f)->onComplete([keep] {
        if (GameObject* o = keep.get()) o->setActive(false);
    });
}

} // namespace zumbrel
