#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/FBaseManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameStateReport.h"
#include "game/services/Analytics.h"
#include "game/core/Managers.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/ads/UMPManager.h"

namespace zumbrel {

namespace {
using RDM = RemoteDataManager;
using namespace hub_detail;

bool on(const char* key) { return RDM::getData(key) == 1; }

void clearTrail(GameObject* obj) {
    if (!obj) return;
    if (auto* trail = obj->getComponent<TrailRenderer>()) trail->clear();
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// --- lifecycle ---

void GlobalVariables::awake() {
    // Only one hub per game scene; a destroyed hub of an earlier scene counts as none.
    if (instance && instance != this && !instance->destroyed()) {
        duplicate_ = true;
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    registerScriptHooks(this);
    registerOperations();
}

void GlobalVariables::registerOperations() {
    // The hub's operations that buttons and scripts may call by name.
    registerLevelEndOperations();
    HandlerRegistry::registerOperation("GlobalVariables", "prepareGoldenArea", [this] { prepareGoldenArea(); }, this);
    HandlerRegistry::registerOperation("GlobalVariables", "prepareTournamentArea", [this] { prepareTournamentArea(); }, this);
    HandlerRegistry::registerOperation(
        "GlobalVariables", "prepareArea",
        [this](const HandlerRegistry::Args& args) {
            prepareArea(args.empty() ? level : std::stoi(args[0]));
        },
        this);
    HandlerRegistry::registerOperation("GlobalVariables", "nextLevel", [this] { nextLevel(); }, this);
    HandlerRegistry::registerOperation("GlobalVariables", "retry", [this] { retry(); }, this);
    HandlerRegistry::registerOperation("GlobalVariables", "backToMenu", [this] { backToMenu(); }, this);
    HandlerRegistry::registerOperation("GlobalVariables", "shakeCam", [this] { shakeCam(); }, this);
}

void GlobalVariables::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GlobalVariables::collectManagers() {
    GameObject* self = gameObject();
    colorManager = self->getComponent<ColorManager>();
    levelGenerator = self->getComponent<LevelGenerator>();
    tutorialManager = self->getComponent<TutorialManager>();
    gameButtonManager = self->getComponent<GameButtonManager>();
    progressManager = self->getComponent<ProgressManager>();
    goldManager = self->getComponent<GoldManager>();
    scoreManager = self->getComponent<ScoreManager>();
    skinManager = self->getComponent<SkinManager>();
    admostManager = self->getComponent<AdmostManager>();
    networkManager = self->getComponent<NetworkManager>();
    rankManager = self->getComponent<RankManager>();
    fbManager = self->getComponent<FBManager>();
    protectorManager = self->getComponent<ProtectorManager>();
    rewardButtonManager = self->getComponent<RewardButtonManager>();
    giftManager = self->getComponent<GiftManager>();
    wowManager = self->getComponent<WowManager>();
    boosterManager = self->getComponent<BoosterManager>();
    boosterMissionManager = self->getComponent<BoosterMissionManager>();
    fbaseManager = self->getComponent<FBaseManager>();
    soundManager = self->getComponent<SoundManager>();
    countdownManager = self->getComponent<CountdownManager>();
    upgradeManager = self->getComponent<UpgradeManager>();
    armorManager = self->getComponent<ArmorManager>();
    collectableManager = self->getComponent<CollectableManager>();
    eventController = self->getComponent<EventController>();
    fuelRecoverManager = self->getComponent<FuelRecoverManager>();
    localNotificationManager = self->getComponent<LocalNotificationManager>();
    buildingManager = self->getComponent<BuildingManager>();
    internetManager = self->getComponent<InternetManager>();
    agressionManager = self->getComponent<AgressionManager>();
    midTaskManager = self->getComponent<MidTaskManager>();
    levelBackgroundManager = self->getComponent<LevelBackGroundManager>();
    popupController = self->getComponent<PopupController>();
    combManager = self->getComponent<ComboManager>();
    treasureManager = self->getComponent<TreasureManager>();
    missionManager = self->getComponent<MissionManager>();
    tournamentManager = self->getComponent<TournamentManager>();
    umpManager = self->getComponent<UMPManager>();
    appOpenManager = self->getComponent<AppOpenManager>();
}

void GlobalVariables::start() {
    if (duplicate_) return;
    Scene* scene = this->scene();

    // 1–2.
    destroyBonusItem();
    colorManager = gameObject()->getComponent<ColorManager>();
    startPoint = scene->find("startpoint");
    camstartPoint = scene->find("camstartpoint");
    checkpointY = firstBottom ? firstBottom->position().y : 0.0f;
    levelUpY = 10;
    carklevelfreqVal = 5;
    camlock = false;
    show(victoryAnim, false);

    // 3.
    collectManagers();

    // 4.
    show(need(gameButtonManager)->skinPanel, false);
    show(need(gameButtonManager)->newSkinPanel, false);
    show(need(gameButtonManager)->startPanel, true);

    // 5.
    permData = gameObject()->getComponent<PermData>();
    need(permData)->init();
    need(permData)->increaseAndSaveSessionStarted(1);

    // 6–8.
    show(preparing, true);
    need(goldManager)->refreshGoldText();
    need(scoreManager)->refreshHiScoreText();
    need(skinManager)->initSkin();
    show(menuPanel, true);
    show(statue1, true);
    show(statue2, false);

    // 9–13.
    level = need(permData)->savedLevel;
    prepareArea(level);
    need(countdownManager)->startCountdown();
    need(levelGenerator)->init(level);
    show(need(gameButtonManager)->startPanel, false);
    need(umpManager)->startConsentFlow();
}

// --- after consent ---

void GlobalVariables::afterUMP() {
    Log::debug("***UMP passed, consent step done");
    need(fbaseManager)->initFB();
    fillSlider(prepereSlider.get(), 3.2f);
    // Without consent for ads the ad module stays off for this run.
    const bool ads = !umpManager || need(umpManager)->adsAllowed;
    if (ads) {
        waitAndDo(0.5f, [this] { need(admostManager)->init(); });
        waitAndDo(2.0f, [this] {
            if (appOpenManager) appOpenManager->ShowAdIfReady();
        });
        need(admostManager)->init();
    }
    startProcess();
    need(boosterManager)->init();

    checkNick();

    need(permData)->rateUsClicked = need(permData)->rateus == 1;
    show(need(gameButtonManager)->vibrationOff, need(permData)->vibration == 0);
    show(need(gameButtonManager)->soundsOff, need(permData)->sound == 0);
    GameServices::vibrate(150);
    show(awardPanel, false);
    need(upgradeManager)->init();
    need(collectableManager)->init();

    try {
        fitMenuToScreen();
    } catch (...) {
        // Fitting the menu is cosmetic; a failure here ends the step without a word.
    }
}

void GlobalVariables::checkNick() {
    try {
        const std::string trimmed = trim(need(permData)->nick);
        if (trimmed.empty()) {
            need(permData)->setNick("Player");
            Log::debug("***Nick Yok. Player olarak isleniyor..");
        } else if (trimmed.find("Player") != std::string::npos) {
            Log::debug("***Nick player durumda. Degistirilebilir");
        } else {
            need(permData)->setNickEntered();
            Log::debug("***Nick VAR ve Player icermiyor. Nick girildi olarak isaretleniyor");
        }
        need(rankManager)->saveHiScore(need(permData)->hiscore);
    } catch (const std::exception& e) {
        Log::debug(std::string("CheckMainRank Err: ") + e.what());
    }
}

void GlobalVariables::fitMenuToScreen() {
    // The ratio is divided in double precision: a float 0.58 widened to double lies just below
    // 0.58 and would send an exact 0.58 screen to the wrong branch.
    const double r = static_cast<double>(Input::screenWidth()) / static_cast<double>(Input::screenHeight());
    GameObject* tournament = tournamentManager ? need(tournamentManager)->tournamentPanel.get() : nullptr;
    auto scale = [](GameObject* o, float s) {
        if (o) o->setLocalScale({s, s, 1});
    };
    if (r >= 0.62) {
        show(mainEggArea, false);
        show(mainsettingsButton, false);
        scale(tournament, 0.82f);
    } else if (r >= 0.58) {
        scale(mainEggArea.get(), 0.8f);
        scale(mainsettingsButton.get(), 0.8f);
        scale(tournament, 0.85f);
    } else if (r >= 0.56) {
        scale(mainEggArea.get(), 0.85f);
        scale(mainsettingsButton.get(), 0.85f);
        scale(tournament, 0.96f);
    }
}

void GlobalVariables::startProcess() {
    if (need(permData)->sessionStart > 1) {
        startNormal();
        return;
    }
    need(admostManager)->hideBanner();
    guardedEvent("***Level Log Err:", [this] { Analytics::logEvent("tutorial_started"); });
    startTutorial();
}

void GlobalVariables::startNormal() {
    dTime = deviceClock().now();
    diff = 0;
    show(need(gameButtonManager)->startPanel, false);
    startRoutine(waitAndStartNormal());
}

void GlobalVariables::startTutorial() {
    dTime = deviceClock().now();
    diff = 0;
    show(need(gameButtonManager)->startPanel, false);
    startRoutine(waitAndStartTutorial());
}

Routine GlobalVariables::waitAndStartNormal() {
    // Wall-clock time, so the loading overlay stays up at least 4 s whatever the time scale.
    while (true) {
        diff = deviceClock().now().secondsSince(dTime);
        if (diff >= 4.0) break;
        co_await NextFrame{};
    }
    show(need(gameButtonManager)->startPanel, true);
    show(preparing, false);
    show(environmentPanel, true);
    show(tutorialPanel, false);
    afterWaitPorcesses();
    if (RDM::getData("noEnterance") == 1) {
        need(gameButtonManager)->startWithInternetCheck();
    } else {
        show(startMenu, true);
    }
    if (tutorialManager) show(need(tutorialManager)->tutorialBlock, false);
}

Routine GlobalVariables::waitAndStartTutorial() {
    while (true) {
        diff = deviceClock().now().secondsSince(dTime);
        if (diff >= 4.0) break;
        co_await NextFrame{};
    }
    show(environmentPanel, false);
    show(startMenu, false);
    need(tutorialManager)->initTutorial();
    show(tutorialPanel, true);
    show(need(gameButtonManager)->infoCanvas, true);
    show(player, true);
    show(preparing, false);
    afterWaitPorcesses();
}

// --- applying remote values ---

void GlobalVariables::afterWaitPorcesses() {
    try {
        applyRemoteValues();
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
    // 38: offline earnings, under a guard of its own.
    try {
        const int offlineOn = RDM::getData("offlineearningson");
        Log::debug("offlineearningson-> " + std::to_string(offlineOn));
        offlineEarningsOn = offlineOn == 1;
        offlineEarningsVal = RDM::getData("offlineearningval");
        offlineearningsminutes = RDM::getData("offlineearningsminutes");
        Log::debug("offlineearningsminutes-> " + std::to_string(offlineearningsminutes));
        offlineEarningsNotiOn = on("offlineearningsnotion");
        need(goldManager)->checkOfflineEarnings();
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
}

namespace {
template <typename F>
void guardedStep(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
}
} // namespace

void GlobalVariables::applyRemoteValues() {
    LevelGenerator* gen = levelGenerator;
    GameButtonManager* buttons = gameButtonManager;

    need(buildingManager)->init();                                                        // 1
    if (on("freeboosteron")) levelEndBooster = levelEndBooster2;                    // 2
    if (on("timeevent")) need(eventController)->timer();                                  // 3
    need(eventController)->firebaseAppStart();                                                       // 4
    const bool colourful = on("renklimenu");                                        // 5
    show(menuButton1, colourful);
    show(menuButton2, !colourful);
    if (on("spinnerwithbooster")) gen->levelCompPanelCark = gen->levelCompPanel2Cark; // 6
    const bool gasMenu = on("gasrewardedmenu");                                     // 7
    show(normalStartButton, !gasMenu);
    show(mainRewardButtonArea, gasMenu);
    show(tapToStartButton, gasMenu);
    guardedStep([&] { need(admostManager)->resetPermanent(); });                          // 8
    easyFirst5On = on("easyFirst5");                                                // 9
    easy4 = on("easy4");
    easypackV1 = on("easypackV1");
    reviveOn = on("revive");
    nohardafter20on = on("nohardafter20");
    if (on("failbooster")) {                                                        // 10
        retryPanel = retryPanel2;
        gen->retryPanel = retryPanel2;
    }
    need(permData)->adFreqInSec = RDM::getData("intfreq");                                // 11
    need(permData)->startAdLevel = RDM::getData("intStart");
    need(agressionManager)->startAgressionBar();                                          // 12
    if (on("newmenu")) {                                                            // 13
        if (on("newmenu2")) {
            noArmorScreen = true;
            need(upgradeManager)->setNew2();
        } else {
            need(upgradeManager)->setNew();
        }
        need(upgradeManager)->initGUI();
    } else {
        need(upgradeManager)->setOld();
        need(upgradeManager)->initGUI();
    }
    if (on("mixedLevelsAfter20")) mixedLevelsAfter20 = true;                        // 14
    guardedStep([&] {                                                               // 15
        for (int k = 0; k <= 12; ++k) {
            const int price = RDM::getData(("armorlvl" + std::to_string(k + 2)).c_str());
            need(armorManager)->setArmorPrice(k, price);
        }
        need(upgradeManager)->initGUI();
    });
    guardedStep([&] { rankRange = RDM::getData("rankRange"); });                    // 16
    guardedStep([&] {                                                               // 17
        for (int id = 1; id <= 17; ++id) {
            const std::string base = "skinlvl" + std::to_string(id + 1);
            need(skinManager)->setUnlockLevel(id, RDM::getData((base + "n").c_str()));
            need(skinManager)->setPrice(id, RDM::getData((base + "price").c_str()));
        }
    });
    if (on("halffuel")) {                                                           // 18
        need(upgradeManager)->fuelPrice = 500;
        need(upgradeManager)->initGUI();
    } else {
        need(upgradeManager)->fuelPrice = 1000;
    }
    if (on("castlebooster")) need(buildingManager)->rewardPanel = need(buildingManager)->rewardPanel2; // 19
    if (on("rankatlevelend")) gen->levelCompPanel3End = gen->levelCompPanel4;        // 20
    carklevelfreqVal = RDM::getData("carklevelfreq");                                // 21
    if (on("popupcontrol")) popupcontrolOn = true;                                  // 22
    if (on("startbuttonbarv2")) startbuttonbarOn = true;                            // 23
    if (on("giftpack2")) {                                                          // 24
        giftpackOn = true;
        need(buildingManager)->rewardPanel = giftPackPanel;
        need(buildingManager)->initNew();
    }
    const bool skinMode = on("skinmode");                                           // 25
    if (skinMode) gen->levelCompPanel3End = gen->levelCompPanel3Endplus;
    show(buttons->inGameSkinButton, skinMode);
    show(buttons->inGameSpinnerButton, on("spinonmenu"));                           // 26
    need(skinManager)->setSkinMenuGoldText(RDM::getData("skinmenureward"));               // 27
    maintutorialOn = on("mainTutorial");                                            // 28
    need(upgradeManager)->setFuelPrice(RDM::getData("fuelPriceVal"));                     // 29
    need(upgradeManager)->init();
    if (on("nocastleyesgift")) noCastleYesGift = true;                              // 30
    if (on("noarmorscreen")) noArmorScreen = true;
    if (on("bgaction")) bgActionOn = true;
    if (on("popupcontrol2")) popupcontrol2On = true;
    show(tapToStartText, on("taptostart"));                                         // 31
    if (on("oneshoton")) oneShotOn = true;
    if (on("comboon")) comboOn = true;
    if (on("bossbuildings")) need(buildingManager)->initNew2();                           // 32
    guardedStep([&] { easylevels = RDM::getText("easylevels"); });                  // 33
    guardedStep([&] {                                                               // 34
        treasureAppearTime = RDM::getData("treasureAppearTime");
        treasureCountdownTotalTime = RDM::getData("treasureCountdownTotalTime");
    });
    need(treasureManager)->init();
    guardedStep([&] { need(treasureManager)->initEarnedVal(RDM::getData("treasureearnval")); });
    if (on("upgradereminder")) upgradereminderOn = true;                            // 35
    upgradereminderLvl = RDM::getData("upgradereminderLvl");
    playerLife = RDM::getData("playerlife");
    const bool missions = on("missionsOn");
    missionsOn = missions;
    show(need(missionManager)->missionButton, missions);
    const bool rankButton = on("rankButtonOn");
    rankButtonOn = rankButton;
    show(need(rankManager)->rankButtonInGame, rankButton);
    show(need(rankManager)->rankButtonInGamePosAnim, on("rankButtonPositionOn"));
    harderLevelsOn = on("harderlevels");
    menuadsOn = on("menuads");
    if (need(tournamentManager)->tournamentId() > 0) need(tournamentManager)->getTournamentData(); // 36
    setText(need(tournamentManager)->lockedText, "UNLOCK \nLVL " + std::to_string(RDM::getData("tournamentlevel")));
    show(need(tournamentManager)->tournamentButton, on("tournamenton"));
    immortalLife = RDM::getData("immortallife");
    GameServices::requestNotificationPermission("android.permission.POST_NOTIFICATIONS"); // 37
}

// --- level preparation ---

void GlobalVariables::prepareArea(int targetLevel) {
    need(tournamentManager)->resetProcess();
    need(tournamentManager)->setBottomColliderEnabled(false);
    need(levelGenerator)->levelGoldStarted = false;
    need(levelGenerator)->levelTournamentStarted = false;
    if (auto* ball = playerControl()) {
        ball->setNormalDestroyEffect();
        need(combManager)->resetCombos();
        ball->resetLife();
    } else {
        need(combManager)->resetCombos();
    }
    currentState = STATE_GAMING;
    // A freshly prepared level has not ended yet, whichever way it was entered.
    levelEndShown = false;
    level = targetLevel;
    show(victoryAnim, false);
    statueActivator(targetLevel);
    hideLevelEndPanels();
    show(levelText, true);
    setText(levelText, std::to_string(targetLevel));
    setText(progressBarText, "LEVEL " + std::to_string(targetLevel));
    need(boosterManager)->setBoosterProgressBarLevelText(targetLevel);
    need(levelGenerator)->destroyAreas();
    resetPosition();
    need(levelGenerator)->init(targetLevel);
    need(scoreManager)->refreshAndStartBonusTimer();
    guardedEvent("FB Event err", [&] { need(fbManager)->LogLevelStartedEvent(std::to_string(targetLevel)); }, false);
    camlock = false;
    need(gameButtonManager)->showBoosterButton();
    need(upgradeManager)->showFuelGButton();
    placeBallAtTutorialStart();
    need(levelBackgroundManager)->init();
}

void GlobalVariables::hideLevelEndPanels() {
    LevelGenerator* gen = levelGenerator;
    show(gen->levelCompPanelCark, false);
    show(gen->levelCompPanel3End, false);
    show(gen->levelCompPanel3Endplus, false);
    show(gen->levelCompPanel3EndGolden, false);
    show(gen->levelCompPanel4, false);
    show(gen->restartPanel, false);
}

void GlobalVariables::placeBallAtTutorialStart() {
    GameObject* ball = player.get();
    if (!ball) return;
    GameObject* marker = tutorialManager ? need(tutorialManager)->onTutorialAfterBlockPoint.get() : nullptr;
    if (marker) {
        Vec3 p = ball->position();
        p.x = marker->position().x;
        ball->setPosition(p);
    }
    clearTrail(ball);
}

void GlobalVariables::prepareGoldenArea() {
    need(tournamentManager)->resetProcess();
    need(tournamentManager)->setBottomColliderEnabled(false);
    need(levelGenerator)->levelTournamentStarted = false;
    need(goldManager)->resetEarnedGold();
    need(combManager)->resetCombos();
    if (auto* ball = playerControl()) ball->resetLife();
    currentState = STATE_GAMING;
    show(victoryAnim, false);
    statueActivatorGold();
    hideLevelEndPanels();
    show(levelText, false);
    setText(progressBarText, "GOLDEN PATH");
    need(levelGenerator)->destroyAreas();
    resetPosition();
    need(levelGenerator)->levelGoldStarted = true;
    need(levelGenerator)->init(0);
    need(scoreManager)->refreshAndStartBonusTimer();
    guardedEvent("FB Event err", [&] { need(fbManager)->LogLevelStartedEvent("goldenpath"); }, false);
    camlock = false;
    placeBallAtTutorialStart();
    if (auto* ball = playerControl()) ball->setGoldDestroyEffect();
}

void GlobalVariables::prepareTournamentArea() {
    need(tournamentManager)->resetProcess();
    need(tournamentManager)->setBottomColliderEnabled(true);
    need(levelGenerator)->levelGoldStarted = false;
    need(goldManager)->resetEarnedGold();
    need(combManager)->resetCombos();
    if (auto* ball = playerControl()) ball->resetLife();
    currentState = STATE_GAMING;
    show(victoryAnim, false);
    statueActivatorTournament();
    hideLevelEndPanels();
    show(levelText, false);
    setText(progressBarText, "TOURNAMENT");
    need(levelGenerator)->destroyAreas();
    resetPosition();
    need(levelGenerator)->levelTournamentStarted = true;
    need(levelGenerator)->init(0);
    need(scoreManager)->refreshAndStartBonusTimer();
    guardedEvent("FB Event err", [&] { need(fbManager)->LogLevelStartedEvent("tournament_started"); }, false);
    camlock = false;
    placeBallAtTutorialStart();
}

void GlobalVariables::statueActivator(int targetLevel) {
    int t = targetLevel;
    if (t == 3) t = 9;
    else if (t == 9) t = 3;
    for (size_t i = 0; i < statues.size(); ++i) show(statues[i], static_cast<int>(i) + 1 == t);
    if (statues.size() > 14) show(statues[14], false);
    if (statues.size() > 15) show(statues[15], false);
    if (t >= 14 && statues.size() > 13) show(statues[13], true);
}

void GlobalVariables::statueActivatorGold() {
    for (auto& s : statues) show(s, false);
    if (statues.size() > 14) show(statues[14], true);
}

void GlobalVariables::statueActivatorTournament() {
    for (auto& s : statues) show(s, false);
    if (statues.size() > 15) show(statues[15], true);
}

void GlobalVariables::resetPosition() {
    checkpointY = -500;
    levelUpY = 100;
    if (GameObject* sp = startPoint.get()) {
        if (Camera* cam = Camera::main()) {
            GameObject* c = cam->gameObject();
            c->setPosition({sp->position().x, sp->position().y, c->position().z});
        }
        if (GameObject* ball = player.get()) {
            const Vec3 p = ball->position();
            ball->setPosition({p.x, sp->position().y, p.z});
        }
    }
    clearTrail(player.get());
    try {
        GameObject* effect = agressionManager ? need(agressionManager)->agressionEffect.get() : nullptr;
        clearTrail(effect ? effect->find("dragon") : nullptr);
    } catch (const std::exception& e) {
        Log::debug(std::string("resetPosition: ") + e.what());
    }
}

void GlobalVariables::resetLevelUpY() { levelUpY = 5000; }

void GlobalVariables::checkUpperLockForCurrentArea() {
    try {
        if (levelGenerator) need(levelGenerator)->checkUpperLockOfCurrentArea();
    } catch (...) {
    }
}

void GlobalVariables::nextLevel() {
    destroyBonusItem();
    camlock = false;
    levelEndShown = false;
    need(scoreManager)->resetScore();
    show(player, true);
    if (level < maxLevel) {
        level += 1;
        need(permData)->setSavedLevel(level);
    } else {
        level = 1;
    }
    guardedEvent("***Level Log Err:", [&] {
        need(eventController)->trackLevel(level);
        Analytics::logEvent("level_" + std::to_string(level));
    });
    prepareArea(level);
    afterLevelBegin();
}

void GlobalVariables::afterLevelBegin() {
    need(gameButtonManager)->showLevelStartBar();
    need(skinManager)->checkAndShowSkinEarnPanel();
    need(popupController)->reset();
    need(treasureManager)->checkCountdown();
    if (!need(boosterManager)->anyInLevelBoosterShowing()) need(upgradeManager)->activateArmor();
}

void GlobalVariables::retry() {
    try {
        showBonus();
        Analytics::logEvent("retry_lvl_" + std::to_string(level));
        need(fbManager)->LogLevelRestartEvent(std::to_string(level));
    } catch (...) {
    }
    prepareArea(level);
}

void GlobalVariables::backToMenu() {
    need(combManager)->disAppear();
    need(collectableManager)->checkCompletedAction();
    show(player, false);
    // The in-level overlay goes with the level; left up, it would sit over the menu.
    if (gameButtonManager) show(gameButtonManager->infoCanvas, false);
    // The menu's buttons live on the menu page, so the page comes back with them.
    if (gameButtonManager) show(gameButtonManager->startPanel, true);
    show(startMenu, true);
    show(environmentPanel, true);
    show(tutorialPanel, false);
}

void GlobalVariables::backToMenuAndStopMusic() {
    need(soundManager)->fadeOutMusic();
    backToMenu();
}

// --- small effects ---

void GlobalVariables::showGoldEffect() {
    if (GameObject* e = goldEffect.get()) {
        e->setActive(false);
        e->setActive(true);
    }
}

void GlobalVariables::shakeCam() { startRoutine(shakeProcess(0.15f, 0.2f)); }

Routine GlobalVariables::shakeProcess(float duration, float magnitude) {
    Camera* cam = Camera::main();
    if (!cam) co_return;
    Ref<GameObject> camObj(cam->gameObject());
    // The shake is an offset on top of wherever the camera driver (or a level start) puts the
    // camera meanwhile; putting back a remembered position would undo those moves.
    Vec3 applied;
    float elapsed = 0;
    while (elapsed < duration) {
        if (!camObj) co_return;
        const float u = Random::global().rangeFloat(-0.5f, 0.5f);
        const float v = Random::global().rangeFloat(-0.5f, 0.5f);
        const Vec3 base = camObj->position() - applied;
        applied = {u * magnitude, v * magnitude, 0};
        camObj->setPosition(base + applied);
        elapsed += Time::deltaTime;
        co_await NextFrame{};
    }
    if (camObj) camObj->setPosition(camObj->position() - applied);
}

void GlobalVariables::checkAndShowBonus() {
    try {
        bonusCount += 1;
        const int r = Random::global().range(9, 12);
        if (bonusCount > r && !need(boosterManager)->mustaShowing()) showBonus();
    } catch (...) {
    }
}

void GlobalVariables::showBonus() {
    bonusCount += 1;
    destroyBonusItem();
    if (boosterManager && need(boosterManager)->mustaShowing()) return;
    bonusCount = 0;
    GameObject* place = bonusItemPlace.get();
    GameObject* tmpl = bonusItemTemplate.get();
    if (!place || !tmpl) return;
    // Not under the level's containers: a retry lays the level out again right after this.
    generatedBonusItem = GameObject::instantiate(tmpl, {place->position().x, place->position().y, 0}, 0);
}

void GlobalVariables::destroyBonusItem() {
    try {
        if (GameObject* item = generatedBonusItem.get()) GameObject::destroy(item);
    } catch (...) {
    }
    generatedBonusItem = nullptr;
}

void GlobalVariables::openFuelGamePanel() {
    need(gameButtonManager)->hideLevelStartBar();
    show(player, false);
    show(fuelGamePanel, true);
}

void GlobalVariables::bidonAnim() {
    GameObject* img = bidonImg.get();
    if (!img) return;
    auto seq = Tweens::sequence();
    for (int i = 0; i < 3; ++i) {
        seq->append(Tweens::scaleTo(img, {1.3f, 1.3f, 1}, 0.08f));
        seq->append(Tweens::scaleTo(img, {1, 1, 1}, 0.08f));
    }
}

void GlobalVariables::fillSlider(GameObject* sliderObject, float time) {
    if (!sliderObject) return;
    auto* slider = sliderObject->getComponent<Slider>();
    if (!slider) return;
    Ref<Slider> target(slider);
    Tweens::valueTo(slider->value, 1.0f, time, [target](float v) {
        if (Slider* s = target.get()) s->setValue(v);
    }, sliderObject);
}

PlayerControl* GlobalVariables::playerControl() const {
    GameObject* ball = player.get();
    return ball ? ball->getComponent<PlayerControl>() : nullptr;
}

} // namespace zumbrel
