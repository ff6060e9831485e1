/*
 * Keeps the armor level, the fuel tank and the spare cans, sells upgrades and refills, and draws
 * all of it on whichever of three panel layouts the remote values select. State is read from the
 * store in awake and written back as it changes, with purchases grouped in a StoreBatch.
 * applyRemote picks the layout, initGUI then finds that panel's labels and buttons, and init fills
 * them in, so the three have to run in that order. Fuel changes end in refreshFuel, which redraws
 * the sliders and starts or stops the recovery countdown.
 */
#include "game/menu/UpgradeManager.h"
#include "game/core/RemoteValues.h"
#include "game/core/HubHelpers.h"

#include <algorithm>
#include <cmath>

#include <exception>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/PanelBehaviours.h"
#include "game/services/SoundManager.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/FuelRecoverManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/online/NetworkManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/Analytics.h"
#include "platform/Store.h"
#include "game/menu/FuelButtons.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;

void setText(const Ref<GameObject>& obj, const std::string& text) {
    GameObject* o = obj.get();
    if (!o) return;
    // The text may sit on the object itself or, as on a button, on its "caption" child; with
    // neither, nothing is written.
    Text* t = o->getComponent<Text>();
    if (!t)
        if (GameObject* c = o->find("caption")) t = c->getComponent<Text>();
    if (t) t->setText(text);
}

void setSlider(const Ref<GameObject>& obj, float v) {
    if (GameObject* o = obj.get())
        if (auto* s = o->getComponent<Slider>()) s->setValue(v);
}

void tintFrame(const Ref<GameObject>& obj, Color c) {
    if (GameObject* o = obj.get())
        if (auto* img = o->getComponent<Image>()) {
            img->gradient = false;
            img->color = c;
        }
}

Store* store() { return GameServices::store; }

int gold() {
    GlobalVariables& hub = theHub();
    return hub.permData->gold;
}

void spendGold(int amount) {
    GlobalVariables& hub = theHub();
    hub.goldManager->decreaseGold(amount);
}

// A rewarded button's ask: the analytics note when an ad is ready, then the request.
void askRewarded(const char* event, RewardedPlacement placement, std::function<void()> onEarned) {
    GlobalVariables& hub = theHub();
    // Without an ad policy the request is dropped and onEarned does not run, so no reward is paid.
    if (!hub.adPolicy) return;
    if (event && hub.adPolicy->isRewardedReady()) {
        Analytics::logEventQuietly(event);
    }
    // Asked for even when no ad is ready; readiness decides only whether the event is logged, and
    // a null event means there is none to log.
    hub.adPolicy->showRewarded(placement, std::move(onEarned));
}

} // namespace

void UpgradeManager::awake() {
    // A save from a broken build must not leave the tank, the cans or the level impossible.
    if (store()) {
        // Without a store the four members keep the values they were built with.
        currentFuel = saved::currentFuel.read();
        fuelCans = saved::fuelCans.read();
        currentCharLevel = saved::charLevel.read();
        nomoreboosterShown = saved::noMoreBoosterShown.read();
    }
    registerHandlers();
}

