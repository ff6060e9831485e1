/*
 * Runs the game's hub from scene start to level play. At start it gathers the managers from its
 * own game object, loads the save, lays the saved level out behind the menu and begins the consent
 * flow. After consent it initialises further managers, holds a loading overlay for at least four
 * seconds, then copies the remote values into its own fields and into the managers, where a later
 * step can replace what an earlier one set. The level methods share a pattern: reset the round,
 * destroy the old areas, move ball and camera to the start, then have the generator build. Much of
 * the code uses manager pointers unchecked, so they must be collected first.
 */
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/RemoteConfigStartup.h"
#include "game/core/GameServices.h"
#include "game/core/GameStateReport.h"
#include "game/services/Analytics.h"
#include "game/core/Managers.h"
#include "game/core/PermData.h"
#include "platform/NickRules.h"
#include "game/core/RemoteDataManager.h"
#include "game/ads/ConsentStep.h"
#include "game/services/Vibrate.h"
#include "platform/Store.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/SkinScreen.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {
using RDM = RemoteDataManager;
using namespace hub_detail;

// A switch is on only at exactly 1; 0, 2 or a negative number all read as off.
bool on(const char* key) { return RDM::getData(key) == 1; }

// Called after an object has been moved in one jump, so that the trail doesn't keep the points of
// its old place. A null object or one without a trail is accepted.
void clearTrail(GameObject* obj) {
    if (!obj) return;
    if (auto* trail = obj->getComponent<TrailRenderer>()) trail->clear();
}

// Cuts spaces, tabs and line ends from both ends. For "  Ann " b is 2 and e is 4, so three
// characters are kept. Full-width spaces are not in the set and stay.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text with nothing but blanks has no first character to keep; going on with npos as the start
    // would make substr throw.
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// --- lifecycle ---

