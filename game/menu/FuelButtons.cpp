/*
 * Sells fuel for gold or for a rewarded ad, and shows or hides the in-level fuel button. A press
 * in a level compares the gold with UpgradeManager's fuelPrice: enough gold buys at once, too
 * little leads to an ad whose reward comes back through inGameGasButtonAds. The price depends on
 * the fuel left, so a purchase recomputes it and then refreshes the ad area that is judged by it.
 * Fuel and price live in UpgradeManager, gold in PermData.
 */
#include "game/menu/FuelButtons.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "platform/Store.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;

int gold() {
    GlobalVariables& hub = theHub();
    return hub.permData->gold;
}

// Logs the event just when an ad is ready, so presses that could not lead to an ad are not
// counted.
void rewardedEvent(const char* name) {
    GlobalVariables& hub = theHub();
    if (!hub.adPolicy || !hub.adPolicy->isRewardedReady()) return;
    Analytics::logEventQuietly(name);
}

// The in-game fuel ad buttons' reward: fuel for 40 levels.
void askInGameGas() {
    GlobalVariables& hub = theHub();
    // The reward arrives later, so the callback captures nothing and finds the buttons through the
    // hub at that moment.
    hub.adPolicy->showRewarded(RewardedPlacement::inGameGas, [] { theHub().fuelButtons->inGameGasButtonAds(); });
}
} // namespace

void FuelButtons::awake() {
    Operations<FuelButtons> ops(kOwner, this);
    ops.add("setGasPrice", &FuelButtons::setGasPrice);
    ops.add("inGameRewardedGasButton", &FuelButtons::inGameRewardedGasButton);
    ops.add("inGameRewardedGasButtonSingle", &FuelButtons::inGameRewardedGasButtonSingle);
    ops.add("inGameGasButtonAds", &FuelButtons::inGameGasButtonAds);
    ops.add("checkInGameGasButton", &FuelButtons::checkInGameGasButton);
    ops.add("mainRewardedGasButton", &FuelButtons::mainRewardedGasButton);
    ops.add("showFuelGButton", &FuelButtons::showFuelGButton);
    ops.add("hideFuelGButton", &FuelButtons::hideFuelGButton);
}

// Works only while the remote value "multiplegasprice" is 1; otherwise the price stays as it is. A
// spare can sets 300 whatever the tank holds. Without cans the tank decides: 65 fuel gives 200,
// exactly 80 gives 240, and below 20 the remote "fuelPriceVal" stands.
void FuelButtons::setGasPrice() {
    UpgradeManager& up = *theHub().upgradeManager;
    if (RemoteDataManager::getData("multiplegasprice") != 1) return;
    int price = RemoteDataManager::getData("fuelPriceVal");
    if (up.fuelCans > 0) {
        price = 300;
    } else {
        const float f = up.currentFuel;
        if (f >= 80) price = 240;
        else if (f >= 60) price = 200;
        else if (f >= 40) price = 180;
        else if (f >= 20) price = 120;
    }
    up.setFuelPrice(price);
    up.init();
}

void FuelButtons::inGameRewardedGasButton() {
    UpgradeManager& up = *theHub().upgradeManager;
    // Gold equal to the price is enough to buy. checkInGameGasButton uses the same comparison, so
    // the ad area shows when a press would lead to an ad; change both together.
    if (gold() < up.fuelPrice) {
        rewardedEvent("rewarded_main_gas");
        askInGameGas();
        return;
    }
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
    StoreBatch purchase(GameServices::store);  // the price and the fuel, or neither
    // The gold goes first, while fuelPrice is still the price the player was shown; setGasPrice
    // below may raise it for the fuller tank. checkInGameGasButton follows because it needs both
    // the new gold and the new price.
    hub.goldManager->decreaseGold(up.fuelPrice);
    up.fillFuelByAdOneLevel();
    setGasPrice();
    checkInGameGasButton();
    up.init();
}

void FuelButtons::inGameRewardedGasButtonSingle() {
    rewardedEvent("rewarded_main_gas2");
    askInGameGas();
}

// Pays the reward for both in-level ad buttons, and is also registered as an operation, so calling
// it by name gives the fuel without an ad.
void FuelButtons::inGameGasButtonAds() {
    UpgradeManager& up = *theHub().upgradeManager;
    theHub().soundManager->playReward();
    up.fillFuelByAdLevel(40);
    checkInGameGasButton();
    up.init();
}

void FuelButtons::checkInGameGasButton() {
    UpgradeManager& up = *theHub().upgradeManager;
    if (GameObject* area = fuelAdArea.get()) area->setActive(gold() < up.fuelPrice);
}

void FuelButtons::mainRewardedGasButton() {
    theHub().adPolicy->showRewarded(RewardedPlacement::mainGas, [] {
        GlobalVariables& hub = theHub();
        hub.soundManager->playReward();
        hub.upgradeManager->fillFuelByAd();
        hub.upgradeManager->init();
        FuelButtons* fuel = hub.fuelButtons.get();
        GameObject* effect = fuel ? fuel->mainRewardGasEffect.get() : nullptr;
        GameObject* at = fuel ? fuel->mainRewardGasButton.get() : nullptr;
        // The effect is a template: a copy is placed at the button's position under the button's
        // parent. With either object absent the fuel is still paid, just without the effect.
        if (effect && at) GameObject::instantiate(effect, at->position(), 0, at->parent());
    });
}

void FuelButtons::showFuelGButton() {
    try {
        GlobalVariables& hub = theHub();
        UpgradeManager& up = *theHub().upgradeManager;
        GameObject* button = fuelGButton.get();
        GameObject* ball = hub.player.get();
        if (!button || !hub.permData) return;
        // The button needs the remote switch at 1, an active ball, character level 2 or more and
        // saved level 3 or more. If one fails, the button is left in its present state, not
        // hidden.
        if (RemoteDataManager::getData("fuelgbuttonOn") != 1 || !ball || !ball->activeInHierarchy() ||
            up.currentCharLevel < 2 || hub.permData->savedLevel < 3)
            return;
        // A shrink from hideFuelGButton may still be running and would fight the growth started
        // here.
        Tweens::killTweensOf(button);
        button->setLocalScale({0, 0, 1});
        button->setActive(true);
        Tweens::scaleTo(button, {1, 1, 1}, 0.3f);
        // The mark needs a tank below 40 and no spare can: 39 fuel with one can shows none.
        if (GameObject* alert = fuelAlert.get()) alert->setActive(up.currentFuel < 40 && up.fuelCans == 0);
    } catch (const std::exception& e) {
        Log::debug(std::string("in-level fuel button: ") + e.what());
    }
}

void FuelButtons::hideFuelGButton() {
    GameObject* b = fuelGButton.get();
    if (!b || !b->activeSelf()) return;
    Tweens::killTweensOf(b);
    // The button is switched off only after the 0.3 s shrink and may be gone by then, so the
    // callback holds a Ref and tests it.
    Ref<GameObject> keep(b);
    Tweens::scaleTo(b, {0, 0, 1}, 0.3f)->onComplete([keep] {
        if (GameObject* o = keep.get()) o->setActive(false);
    });
}

} // namespace zumbrel