void UpgradeManager::registerHandlers() {
    Operations<UpgradeManager> ops("UpgradeManager", this);
    ops.add("upgrade", &UpgradeManager::upgrade);
    ops.add("upgradeNormal", &UpgradeManager::upgradeNormal);
    ops.add("purchaseFuel", &UpgradeManager::purchaseFuel);
    ops.add("fuelByAd", &UpgradeManager::fuelByAd);
    ops.add("enableDisableArmorButton", &UpgradeManager::enableDisableArmorButton);
    ops.add("showRewardedArmorInGame", &UpgradeManager::showRewardedArmorInGame);
    ops.add("showRewardedArmorInGameAfterAd", &UpgradeManager::showRewardedArmorInGameAfterAd);
    ops.add("fillFuelByAd", &UpgradeManager::fillFuelByAd);
    ops.add("fillFuelByAdOneLevel", &UpgradeManager::fillFuelByAdOneLevel);
    ops.add("fullFuelFull", &UpgradeManager::fullFuelFull);
    ops.add("fullFuelHalf", &UpgradeManager::fullFuelHalf);
    ops.add("applyFuelUsage", &UpgradeManager::applyFuelUsage);
    ops.add("init", &UpgradeManager::init);
    // The amount arrives as text, hence a lambda instead of a plain method. std::stof throws
    // std::invalid_argument when the text holds no number, the same type used here for a missing
    // amount.
    ops.add("fillFuelByAdLevel", [this](const HandlerRegistry::Args& a) {
        if (a.empty()) throw std::invalid_argument("fillFuelByAdLevel needs an amount");
        fillFuelByAdLevel(std::stof(a[0]));
    });
    ops.add("decreaseFuel", [this](const HandlerRegistry::Args& a) {
        if (a.empty()) throw std::invalid_argument("decreaseFuel needs an amount");
        decreaseFuel(std::stof(a[0]));
    });
}

// --- layouts ---

void UpgradeManager::setOld() {
    show(panelDefault, true);
    show(panelNew, false);
    // Changes just the reference. The labels and buttons still belong to the previous panel until
    // initGUI runs again, which applyRemote does after choosing a layout.
    panel = panelDefault;
}

void UpgradeManager::setNew() {
    show(panelNew, true);
    show(panelDefault, false);
    show(panelNew2, false);
    panel = panelNew;
    GlobalVariables& hub = theHub();
    hub.boosterManager->setNew();
    theHub().armorManager->setNew();
    // init shows and hides whatever blockButtons refers to, so the swap lets it serve this layout
    // without knowing which one is up.
    blockButtons = blockButtons2;
    show(levelup, true);
    show(levelupNew, false);
}

void UpgradeManager::setNew2() {
    blockButtons = blockButtonsNew;
    show(levelup, false);
    show(levelupNew, true);
    // The price badges are swapped by reference too, so init and setPriceText write to this
    // layout's badges with no case of their own.
    upgradePriceAreaInGame1 = upgradePriceAreaInGameNew1;
    upgradePriceAreaInGame2 = upgradePriceAreaInGameNew2;
    show(panelNew2, true);
    show(panelNew, false);
    show(panelDefault, false);
    panel = panelNew2;
    GlobalVariables& hub = theHub();
    hub.boosterManager->setNew2();
    theHub().armorManager->setNew2();
}

void UpgradeManager::initGUI() {
    GameObject* p = panel.get();
    if (!p) return;
    // Paths are relative to the chosen panel. An element the layout lacks gives an empty
    // reference, which setText, setSlider and tintFrame pass over.
    auto look = [p](const char* path) { return Ref<GameObject>(p->find(path)); };
    if (GameObject* level = p->find("characterarea/level")) charLevelTxt = level->child(0);
    priceTxt = look("characterarea/upgradebutton/gold");
    fuelCanTxt = look("fuel/bidon2");
    fuelSlider = look("fuelslider");
    focus = look("characterarea/Frame_Focus");
    nofuel = look("fuel/nofuel");
    purchaseFuelButton = look("getfuel");
    upgradeButton = look("characterarea/upgradebutton");
    fuelAdButton = look("getfuelbyads");
    needsFuel = look("needfuelpanel/needfuel");
    recoverFuelCountdown = look("recoverfuelcountdown");
    startButton = look("StartButton");
    startButtonNextLevel = look("StartButtonNL");
    startButtonInGame = look("StartButtonGP");
    closeButton = look("close");
    closeButtonGP = look("closeGP");
    // The price label is the one element whose absence is raised as an error; the lookups after
    // this block do not depend on it.
    guarded("initGUI", [&] {
        fuelPriceTxt = look("fuelup/gold");
        if (!fuelPriceTxt) throw std::runtime_error("no fuelup/gold in " + p->name());
        setText(fuelPriceTxt, std::to_string(fuelPrice));
    });
    characterArea = look("characterarea");
    ref1 = look("reference1");
    ref2 = ref1;
    GlobalVariables& hub = theHub();
    // The recovery countdown writes to a label it is handed, so it has to be given the new panel's
    // label each time the layout changes.
    hub.fuelRecoverManager->countDownText = recoverFuelCountdown;
}