void GlobalVariables::awake() {
    // Only one hub per game scene; a destroyed hub of an earlier scene counts as none.
    if (instance && instance != this && !instance->destroyed()) {
        // The flag makes start return at once, so a hub on its way out neither counts a session
        // nor lays out a level over the live hub's.
        duplicate_ = true;
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    registerScriptHooks(this);
    registerOperations();
}

GlobalVariables::GlobalVariables() = default;
GlobalVariables::GlobalVariables(const GlobalVariables&) = default;
GlobalVariables::~GlobalVariables() = default;

// The strings are what callers use to reach these methods, so renaming a method must leave its
// string as it is, or the callers must change with it.
void GlobalVariables::registerOperations() {
    Operations<GlobalVariables> ops("GlobalVariables", this);
    // The hub's operations that buttons and scripts may call by name.
    registerLevelEndOperations();
    ops.add("prepareGoldenArea", &GlobalVariables::prepareGoldenArea);
    ops.add("prepareTournamentArea", &GlobalVariables::prepareTournamentArea);
    // The level is optional: without arguments the current one is laid out again, with "7" level 7
    // is. std::stoi throws when the text doesn't begin with a number.
    ops.add("prepareArea", [this](const HandlerRegistry::Args& args) {
        prepareArea(args.empty() ? level : std::stoi(args[0]));
    });
    ops.add("nextLevel", &GlobalVariables::nextLevel);
    ops.add("retry", &GlobalVariables::retry);
    ops.add("backToMenu", &GlobalVariables::backToMenu);
    ops.add("shakeCam", &GlobalVariables::shakeCam);
    ops.add("openFuelGamePanel", &GlobalVariables::openFuelGamePanel);
}

// The check matters for a duplicate hub: its destruction must not clear the pointer to the hub
// that is still in use.
void GlobalVariables::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Every lookup goes through the hub's own game object, so a new manager has to be a component
// there and needs a line here. Start calls this before its first use of any manager other than
// colorManager.
void GlobalVariables::collectManagers() {
    GameObject* self = gameObject();
    colorManager = self->getComponent<ColorManager>();
    levelGenerator = self->getComponent<LevelGenerator>();
    tutorialManager = self->getComponent<TutorialManager>();
    gameButtonManager = self->getComponent<GameButtonManager>();
    quitDialogs = self->getComponent<QuitDialogs>();
    settingsScreen = self->getComponent<SettingsScreen>();
    consentRateDialogs = self->getComponent<ConsentRateDialogs>();
    skinScreen = self->getComponent<SkinScreen>();
    goldenPathEntry = self->getComponent<GoldenPathEntry>();
    boosterShop = self->getComponent<BoosterShop>();
    levelEndPanels = self->getComponent<LevelEndPanels>();
    fuelButtons = self->getComponent<FuelButtons>();
    progressManager = self->getComponent<ProgressManager>();
    goldManager = self->getComponent<GoldManager>();
    scoreManager = self->getComponent<ScoreManager>();
    skinManager = self->getComponent<SkinManager>();
    adPolicy = self->getComponent<AdPolicy>();
    networkManager = self->getComponent<NetworkManager>();
    rankManager = self->getComponent<RankManager>();
    levelEvents = self->getComponent<LevelEventReporter>();
    protectorManager = self->getComponent<ProtectorManager>();
    rewardButtonManager = self->getComponent<RewardButtonManager>();
    giftManager = self->getComponent<GiftManager>();
    wowManager = self->getComponent<WowManager>();
    boosterManager = self->getComponent<BoosterManager>();
    boosterMissionManager = self->getComponent<BoosterMissionManager>();
    remoteConfigStartup = self->getComponent<RemoteConfigStartup>();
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
    aggressionManager = self->getComponent<AggressionManager>();
    midTaskManager = self->getComponent<MidTaskManager>();
    levelBackgroundManager = self->getComponent<LevelBackGroundManager>();
    popupController = self->getComponent<PopupController>();
    combManager = self->getComponent<ComboManager>();
    treasureManager = self->getComponent<TreasureManager>();
    missionManager = self->getComponent<MissionManager>();
    tournamentManager = self->getComponent<TournamentManager>();
    tournamentRace = self->getComponent<TournamentRace>();
    consentStep = self->getComponent<ConsentStep>();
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
    wheelLevelFreqVal = 5;
    camlock = false;
    show(victoryAnim, false);

    // 3.
    collectManagers();

    // 4.
    show(skinScreen->skinPanel, false);
    show(skinScreen->newSkinPanel, false);
    show(gameButtonManager->startPanel, true);

    // 5.
    permData = gameObject()->getComponent<PermData>();
    // The save has to be loaded before the session count is raised and before savedLevel is read
    // below.
    permData->init();
    // startProcess and tutorialPending compare this count with 1, and they run after the increase:
    // a count going from 0 to 1 here means the tutorial, from 1 to 2 the normal menu.
    permData->increaseAndSaveSessionStarted(1);

    // 6–8.
    show(preparing, true);
    goldManager->refreshGoldText();
    scoreManager->refreshHiScoreText();
    skinManager->initSkin();
    show(menuPanel, true);
    show(statue1, true);
    show(statue2, false);

    // 9–13.
    level = permData->savedLevel;
    // Entered as BehindMenu, so no level-started event is sent for a level the player has only
    // seen behind the menu.
    prepareArea(level, LevelEntry::BehindMenu);
    countdownManager->startCountdown();
    levelGenerator->init(level);
    // Stays hidden while the loading overlay is up; the waiting routine for a normal start shows
    // it again.
    show(gameButtonManager->startPanel, false);
    // Comes last because afterConsent uses the managers, the loaded save and the level prepared
    // above.
    consentStep->startConsentFlow();
}

// --- after consent ---

void GlobalVariables::afterConsent() {
    Log::debug("***UMP passed, consent step done");
    remoteConfigStartup->initFB();
    // The bar fills in 3.2 s while the overlay stays for at least 4 s, so at normal speed it is
    // full before the overlay goes.
    fillSlider(prepareSlider.get(), 3.2f);
    // Without consent for ads the ad module stays off for this run.
    const bool ads = !consentStep || consentStep->adsAllowed;
    // A hub without a consent step counts as allowed, so ads depend on adsAllowed only where the
    // step exists.
    if (ads) {
        waitAndDo(0.5f, [this] { adPolicy->init(); });
        // Two seconds falls within the overlay's four, so the first try at this ad comes before
        // the menu is shown. The manager is looked at when the timer fires, not now.
        waitAndDo(2.0f, [this] {
            if (appOpenManager) appOpenManager->ShowAdIfReady();
        });
        adPolicy->init();
    }
    // This only starts the waiting routine. The rest of this method finishes first, so boosters,
    // nick and upgrades are set up before the remote values are applied.
    startProcess();
    boosterManager->init();

    checkNick();

    permData->rateUsClicked = permData->rateus == 1;
    show(settingsScreen->vibrationOff, permData->vibration == 0);
    show(settingsScreen->soundsOff, permData->sound == 0);
    Vibrate().vibrate(150);
    show(awardPanel, false);
    upgradeManager->init();
    collectableManager->init();

    try {
        fitMenuToScreen();
    } catch (...) {
        // Fitting the menu is cosmetic; a failure here ends the step without a word.
    }
}

// Sorts the saved nick into three cases: none or refused, which becomes "Player"; one containing
// "Player", which is left open to change; and any other, which is marked as entered. The rules are
// checked on the nick as saved, while the trimmed copy serves only the empty and "Player" tests.
void GlobalVariables::checkNick() {
    guarded("CheckMainRank Err", [&] {
        const std::string trimmed = trim(permData->nick);
        // A saved nick the score server refuses (full-width spaces only, a direction character,
        // too long: saved by an older version) would make every save fail: it counts as none.
        const text_rules::Verdict verdict = text_rules::check(permData->nick, text_rules::kMaxNickChars).verdict;
        // Logs only a real nick that is refused. An empty one is an ordinary case and gets its own
        // message below.
        if (verdict != text_rules::Verdict::Ok && !trimmed.empty() && verdict != text_rules::Verdict::Empty)
            Log::debug("***Saved nick is one the server refuses; Player instead");
        if (trimmed.empty() || verdict != text_rules::Verdict::Ok) {
            permData->setNick("Player");
            Log::debug("***Nick Yok. Player olarak isleniyor..");
        } else if (trimmed.find("Player") != std::string::npos) {
            // The search is case-sensitive and matches anywhere: "Player42" stays unentered, while
            // "player42" goes to the next branch.
            Log::debug("***Nick player durumda. Degistirilebilir");
        } else {
            permData->setNickEntered();
            Log::debug("***Nick VAR ve Player icermiyor. Nick girildi olarak isaretleniyor");
        }
        // Runs after the nick is settled, so the score isn't saved while a refused name is still
        // in place. It shares the guard, so a failure above skips this save too.
        rankManager->saveHiScore(permData->hiscore);
    });
}

void GlobalVariables::fitMenuToScreen() {
    // The ratio is divided in double precision: a float 0.58 widened to double lies just below
    // 0.58 and would send an exact 0.58 screen to the wrong branch.
    const double r = static_cast<double>(Input::screenWidth()) / static_cast<double>(Input::screenHeight());
    // The tournament panel is optional here; the scale helper passes over a null object.
    GameObject* tournament = tournamentManager ? tournamentManager->tournamentPanel.get() : nullptr;
    auto scale = [](GameObject* o, float s) {
        if (o) o->setLocalScale({s, s, 1});
    };
    // Tested from wide to narrow, so each branch needs only its lower bound. 1200 by 1920 gives
    // 0.625 and hides two items, 1200 by 2000 gives 0.6 and takes the second branch, 1080 by 1920
    // gives 0.5625 and takes the third. Below 0.56, as with 1080 by 2400, the scene's own scales
    // stay.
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

// Chooses between menu and tutorial by the session count alone; whether an earlier tutorial was
// finished plays no part.
void GlobalVariables::startProcess() {
    if (permData->sessionStart > 1) {
        startNormal();
        return;
    }
    adPolicy->hideBanner();
    guarded("***Level Log Err", [] { Analytics::logEvent("tutorial_started"); });
    startTutorial();
}

// True only in the first session and only until the tutorial reports done. Before the save is
// attached the answer is false; in a first session without a tutorial manager it stays true.
bool GlobalVariables::tutorialPending() const {
    if (!permData || permData->sessionStart > 1) return false;
    const TutorialManager* t = tutorialManager.get();
    return !(t && t->done);
}

void GlobalVariables::startNormal() {
    // The waiting routine measures from this moment, so it must be set before the routine starts.
    dTime = deviceClock().now();
    diff = 0;
    show(gameButtonManager->startPanel, false);
    startRoutine(waitAndStartNormal());
}

void GlobalVariables::startTutorial() {
    dTime = deviceClock().now();
    diff = 0;
    show(gameButtonManager->startPanel, false);
    startRoutine(waitAndStartTutorial());
}

Routine GlobalVariables::waitAndStartNormal() {
    // Wall-clock time, so the loading overlay stays up at least 4 s whatever the time scale.
    while (true) {
        diff = deviceClock().now().secondsSince(dTime);
        if (diff >= 4.0) break;
        co_await NextFrame{};
    }
    // Undoes the hiding done in startNormal; the menu's buttons are on this page.
    show(gameButtonManager->startPanel, true);
    show(preparing, false);
    show(environmentPanel, true);
    show(tutorialPanel, false);
    afterWaitProcesses();
    // With this switch on the start menu is skipped and play begins directly. It comes after
    // afterWaitProcesses, so the level starts with the remote values already applied.
    if (RDM::getData("noEnterance") == 1) {
        gameButtonManager->startWithInternetCheck();
    } else {
        show(startMenu, true);
    }
    if (tutorialManager) show(tutorialManager->tutorialBlock, false);
}

// The same wait as for a normal start, but the menu and environment stay hidden, and the tutorial
// is initialised before its panel is shown.
Routine GlobalVariables::waitAndStartTutorial() {
    while (true) {
        diff = deviceClock().now().secondsSince(dTime);
        if (diff >= 4.0) break;
        co_await NextFrame{};
    }
    show(environmentPanel, false);
    show(startMenu, false);
    tutorialManager->initTutorial();
    show(tutorialPanel, true);
    show(gameButtonManager->infoCanvas, true);
    show(player, true);
    show(preparing, false);
    afterWaitProcesses();
}

// --- applying remote values ---

void GlobalVariables::applyArrivedRemoteValues() {
    // Missions only add a button and a panel: switching them on (or off) mid-session moves
    // nothing the player is in the middle of.
    const bool missions = on("missionsOn");
    // Repeated arrivals with the same value end here, so the missions are initialised again only
    // on a real change. The comparison is with the value stored by applyRemoteValues or by an
    // earlier call.
    if (missions == missionsOn) return;
    Log::debug(std::string("***missionsOn arrived: ") + (missions ? "1" : "0"));
    missionsOn = missions;
    show(missionManager->missionButton, missions);
    guarded("missions init", [&] { missionManager->init(); });
}

void GlobalVariables::afterWaitProcesses() {
    guarded("remote values", [this] { applyRemoteValues(); });
    // Set even when the step above failed partway: the guard contains the failure, and the values
    // that come after it keep what they had.
    remoteValuesApplied = true;
    // 38: offline earnings, under a guard of its own.
    guarded("offline earnings", [this] {
        const int offlineOn = RDM::getData("offlineearningson");
        Log::debug("offlineearningson-> " + std::to_string(offlineOn));
        offlineEarningsOn = offlineOn == 1;
        offlineEarningsVal = RDM::getData("offlineearningval");
        offlineearningsminutes = RDM::getData("offlineearningsminutes");
        Log::debug("offlineearningsminutes-> " + std::to_string(offlineearningsminutes));
        offlineEarningsNotiOn = on("offlineearningsnotion");
        // Stays behind the assignments above, so that the switch, the value and the minutes are
        // this session's when earnings are checked.
        goldManager->checkOfflineEarnings();
    });
}

void GlobalVariables::applyRemoteValues() {
    // Both throw here when missing, failing the whole step under its guard.
    LevelGenerator& gen = *levelGenerator;
    // From here the numbered order counts, since later steps overwrite earlier ones. A throw
    // inside a guarded step loses only the rest of that step; one outside ends the method and
    // skips everything below. Fields set under "if (on(...))" are only ever switched on here, so
    // with the switch off they keep their former value.
    GameButtonManager& buttons = *gameButtonManager;

    buildingManager->init();                                                        // 1
    if (on("freeboosteron")) levelEndBooster = levelEndBooster2;                    // 2
    if (on("timeevent")) eventController->timer();                                  // 3
    eventController->firebaseAppStart();                                                       // 4
    const bool colourful = on("renklimenu");                                        // 5
    show(menuButton1, colourful);
    show(menuButton2, !colourful);
    // Swaps the pointer rather than the object. hideLevelEndPanels goes through the same pointer,
    // so it hides whichever panel is in use.
    if (on("spinnerwithbooster")) gen.levelCompPanelWheel = gen.levelCompPanel2Wheel; // 6
    // The two start layouts exclude each other: either the normal button or the reward area with
    // its tap button is shown.
    const bool gasMenu = on("gasrewardedmenu");                                     // 7
    show(normalStartButton, !gasMenu);
    show(mainRewardButtonArea, gasMenu);
    show(tapToStartButton, gasMenu);
    guarded("remote value", [&] { adPolicy->resetPermanent(); });                          // 8
    easyFirst5On = on("easyFirst5");                                                // 9
    easy4 = on("easy4");
    easypackV1 = on("easypackV1");
    reviveOn = on("revive");
    nohardafter20on = on("nohardafter20");
    if (on("failbooster")) {                                                        // 10
        // Hub and generator each hold a pointer to the retry panel, and both must be changed
        // together or they would show different panels.
        retryPanel = retryPanel2;
        gen.retryPanel = retryPanel2;
    }
    permData->adFreqInSec = RDM::getData("intfreq");                                // 11
    permData->startAdLevel = RDM::getData("intStart");
    aggressionManager->startAggressionBar();                                          // 12
    if (on("newmenu")) {                                                            // 13
        // newmenu2 is a variant of newmenu and is read only when that is on; alone it changes
        // nothing.
        if (on("newmenu2")) {
            noArmorScreen = true;
            upgradeManager->setNew2();
        } else {
            upgradeManager->setNew();
        }
        upgradeManager->initGUI();
    } else {
        upgradeManager->setOld();
        upgradeManager->initGUI();
    }
    if (on("mixedLevelsAfter20")) mixedLevelsAfter20 = true;                        // 14
    guarded("remote value", [&] {                                                               // 15
        for (int k = 0; k <= 12; ++k) {
            // The key number runs two ahead of the index: k = 0 reads "armorlvl2" and k = 12 reads
            // "armorlvl14".
            const int price = RDM::getData(("armorlvl" + std::to_string(k + 2)).c_str());
            armorManager->setArmorPrice(k, price);
        }
        // Redraws after the prices have changed. A failure in the loop skips this call and leaves
        // the prices set so far in place.
        upgradeManager->initGUI();
    });
    guarded("remote value", [&] { rankRange = RDM::getData("rankRange"); });                    // 16
    guarded("remote value", [&] {                                                               // 17
        // Ids start at 1, so skin 0 gets no remote values. The key is one ahead of the id: id 1
        // reads "skinlvl2n" and "skinlvl2price", id 17 reads "skinlvl18n" and "skinlvl18price".
        for (int id = 1; id <= 17; ++id) {
            const std::string base = "skinlvl" + std::to_string(id + 1);
            skinManager->setUnlockLevel(id, RDM::getData((base + "n").c_str()));
            skinManager->setPrice(id, RDM::getData((base + "price").c_str()));
        }
    });
    if (on("halffuel")) {                                                           // 18
        upgradeManager->fuelPrice = 500;
        upgradeManager->initGUI();
    } else {
        upgradeManager->fuelPrice = 1000;
    }
    if (on("castlebooster")) buildingManager->rewardPanel = buildingManager->rewardPanel2; // 19
    // skinmode in step 25 sets the same pointer, so with both switches on levelCompPanel3Endplus
    // replaces this choice.
    if (on("rankatlevelend")) gen.levelCompPanel3End = gen.levelCompPanel4;        // 20
    wheelLevelFreqVal = RDM::getData("carklevelfreq");                                // 21
    if (on("popupcontrol")) popupcontrolOn = true;                                  // 22
    if (on("startbuttonbarv2")) startbuttonbarOn = true;                            // 23
    if (on("giftpack2")) {                                                          // 24
        giftpackOn = true;
        // Replaces the panel chosen for castlebooster in step 19; with both on, the gift pack
        // panel is the one handed to initNew.
        buildingManager->rewardPanel = giftPackPanel;
        buildingManager->initNew();
    }
    const bool skinMode = on("skinmode");                                           // 25
    if (skinMode) gen.levelCompPanel3End = gen.levelCompPanel3Endplus;
    show(buttons.inGameSkinButton, skinMode);
    show(buttons.inGameSpinnerButton, on("spinonmenu"));                           // 26
    skinManager->setSkinMenuGoldText(RDM::getData("skinmenureward"));               // 27
    maintutorialOn = on("mainTutorial");                                            // 28
    upgradeManager->setFuelPrice(RDM::getData("fuelPriceVal"));                     // 29
    upgradeManager->init();
    if (on("nocastleyesgift")) noCastleYesGift = true;                              // 30
    if (on("noarmorscreen")) noArmorScreen = true;
    if (on("bgaction")) bgActionOn = true;
    if (on("popupcontrol2")) popupcontrol2On = true;
    show(tapToStartText, on("taptostart"));                                         // 31
    if (on("oneshoton")) oneShotOn = true;
    if (on("comboon")) comboOn = true;
    if (on("bossbuildings")) buildingManager->initNew2();                           // 32
    guarded("remote value", [&] { easylevels = RDM::getText("easylevels"); });                  // 33
    guarded("remote value", [&] {                                                               // 34
        treasureAppearTime = RDM::getData("treasureAppearTime");
        treasureCountdownTotalTime = RDM::getData("treasureCountdownTotalTime");
    });
    // The treasure times are read first, so init finds the new ones. They sit under their own
    // guard, so init runs even when reading them fails.
    treasureManager->init();
    guarded("remote value", [&] { treasureManager->initEarnedVal(RDM::getData("treasureearnval")); });
    if (on("upgradereminder")) upgradereminderOn = true;                            // 35
    upgradereminderLvl = RDM::getData("upgradereminderLvl");
    playerLife = RDM::getData("playerlife");
    const bool missions = on("missionsOn");
    // applyArrivedRemoteValues compares against this field, so it has to match the button shown
    // below.
    missionsOn = missions;
    show(missionManager->missionButton, missions);
    // The button's look (locked below level 15) and the current mission, for the first menu.
    guarded("missions init", [&] { missionManager->init(); });
    const bool rankButton = on("rankButtonOn");
    rankButtonOn = rankButton;
    show(rankManager->rankButtonInGame, rankButton);
    show(rankManager->rankButtonInGamePosAnim, on("rankButtonPositionOn"));
    harderLevelsOn = on("harderlevels");
    menuadsOn = on("menuads");
    // Data is fetched only for a tournament already recorded in the progress; an id of 0 means
    // there is none to ask for.
    if (tournamentManager->progress.tournamentId() > 0) tournamentManager->getTournamentData(); // 36
    setText(tournamentManager->lockedText, "UNLOCK \nLVL " + std::to_string(RDM::getData("tournamentlevel")));
    show(tournamentManager->tournamentButton, on("tournamenton"));
    immortalLife = RDM::getData("immortallife");
    GameServices::requestNotificationPermission("android.permission.POST_NOTIFICATIONS"); // 37
}

// --- level preparation ---

void GlobalVariables::prepareArea(int targetLevel, LevelEntry entry) {
    tournamentRace->resetProcess();
    // Only prepareTournamentArea switches this collider on, so the other two preparations must
    // switch it off again.
    tournamentRace->setBottomColliderEnabled(false);
    // The golden path and the tournament both call init with 0 and differ by these two flags. A
    // normal level needs both off before the generator runs.
    levelGenerator->levelGoldStarted = false;
    levelGenerator->levelTournamentStarted = false;
    // The ball may be missing; the combos are reset either way.
    if (auto* ball = playerControl()) {
        ball->setNormalDestroyEffect();
        combManager->resetCombos();
        ball->resetLife();
    } else {
        combManager->resetCombos();
    }
    currentState = STATE_GAMING;
    // A freshly prepared level has not ended yet, whichever way it was entered.
    levelEndShown = false;
    // Stored so that retry repeats this level and nextLevel counts on from it.
    level = targetLevel;
    show(victoryAnim, false);
    statueActivator(targetLevel);
    hideLevelEndPanels();
    show(levelText, true);
    setText(levelText, std::to_string(targetLevel));
    setText(progressBarText, "LEVEL " + std::to_string(targetLevel));
    boosterManager->setBoosterProgressBarLevelText(targetLevel);
    // The old areas go before the ball and camera move and before the generator builds, so
    // leftovers of the last level don't mix with the new one.
    levelGenerator->destroyAreas();
    resetPosition();
    levelGenerator->init(targetLevel);
    scoreManager->refreshAndStartBonusTimer();
    // One "Level Started" per level the player starts: a level laid out behind the menu is not
    // started, and PLAY (which first returns to the menu, then starts) counts once.
    if (entry == LevelEntry::Play)
        guarded("FB Event err", [&] { levelEvents->LogLevelStartedEvent(std::to_string(targetLevel)); });
    camlock = false;
    boosterShop->showBoosterButton();
    upgradeManager->showFuelGButton();
    // Must follow resetPosition: that one sets the ball's height, this one its x.
    placeBallAtTutorialStart();
    levelBackgroundManager->init();
}

// Works on the generator's pointers as they stand now. After applyRemoteValues two of them may
// name the same panel, and hiding it twice does no harm; listing each covers every combination of
// switches.
void GlobalVariables::hideLevelEndPanels() {
    LevelGenerator& gen = *levelGenerator;
    show(gen.levelCompPanelWheel, false);
    show(gen.levelCompPanel3End, false);
    show(gen.levelCompPanel3Endplus, false);
    show(gen.levelCompPanel3EndGolden, false);
    show(gen.levelCompPanel4, false);
    show(gen.restartPanel, false);
}

void GlobalVariables::placeBallAtTutorialStart() {
    GameObject* ball = player.get();
    if (!ball) return;
    GameObject* marker = tutorialManager ? tutorialManager->onTutorialAfterBlockPoint.get() : nullptr;
    if (marker) {
        Vec3 p = ball->position();
        // Only x is taken from the marker; y and z stay as resetPosition left them.
        p.x = marker->position().x;
        ball->setPosition(p);
    }
    // resetPosition cleared the trail before this sideways move, so it is cleared once more, also
    // when there is no marker.
    clearTrail(ball);
}

// Follows prepareArea but leaves the level number alone, so a later retry or nextLevel goes on
// from the normal level the player was at. The started event is sent on every call.
void GlobalVariables::prepareGoldenArea() {
    tournamentRace->resetProcess();
    tournamentRace->setBottomColliderEnabled(false);
    levelGenerator->levelTournamentStarted = false;
    goldManager->resetEarnedGold();
    combManager->resetCombos();
    if (auto* ball = playerControl()) ball->resetLife();
    currentState = STATE_GAMING;
    show(victoryAnim, false);
    statueActivatorGold();
    hideLevelEndPanels();
    show(levelText, false);
    setText(progressBarText, "GOLDEN PATH");
    levelGenerator->destroyAreas();
    resetPosition();
    // Must be set before init, which gets 0 instead of a level number and has nothing else here to
    // tell the golden path from a tournament.
    levelGenerator->levelGoldStarted = true;
    levelGenerator->init(0);
    scoreManager->refreshAndStartBonusTimer();
    guarded("FB Event err", [&] { levelEvents->LogLevelStartedEvent("goldenpath"); });
    camlock = false;
    placeBallAtTutorialStart();
    // prepareArea puts the normal effect back when a normal level follows.
    if (auto* ball = playerControl()) ball->setGoldDestroyEffect();
}

void GlobalVariables::prepareTournamentArea() {
    tournamentRace->resetProcess();
    // The one preparation that needs the bottom collider on.
    tournamentRace->setBottomColliderEnabled(true);
    levelGenerator->levelGoldStarted = false;
    goldManager->resetEarnedGold();
    combManager->resetCombos();
    if (auto* ball = playerControl()) ball->resetLife();
    currentState = STATE_GAMING;
    show(victoryAnim, false);
    statueActivatorTournament();
    hideLevelEndPanels();
    show(levelText, false);
    setText(progressBarText, "TOURNAMENT");
    levelGenerator->destroyAreas();
    resetPosition();
    // As with the golden path, the flag has to be set before init is called with 0.
    levelGenerator->levelTournamentStarted = true;
    levelGenerator->init(0);
    scoreManager->refreshAndStartBonusTimer();
    guarded("FB Event err", [&] { levelEvents->LogLevelStartedEvent("tournament_started"); });
    camlock = false;
    placeBallAtTutorialStart();
}

// Levels count from 1 and statues from index 0, with levels 3 and 9 swapped: level 3 shows index
// 8, level 9 shows index 2. Indexes 14 and 15 belong to the golden path and the tournament, so
// they are hidden again after the loop. From level 14 on index 13 is shown: at level 15 the loop
// turns on index 14, the next line hides it, and index 13 takes its place.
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
    // Index 14 is the golden path's statue; a shorter list simply shows none.
    if (statues.size() > 14) show(statues[14], true);
}

void GlobalVariables::statueActivatorTournament() {
    for (auto& s : statues) show(s, false);
    if (statues.size() > 15) show(statues[15], true);
}

// Moves the camera to the start point in x and y but keeps its depth, and moves the ball in y
// only. Without a start point both stay where they are, while the two limits are still reset.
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
    // After the move, or the trail would keep points from the old position.
    clearTrail(player.get());
    guarded("resetPosition", [&] {
        GameObject* effect = aggressionManager ? aggressionManager->aggressionEffect.get() : nullptr;
        // The object named "dragon" has a trail of its own. The effect is optional, and a failure
        // here must not stop the level from being prepared.
        clearTrail(effect ? effect->find("dragon") : nullptr);
    });
}

