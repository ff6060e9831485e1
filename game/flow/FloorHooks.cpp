/*
 * Fills the callback slots of the lower managers with lambdas that pass each request on to the
 * managers above them. There is one plug overload per component type, and plugFloorHooks at the
 * end runs them over the hub's object and over the panels found in the scene. The lambdas capture
 * nothing, so all shared state sits behind theHub() and is looked up again on each call. Some
 * hooks only pass an event on, while others return an answer that their caller acts on.
 */
#include "game/flow/FloorHooks.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PopupController.h"
#include "game/core/PermData.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayEvents.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/ProgressManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/GoldenPathPanelController.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SkinManager.h"
#include "game/online/InternetManager.h"
#include "game/online/NetworkManager.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/SpinManager.h"

// Each hook's body reaches its managers through the hub when it is called, as the code it
// replaces did: a manager missing then throws at its Ref and the guarded step logs it.

namespace zumbrel {

using hub_detail::show;
using hub_detail::showing;

namespace {

// For hooks that need the menu's buttons to be there, as it dereferences the Ref at once. A hook
// that must also work without them has to test the Ref itself, as the collectables' menuShowing
// does.
GameButtonManager& buttons() { return *theHub().gameButtonManager; }
bool menuShowing() { return showing(buttons().startPanel); }

// --- the level ---

void plug(LevelGenerator& gen) {
    // Runs the network process only on an empty tank: a currentFuel of 0 starts it, a currentFuel
    // of 1 does nothing.
    gen.hooks.buildStarting = [] {
        GlobalVariables& hub = theHub();
        if (hub.upgradeManager->currentFuel <= 0) hub.networkManager->startProcess();
    };
    gen.hooks.levelBuilt = [] { theHub().progressManager->checkProgress(); };
}

void plug(BuildingManager& building) {
    // Freezes the ball and removes the bullets. Ball and scene are tested separately, so a level
    // without a ball still loses its bullets.
    building.hooks.holdPlay = [] {
        GlobalVariables& hub = theHub();
        if (PlayerControl* ball = hub.playerControl()) {
            ball->movable = false;
            ball->stopBall();
        }
        if (Scene* scene = hub.gameObject()->scene())
            for (BulletMover* bullet : scene->findComponents<BulletMover>(false)) GameObject::destroy(bullet->gameObject());
    };
    building.hooks.hideCombo = [] { theHub().combManager->disAppear(); };
    // A flag counts only towards a running mission; with none, the call changes nothing.
    // enemyHunted below keeps the same rule for a kill's name.
    building.hooks.flagWon = [] {
        MissionManager& missions = *theHub().missionManager;
        if (missions.hasCurrentMission()) missions.increasecurrentCastleCollect();
    };
    building.hooks.grantMallet = [](int levels) { theHub().boosterManager->activateMalletNoStart(levels); };
}

// --- play ---

void plug(PlayEvents& events) {
    events.progressMoved = [] { theHub().progressManager->checkProgress(); };
    events.enemyKilled = [](GameObject* enemy) { theHub().collectableManager->generateItem(enemy); };
    events.enemyHunted = [](const std::string& name) {
        MissionManager& missions = *theHub().missionManager;
        if (missions.hasCurrentMission()) missions.increasecurrentHunt(name);
    };
    events.itemTouched = [](GameObject* item) { theHub().collectableManager->collectItem(item); };
    events.bonusEarned = [] { theHub().boosterManager->activateOnceOfMallet(); };
    events.raceBallLost = [] { theHub().tournamentManager->spawnPlayerAfterDestroyed(); };
    // Hands out the address of the manager's own list, not a copy, so the caller sees later
    // changes and must not keep the pointer longer than the manager lives. Null means there is no
    // tournament manager, which differs from an empty list.
    events.raceOpponents = []() -> const std::vector<Ref<GameObject>>* {
        TournamentManager* race = theHub().tournamentManager.get();
        return race ? &race->placedOpponents : nullptr;
    };
    // The two hide calls run only for a button that exists and is switched on, so passing a
    // checkpoint with both already off calls neither. disappearGOUP is called only while the saved
    // level is 1.
    events.checkpointPassed = [] {
        GlobalVariables& hub = theHub();
        GameButtonManager& b = buttons();
        if (GameObject* o = b.inGameboosterButton.get(); o && o->activeSelf()) b.hideBoosterButton();
        if (GameObject* o = b.fuelGButton.get(); o && o->activeSelf()) b.hideFuelGButton();
        if (hub.permData->savedLevel == 1) b.disappearGOUP();
    };
}

void plug(GoldManager& gold) {
    gold.hooks.goldShown = [] { buttons().checkInGameGasButton(); };
    gold.hooks.goldChanged = [] { theHub().upgradeManager->checkRewardedArmorInGame(); };
    gold.hooks.levelEndEarn = [] { return theHub().upgradeManager->getLevelEndEarn(); };
    // The area is closed first and the start follows. The caller names the area here, whereas the
    // InternetManager's hook of the same name takes the golden path panel from the buttons.
    gold.hooks.leaveGoldenPath = [](GameObject* area) {
        GameButtonManager& b = buttons();
        b.quitYes(area);
        b.startButton(false);
    };
}

void plug(ArmorManager& armor) {
    armor.characterLevel = [] { return theHub().upgradeManager->currentCharLevel; };
}

void plug(ScoreManager& score) {
    score.hiScoreSaved = [](int total) { theHub().rankManager->saveHiScore(total); };
}

void plug(ComboManager& combo) {
    // The result tells the combo manager whether the word went to a mission. The manager is
    // fetched with get(), so a scene without one answers false instead of failing at the Ref, and
    // so does a scene with no current mission.
    combo.comboCounted = [](const std::string& word) {
        MissionManager* missions = theHub().missionManager.get();
        if (!missions || !missions->hasCurrentMission()) return false;
        missions->increaseCurrentCombo(word);
        return true;
    };
}

// --- the rewards ---

void plug(BoosterManager& boosters) {
    boosters.hooks.armorPicked = [](bool on) {
        UpgradeManager& up = *theHub().upgradeManager;
        if (on) up.activateArmor();
        else up.deactivateArmor();
    };
    // The order matters: fuel is refreshed and the item checked before any fuel is used. With
    // chargeFuel false the first two steps still run and only the charge is left out.
    boosters.hooks.armorLevelStarts = [](bool chargeFuel) {
        UpgradeManager& up = *theHub().upgradeManager;
        up.refreshFuel();
        up.checkGameItem();
        if (chargeFuel) up.applyFuelUsage();
    };
    boosters.hooks.menuShowing = menuShowing;
    boosters.hooks.notEnoughGoldShowing = [] { return showing(buttons().notEnoughGoldPanel); };
    boosters.hooks.hideRunOut = [] { show(buttons().runOutPanel, false); };
    // Both side screens are hidden before the menu is brought back, and the start comes last
    // because it leaves the menu that backToMenu has just restored.
    boosters.hooks.startFromMenu = [] {
        GameButtonManager& b = buttons();
        show(b.upgradeArea, false);
        show(b.boosterArea, false);
        b.backToMenu(false);
        b.startButton(true);
    };
    boosters.hooks.showBoosterScreen = [] {
        GameButtonManager& b = buttons();
        b.setUpgradeScreenButtons(false);
        show(theHub().startMenu, false);
        b.showBoosterArea();
    };
}

void plug(SpinManager& wheel) {
    // Returns a plain pointer that is null when the Ref is empty, so the wheel has to test it
    // before use.
    wheel.hooks.menuWheelPanel = [] { return buttons().mainSpinner.get(); };
    wheel.hooks.closeMenuWheel = [] { buttons().closeMainSpinner(); };
    wheel.hooks.retryAfterWheel = [] { buttons().retryWithNoAds(); };
    // A scene without the gift step goes on with nothing more.
    wheel.hooks.giftAfterWheel = [] {
        if (GiftManager* gifts = theHub().giftManager.get()) gifts->showGiftPanel();
    };
}

// --- the meta game ---

void plug(GiftManager& gifts) {
    // The callback arrives by value and is moved on, so it is not copied a second time. The object
    // to activate on failure is passed through unchanged.
    gifts.hooks.checkOnline = [](std::function<void()> then, GameObject* activateOnFail) {
        theHub().internetManager->checkInternet(std::move(then), activateOnFail);
    };
    gifts.hooks.showLevelEndGold = [] { buttons().showlevelEndGold(); };
    gifts.hooks.nextLevel = [](int rewardCode) { buttons().nextLevel(rewardCode); };
    // Without a rank manager the answer is false, so the gift step goes on as if no rank were on
    // show.
    gifts.hooks.rankShowing = [] {
        RankManager* rank = theHub().rankManager.get();
        return rank && rank->showRank;
    };
    // Sets which buttons the armor screen offers before the screen is opened. The other start
    // buttons are switched off explicitly because the same screen serves several places and may
    // still carry the choice of an earlier use.
    gifts.hooks.openArmorScreen = [] {
        GameButtonManager& b = buttons();
        UpgradeManager& up = *theHub().upgradeManager;
        show(up.startButtonNextLevel, true);
        // The screen's X would close it onto a finished level with no way on; the next-level
        // button is the only way out here.
        show(up.closeButton, false);
        show(up.startButton, false);
        show(up.closeButtonGP, false);
        show(up.startButtonInGame, false);
        // Close comes before show: the other way round, the last call would be the one that closes
        // the screen.
        b.closeUpgradeArea();
        b.showUpgradeArea();
    };
}

void plug(GoldenPathPanelController& panel) {
    panel.backToNextLevel = [] {
        GameButtonManager& b = buttons();
        b.backToMenu(true);
        b.startButton(true);
    };
}

void plug(CollectableManager& collectables) {
    // A scene without the menu's buttons has no start page to keep the collections to.
    collectables.menuShowing = [] {
        // Uses get() because buttons() would fail on an empty Ref. No buttons gives true, a
        // showing start panel gives true, and a hidden one gives false.
        GameButtonManager* b = theHub().gameButtonManager.get();
        return !b || showing(b->startPanel);
    };
}

void plug(SkinManager& skins) {
    skins.hooks.skinScreenShowing = [] { return showing(buttons().newSkinPanel); };
    skins.hooks.openSkinScreen = [] { buttons().openNewSkinPanel(); };
}

// --- online ---

void plug(InternetManager& internet) {
    // This hook gets no area from its caller, so it names the golden path panel itself, and it
    // passes false as the second argument of quitYes, which the gold hook leaves at its default.
    internet.leaveGoldenPath = [] {
        GameButtonManager& b = buttons();
        b.quitYes(b.goldenPathPanel.get(), false);
        b.startButton(false);
    };
}

void plug(TournamentManager& race) {
    race.hooks.armorButtonChanged = [] { theHub().upgradeManager->enableDisableArmorButton(); };
    race.hooks.menuShowing = menuShowing;
    // raceFollows goes in as the second argument of startButton; the first stays false whether a
    // race follows or not.
    race.hooks.startFromMenu = [](bool raceFollows) { buttons().startButton(false, raceFollows); };
    race.hooks.hideMainTutorial = [] { show(buttons().mainTutorial, false); };
    race.hooks.backToMenu = [] { buttons().backToMenu(false); };
    race.hooks.closePanel = [](GameObject* panel) { buttons().quitYes(panel, false); };
}

// T selects the plug overload at compile time, so a type without one does not build. A manager the
// object lacks is skipped, but hubObject itself must not be null.
template <class T>
void plugIfPresent(GameObject* hubObject) {
    if (T* manager = hubObject->getComponent<T>()) plug(*manager);
}

// For components that sit on panels rather than on the hub's object and may occur several times;
// each one found gets its own set of hooks.
template <class T>
void plugEvery(Scene& scene) {
    for (T* component : scene.findComponents<T>(true)) plug(*component);
}

} // namespace

// The order of these lines is free, since each plug writes only to the component it is given, and
// a second call just stores the same lambdas again. A new manager with hooks needs both a plug
// overload and a line here, or its slots stay unfilled.
void plugFloorHooks(Scene& scene, GameObject* hubObject) {
    plugEvery<SpinManager>(scene);
    plugEvery<GoldenPathPanelController>(scene);
    plugIfPresent<ArmorManager>(hubObject);
    plugIfPresent<GiftManager>(hubObject);
    plugIfPresent<LevelGenerator>(hubObject);
    plugIfPresent<BuildingManager>(hubObject);
    plugIfPresent<PlayEvents>(hubObject);
    plugIfPresent<GoldManager>(hubObject);
    plugIfPresent<ScoreManager>(hubObject);
    plugIfPresent<ComboManager>(hubObject);
    plugIfPresent<BoosterManager>(hubObject);
    plugIfPresent<CollectableManager>(hubObject);
    plugIfPresent<SkinManager>(hubObject);
    plugIfPresent<InternetManager>(hubObject);
    plugIfPresent<TournamentManager>(hubObject);
}

} // namespace zumbrel