void UpgradeManager::setFuelPrice(int val) {
    // Stored before initGUI, which prints fuelPrice on the panel's own label.
    fuelPrice = val;
    setText(fuelPriceTxtInGameButtonTM, std::to_string(val));
    initGUI();
}

// --- the whole screen ---

int UpgradeManager::topCharLevel() const {
    ArmorManager& a = *theHub().armorManager;
    // Level 1 wears no armor and the first armor belongs to level 2, so five armors make 6 the top
    // level.
    return (a.armorCount()) + 1;
}

bool UpgradeManager::armorEnabled() const {
    ArmorManager& a = *theHub().armorManager;
    return a.armorEnabled;
}

void UpgradeManager::init() {
    GlobalVariables& hub = theHub();
    BoosterManager& boosters = *hub.boosterManager;
    // The areas are set up before defaultSelected is read, and the default choice then means armor
    // rather than a booster.
    boosters.initAreas();
    if (boosters.defaultSelected) {
        boosters.deactivateAll();
        activateArmor();
    }
    ArmorManager& a = *theHub().armorManager;
    if (currentCharLevel < topCharLevel()) {
        show(upgradeButton, true);
        // The armor on offer is the one for the next level: at level 1 that is getArmor(2).
        Armor* next = a.getArmor(currentCharLevel + 1);
        const int price = next ? next->price : 0;
        setPriceText(price);
        // Two badges share the job by price: 999 shows the first, 1000 the second. setPriceText
        // splits at the same number, so the text lands on the badge that is visible.
        show(upgradePriceAreaInGame2, price >= 1000);
        show(upgradePriceAreaInGame1, price < 1000);
    } else {
        show(upgradeButton, false);
        show(upgradePriceAreaInGame1, false);
        show(upgradePriceAreaInGame2, false);
    }
    setArmorCaption(armorEnabled() ? "DISABLE ARMOR" : "ENABLE ARMOR");
    a.activateCurrentMenuItem(currentCharLevel);
    setTexts();
    refreshFuel();
    // Gold equal to the price is enough, as in purchaseFuel. Exactly one of the two buttons is
    // shown: buying when the player can pay, the ad when not.
    const bool poor = gold() < fuelPrice;
    show(purchaseFuelButton, !poor);
    show(fuelAdButton, poor);
    // An empty tank passes this test, so the armor stays on display without fuel; level 1 or
    // disabled armor takes the other branch.
    if (currentCharLevel > 1 && currentFuel >= 0 && armorEnabled()) {
        activateCurrentLevelsGameItem();
        show(focus, true);
    } else {
        a.deactivateAll();
    }
    show(blockButtons, currentCharLevel < 2);
    guarded("UpgradeManager.init", [&] {
        show(fuelupBlock, currentCharLevel <= 1);
        show(fuelupBlockNew, currentCharLevel <= 1);
    });
}

// --- fuel ---