// Replaces the 100 set by resetPosition; the next preparation puts 100 back.
void GlobalVariables::resetLevelUpY() { levelUpY = 5000; }

void GlobalVariables::checkUpperLockForCurrentArea() {
    guarded("upper lock of the current area", [&] {
        if (levelGenerator) levelGenerator->checkUpperLockOfCurrentArea();
    });
}

void GlobalVariables::nextLevel() {
    // The new level number and what starting it spends are saved together.
    StoreBatch levelStart(GameServices::store);
    // The batch above is a local and lasts until this method returns, so it spans both
    // setSavedLevel and afterLevelBegin. Narrowing its scope would split what is meant to be saved
    // together.
    destroyBonusItem();
    camlock = false;
    levelEndShown = false;
    scoreManager->resetScore();
    show(player, true);
    // After the last level play goes round to level 1. That branch changes only the running level,
    // not the saved one.
    if (level < maxLevel) {
        level += 1;
        permData->setSavedLevel(level);
    } else {
        level = 1;
    }
    // Reporting stands under its own guard, so a failure in it can't keep the level from starting.
    guarded("***Level Log Err", [&] {
        eventController->trackLevel(level);
        Analytics::logEvent("level_" + std::to_string(level));
    });
    prepareArea(level);
    afterLevelBegin();
}

void GlobalVariables::afterLevelBegin() {
    buildingManager->rewardPending = false;
    gameButtonManager->showLevelStartBar();
    skinManager->checkAndShowSkinEarnPanel();
    popupController->reset();
    treasureManager->checkCountdown();
    // Armor is activated only while no in-level booster is showing. nextLevel calls this method
    // after prepareArea, so the check sees the new level's state.
    if (!boosterManager->anyInLevelBoosterShowing()) upgradeManager->activateArmor();
}

void GlobalVariables::retry() {
    guarded("retry events", [&] {
        // Shares a guard with the reports: if the bonus fails, the two events are skipped, but the
        // level is still laid out below.
        showBonus();
        Analytics::logEvent("retry_lvl_" + std::to_string(level));
        levelEvents->LogLevelRestartEvent(std::to_string(level));
    });
    prepareArea(level);
}

void GlobalVariables::backToMenu() {
    combManager->disAppear();
    collectableManager->checkCompletedAction();
    // Only hides the ball. The level's areas stay until the next preparation destroys them.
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
    soundManager->fadeOutMusic();
    backToMenu();
}

// --- small effects ---

void GlobalVariables::showGoldEffect() {
    if (GameObject* e = goldEffect.get()) {
        // Switching off first restarts the effect; on an object already active, setActive(true)
        // alone would change nothing.
        e->setActive(false);
        e->setActive(true);
    }
}