void UpgradeManager::refreshFuel() {
    // Redraws from currentFuel and fuelCans without changing either, so it can be called after any
    // change. The menu counter is rounded and floored at zero: 19.6 reads "FUEL 20" and a negative
    // tank "FUEL 0".
    const bool recoverOn = RemoteDataManager::getData("recoverfuelcdwn") != 0;
    GlobalVariables& hub = theHub();
    // The menu's own fuel counter, beside the gold.
    if (GameObject* counter = hub.shieldButton.get())
        if (GameObject* text = counter->find("fuelText"))
            if (auto* t = text->getComponent<Text>())
                t->setText("FUEL " + std::to_string(static_cast<int>(std::lround(std::max(0.0f, currentFuel)))));
    if (currentCharLevel > 1) {
        Log::debug("****CURRENT FUEL: " + std::to_string(currentFuel));
        if (currentFuel > 0) {
            // The tank counts to 100 and the sliders to 1, so 35 becomes 0.35.
            const float v = currentFuel / 100.0f;
            Log::debug("--->" + std::to_string(v));
            setSlider(fuelSlider, v);
            setSlider(inGameFuelSlider, v);
            setSlider(inGameButtonFuelSlider, v);
            show(needsFuel, false);
            show(needsFuelInGame, false);
            show(recoverFuelCountdown, false);
            if (recoverOn) hub.fuelRecoverManager->stopAction();
            show(nofuel, false);
            tintFrame(focus, Color::white());
        } else {
            // Started whether or not the date is known; the date decides just below which hint the
            // player sees, the countdown or the call for fuel.
            if (recoverOn) hub.fuelRecoverManager->startCountdown();
            // Without the server's date no refill is counted: a countdown of "-:-:-" would hide
            // that the tank needs fuel from an ad or gold.
            if (recoverOn && hub.networkManager->dateOk) {
                show(needsFuel, false);
                show(needsFuelInGame, false);
                show(recoverFuelCountdown, true);
            } else {
                show(needsFuel, true);
                show(needsFuelInGame, true);
                show(recoverFuelCountdown, false);
            }
            Log::debug("***FUEL SLIDER 0");
            setSlider(fuelSlider, 0);
            setSlider(inGameFuelSlider, 0);
            setSlider(inGameButtonFuelSlider, 0);
            show(nofuel, true);
            tintFrame(focus, Color(255, 0, 0, 255));
        }
    } else {
        // Level 1 uses no fuel, so the hints are hidden and the sliders left as they are.
        show(needsFuel, false);
        show(needsFuelInGame, false);
        show(recoverFuelCountdown, false);
    }
    // The can count is written at every level, outside the branches above.
    const std::string cans = std::to_string(fuelCans);
    setText(fuelCanTxt, cans);
    setText(inGameFuelCanTxt, cans);
    setText(inGameButtonFuelCanTxt, cans);
}

void UpgradeManager::saveFuel() {
    saved::currentFuel.write(currentFuel);
}

void UpgradeManager::saveFuelCan() {
    saved::fuelCans.write(fuelCans);
}

void UpgradeManager::applyFuelUsage() {
    // Five uses empty a full tank: 80, 60, 40, 20, 0. On the fifth, decreaseFuel opens a spare can
    // if there is one.
    if (currentCharLevel > 1) decreaseFuel(20);
}

// A shortfall is not carried into the next can. With 15 left and 2 cans, taking 20 stops at 0,
// then a can is opened, leaving 1 can and a tank of 100.
void UpgradeManager::decreaseFuel(float val) {
    // Disabled armor burns no fuel.
    if (!armorEnabled()) return;
    currentFuel = std::max(currentFuel - val, 0.0f);
    saveFuel();
    refreshFuel();
    // Less than 1 counts as empty, so a remainder such as 0.5 also opens a can and is replaced by
    // the full 100.
    if (currentFuel < 1) {
        if (fuelCans > 0) useFuelCan();
        refreshFuel();
    }
}

void UpgradeManager::useFuelCan() {
    if (fuelCans <= 0) return;
    // Taken off before fullFuel, whose refresh then shows the new count. On a tank already at 100,
    // fullFuel puts the can back, so 3 goes to 2 and returns to 3.
    fuelCans -= 1;
    fullFuel(false);
    saveFuelCan();
}

void UpgradeManager::fullFuel(bool byUpgrade) {
    // A refill of an already full tank is kept as a can instead of being lost, unless it comes
    // with an upgrade. From 40 the tank just rises to 100 and no can is added.
    if (!byUpgrade && currentFuel == 100) addFuelCan(1);
    currentFuel = 100;
    saveFuel();
    refreshFuel();
}