void GlobalVariables::shakeCam() { startRoutine(shakeProcess(0.15f, 0.2f)); }

Routine GlobalVariables::shakeProcess(float duration, float magnitude) {
    Camera* cam = Camera::main();
    if (!cam) co_return;
    // Held as a Ref because the routine sleeps between frames and the camera can be destroyed
    // meanwhile; the loop checks it after each wake.
    Ref<GameObject> camObj(cam->gameObject());
    // The shake is an offset on top of wherever the camera driver (or a level start) puts the
    // camera meanwhile; putting back a remembered position would undo those moves.
    Vec3 applied;
    float elapsed = 0;
    while (elapsed < duration) {
        if (!camObj) co_return;
        const float u = Random::global().rangeFloat(-0.5f, 0.5f);
        const float v = Random::global().rangeFloat(-0.5f, 0.5f);
        // Takes off the last frame's offset before adding a new one. With the camera at 5 and an
        // offset of 0.08 it stands at 5.08; if the driver moves it by 1 to 6.08, the base comes
        // out as 6. At a magnitude of 0.2 the offset stays within 0.1 on each axis.
        const Vec3 base = camObj->position() - applied;
        applied = {u * magnitude, v * magnitude, 0};
        camObj->setPosition(base + applied);
        elapsed += Time::deltaTime;
        co_await NextFrame{};
    }
    // Removes the last offset, so the camera ends where its driver has put it.
    if (camObj) camObj->setPosition(camObj->position() - applied);
}

void GlobalVariables::checkAndShowBonus() {
    guarded("bonus check", [&] {
        bonusCount += 1;
        // The threshold is drawn again on each call and is at least 9, so a bonus can't appear
        // before the count reaches 10.
        const int r = Random::global().range(9, 12);
        if (bonusCount > r && !boosterManager->malletShowing()) showBonus();
    });
}

void GlobalVariables::showBonus() {
    bonusCount += 1;
    destroyBonusItem();
    // While the mallet shows, no bonus is made, but the count is kept, so one can come soon after.
    // The old item is already gone by now.
    if (boosterManager && boosterManager->malletShowing()) return;
    bonusCount = 0;
    GameObject* place = bonusItemPlace.get();
    GameObject* tmpl = bonusItemTemplate.get();
    if (!place || !tmpl) return;
    // Not under the level's containers: a retry lays the level out again right after this.
    generatedBonusItem = GameObject::instantiate(tmpl, {place->position().x, place->position().y, 0}, 0);
}

void GlobalVariables::destroyBonusItem() {
    guarded("bonus item", [&] {
        if (GameObject* item = generatedBonusItem.get()) GameObject::destroy(item);
    });
    // Outside the guard, so the reference is dropped even when destroying the item fails.
    generatedBonusItem = nullptr;
}