void UpgradeManager::addFuelCan(int val) {
    // An empty tank is served before the shelf.
    if (currentFuel <= 0) {
        currentFuel += 100;
        saveFuel();
        if (val < 2) {
            // A single can goes straight into the empty tank.
            saveFuel();
            refreshFuel();
            return;
        }
    }
    // kMaxFuelCans is passed as the upper bound, so large grants stop there.
    fuelCans = saturatingAdd(fuelCans, val, 0, kMaxFuelCans);
    saveFuelCan();
    saveFuel();
    refreshFuel();
}

// Adds a part of a tank and turns each overflow into a can: 70 plus 50 makes 120, which leaves 20
// in the tank and one more can. Reaching exactly 100 adds no can.
void UpgradeManager::fillFuel(float amount) {
    if (currentFuel < 100) {
        currentFuel += amount;
        if (currentFuel > 100) {
            // The overflow stays in the tank and a full can goes on the shelf.
            currentFuel -= 100;
            addFuelCan(1);
        }
    } else if (currentFuel == 100) {
        // The full tank itself becomes the can and the new amount starts the next one: 100 plus 50
        // ends as one more can and 50 in the tank. The tank still reads 100 during the call, so
        // the can goes to the shelf.
        addFuelCan(1);
        currentFuel = amount;
    } else {
        // A tank above 100 is left alone, with nothing saved or redrawn.
        return;
    }
    saveFuel();
    refreshFuel();
}

void UpgradeManager::fillTank(float amount) {
    // The one difference from fillFuel is a tank above 100: here it is treated like a full one,
    // giving a can and restarting at amount.
    if (currentFuel >= 100) {
        addFuelCan(1);
        currentFuel = amount;
    } else {
        currentFuel += amount;
        if (currentFuel > 100) {
            currentFuel -= 100;
            addFuelCan(1);
        }
    }
    saveFuel();
    refreshFuel();
}

void UpgradeManager::fillFuelByRecover() {
    Log::debug("***fillFuelByRecover");
    guarded("UpgradeManager.fillFuelByRecover", [&] {
        // A full tank gains nothing from recovery, and no can is added here either.
        if (currentFuel < 100) {
            Log::debug("***currentFuel: " + std::to_string(currentFuel));
            currentFuel += static_cast<float>(RemoteDataManager::getData("recoverfuelBy"));
            saveFuel();
            refreshFuel();
        }
    });
}

void UpgradeManager::purchaseFuel() {
    if (gold() < fuelPrice) {
        popNotEnoughGold(purchaseFuelButton.get());
        return;
    }
    theHub().soundManager->playGetItem();
    StoreBatch purchase(store());  // the price and the fuel, or neither
    spendGold(fuelPrice);
    // The price also selects what is bought: exactly 1000 runs fullFuelFull, and any other price,
    // such as the 500 of half fuel, runs fillFuelByAdOneLevel.
    if (fuelPrice == 1000) {
        fullFuelFull();
    } else {
        fillFuelByAdOneLevel();
    }
    // The gold has changed, so the buttons are chosen again: 1500 gold less 1000 leaves 500, and
    // the ad button takes the place of the buy button.
    init();
}

void UpgradeManager::fuelByAd() {
    // No event name is passed, so this ask is not logged. The callback finds the manager through
    // the hub when the reward is earned instead of holding a pointer to this one.
    askRewarded(nullptr, RewardedPlacement::fuel, [] {
        UpgradeManager& upgrades = *theHub().upgradeManager;
        upgrades.fillFuelByAd();
        upgrades.init();
    });
}

// --- character level ---

void UpgradeManager::upgrade() {
    ArmorManager& a = *theHub().armorManager;
    show(a.upgradeReminder, false);
    GlobalVariables& hub = theHub();
    GameObject* screen = panel.get();
    GameObject* screenParent = screen ? screen->parent() : nullptr;
    // The parent's state is tested, not the panel's, since the panel is switched by layout and
    // does not tell whether the screen is open.
    const bool screenUp = screenParent && screenParent->activeInHierarchy();
    // In the newmenu2 layout a press leads to the booster area in two cases: a booster exists and
    // the upgrade screen is closed, or the armor is at its top level. Every other press buys a
    // level.
    if (RemoteDataManager::getData("newmenu2") == 1 &&
        ((hub.boosterManager->boosterExists() && !screenUp) || currentCharLevel >= topCharLevel())) {
        hub.gameButtonManager->showBoosterAreaByInGameButton();
        return;
    }
    upgradeNormal();
}