void GlobalVariables::openFuelGamePanel() {
    gameButtonManager->hideLevelStartBar();
    show(player, false);
    show(fuelGamePanel, true);
}

void GlobalVariables::fuelCanAnim() {
    GameObject* img = fuelCanImg.get();
    if (!img) return;
    auto seq = Tweens::sequence();
    // Three pulses of 0.08 s up and 0.08 s down, 0.48 s in all, ending at normal scale.
    for (int i = 0; i < 3; ++i) {
        seq->append(Tweens::scaleTo(img, {1.3f, 1.3f, 1}, 0.08f));
        seq->append(Tweens::scaleTo(img, {1, 1, 1}, 0.08f));
    }
}

void GlobalVariables::fillSlider(GameObject* sliderObject, float time) {
    if (!sliderObject) return;
    auto* slider = sliderObject->getComponent<Slider>();
    if (!slider) return;
    // The tween runs on after this method returns, so it holds a Ref and skips the update once the
    // slider is gone. It starts from the slider's current value, not from zero.
    Ref<Slider> target(slider);
    Tweens::valueTo(slider->value, 1.0f, time, [target](float v) {
        if (Slider* s = target.get()) s->setValue(v);
    }, sliderObject);
}

// Looked up afresh on each call; null when the ball is gone or lacks the component, so callers
// must check.
PlayerControl* GlobalVariables::playerControl() const {
    GameObject* ball = player.get();
    return ball ? ball->getComponent<PlayerControl>() : nullptr;
}

} // namespace zumbrel