void UpgradeManager::upgradeNormal() {
    ArmorManager& a = *theHub().armorManager;
    Armor* next = a.getArmor(currentCharLevel + 1);
    if (!next) {
        // The top level has nothing left to buy.
        Log::debug("***no armor above level " + std::to_string(currentCharLevel));
    } else if (gold() < next->price) {
        // With rewardedarmor on, a player short of gold is offered an ad; otherwise the sign
        // appears over whichever level-up button is in use.
        if (RemoteDataManager::getData("rewardedarmor") == 1) {
            showRewardedArmorInGame();
        } else if (showing(levelupNew)) {
            popNotEnoughGold(levelupNew.get(), {-0.1f, 0, 0});
        } else {
            popNotEnoughGold(upgradeButton.get());
        }
    } else {
        theHub().soundManager->playGetItem();
        {
            // The purchase is one saved step: gold, level and the full tank, or none of them.
            StoreBatch purchase(store());
            // The price is that of the next armor, so it is paid before the level below moves on.
            spendGold(next->price);
            currentCharLevel = saturatingAdd(currentCharLevel, 1, 1, kMaxCharLevel);
            saved::charLevel.write(currentCharLevel);
            // Set directly rather than through addFuelCan, so an upgrade made with a full tank
            // earns no extra can.
            currentFuel = 100;
            saveFuel();
        }
        refreshFuel();
        // Runs after the batch has closed, and shows the price of the armor that is now next.
        init();
        // Less gold and a dearer armor may have put the next level out of reach, so the ad offer
        // is judged again.
        checkRewardedArmorInGame();
        Analytics::logEventQuietly("upgrade_to_" + std::to_string(currentCharLevel));
        // Comes after the purchase is saved, so trouble with the effect cannot undo it.
        guarded("upgrade effect", [&] {
            GlobalVariables& hub = theHub();
            GameObject* ball = hub.player.get();
            if (ball && upgradeEffect) {
                GameObject* fx = GameObject::instantiate(upgradeEffect.get(), ball->position(), 0, nullptr);
                fx->setActive(true);
            }
        });
    }
    // Outside the branches, so the blocks are set after a refused purchase too; they lift once
    // level 2 is reached.
    show(fuelupBlock, currentCharLevel <= 1);
    show(fuelupBlockNew, currentCharLevel <= 1);
}

void UpgradeManager::setPriceText(int val) {
    const std::string text = std::to_string(val);
    setText(priceTxt, text);
    // Same split at 1000 as in init, which shows the badge written here.
    GameObject* badge = (val >= 1000 ? upgradePriceAreaInGame2 : upgradePriceAreaInGame1).get();
    if (badge) setText(Ref<GameObject>(badge->find("text")), text);
}

void UpgradeManager::setTexts() {
    const std::string text = "LVL " + std::to_string(currentCharLevel);
    setText(charLevelTxt, text);
    setText(inGamecharLevelTxtTM, text);
    setText(inGamecharLevelTxtTM2, text);
}

void UpgradeManager::checkRewardedArmorInGame() {
    if (RemoteDataManager::getData("rewardedarmor") != 1) {
        show(rewardedModePanel, false);
        return;
    }
    guarded("rewarded armor panel", [&] {
        if (currentCharLevel < topCharLevel()) {
            ArmorManager& a = *theHub().armorManager;
            Armor* next = a.getArmor(currentCharLevel + 1);
            // Below the top level the offer appears just while the next armor costs more than the
            // player has; at the top it is shown regardless of gold.
            show(rewardedModePanel, next && gold() < next->price);
        } else {
            show(rewardedModePanel, true);
        }
    });
}

void UpgradeManager::showRewardedArmorInGame() {
    GlobalVariables& hub = theHub();
    // The notice does not end the call: the ad is still asked for below.
    if (hub.adPolicy && !hub.adPolicy->isRewardedReady())
        appearAndDisappear(menuSkinNotLoadedYet.get(), 0.7f);
    askRewarded("rewarded_armoringame", RewardedPlacement::inGameArmor,
                [] { theHub().upgradeManager->showRewardedArmorInGameAfterAd(); });
}

void UpgradeManager::showRewardedArmorInGameAfterAd() {
    GlobalVariables& hub = theHub();
    hub.goldManager->increaseGold(200);
    hub.soundManager->playReward();
    hub.showGoldEffect();
    // The 200 may be what was missing: with 350 gold and a price of 500 the player now has 550,
    // and the offer is hidden.
    checkRewardedArmorInGame();
}

// --- the rest ---

void UpgradeManager::calculateBoosterGolds() {
    GlobalVariables& hub = theHub();
    BoosterManager& boosters = *hub.boosterManager;
    // Pays out once: the saved flag stops a second payout, and without any booster the flag stays
    // unset.
    if (!boosters.boosterExists() || nomoreboosterShown != 0) return;
    // Each remaining level is worth 200 gold, so boosters with 3 and 5 levels left pay 1600. The
    // sum is kept in 64 bits and capped at 2000000000, which still fits the int that increaseGold
    // is given.
    int64_t total = 0;
    for (const auto& b : boosters.actives) total += static_cast<int64_t>(b->remainedLevels) * 200;
    if (total > 0)
        hub.goldManager->increaseGold(static_cast<int>(std::min<int64_t>(total, 2000000000)));
    // Set even when the total is zero, so boosters with no levels left are not counted again.
    setNoMoreBoosterShown();
}

void UpgradeManager::setNoMoreBoosterShown() {
    nomoreboosterShown = 1;
    saved::noMoreBoosterShown.write(1);
}

void UpgradeManager::appearAndDisappear(GameObject* obj, float time) { popInAndOut(obj, time); }

void UpgradeManager::popNotEnoughGold(GameObject* at, Vec3 offset) {
    if (!at || !notEnoughGoldSign) return;
    GameObject* parent = at->parent();
    // Made a sibling of the button, so the anchors and position copied below are measured from the
    // same parent and the sign lands on the button. An offset of -0.1 moves it 100 units to the
    // left.
    GameObject* sign = GameObject::instantiate(notEnoughGoldSign.get(), parent);
    if (auto* rt = sign->getComponent<RectTransform>())
        if (auto* atRt = at->getComponent<RectTransform>()) {
            rt->anchorMin = atRt->anchorMin;
            rt->anchorMax = atRt->anchorMax;
            // Canvas units: the world offset of the level-up button reads as a nudge to the left.
            rt->anchoredPosition = atRt->anchoredPosition + Vec2{offset.x * 1000, offset.y * 1000};
        }
    sign->setLocalScale({0.5f, 0.5f, 1});
    sign->setActive(true);
}

void UpgradeManager::showFuelGButton() {
    GlobalVariables& hub = theHub();
    hub.fuelButtons->showFuelGButton();
}

void UpgradeManager::applyRemote(const RemoteValues& values) {
    // newmenu is the main switch: without it newmenu2 has no effect. The layout is chosen first
    // because initGUI searches inside the panel it sets.
    if (!values.on("newmenu")) setOld();
    else if (values.on("newmenu2")) setNew2();
    else setNew();
    initGUI();
    // Half fuel sets the price first; fuelPriceVal, read after it, wins.
    if (values.on("halffuel")) {
        fuelPrice = 500;
        initGUI();
    } else {
        fuelPrice = 1000;
    }
    setFuelPrice(values.number("fuelPriceVal"));
    // Last, because it compares the gold with the final fuel price and writes to the labels
    // initGUI has just found.
    init();
}

} // namespace zumbrel
