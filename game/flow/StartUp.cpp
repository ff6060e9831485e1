// The hub's start-up sequence, from the game scene's first frame to the menu (or the first
// launch's tutorial): the managers collected and wired, the saved data read, the level laid out
// behind the menu, consent, remote configuration and the ads, then the loading wait.

#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/ads/ConsentStep.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/flow/HubWiring.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/level/ColorManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/SkinManager.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/Analytics.h"
#include "game/services/Vibrate.h"
#include "platform/NickRules.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/SkinScreen.h"

namespace zumbrel {

namespace {
using RDM = RemoteDataManager;
using namespace hub_detail;

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

void GlobalVariables::start() {
    if (duplicate_) return;
    Scene* scene = this->scene();

    // 1–2.
    destroyBonusItem();
    colorManager = gameObject()->getComponent<ColorManager>();
    startPoint = scene->find("startpoint");
    checkpointY = firstBottom ? firstBottom->position().y : 0.0f;
    levelUpY = 10;
    wheelLevelFreqVal = 5;
    camlock = false;
    show(victoryAnim, false);

    // 3.
    collectManagers();
    plugHooks(*this);

    // 4.
    show(skinScreen->skinPanel, false);
    show(skinScreen->newSkinPanel, false);
    show(gameButtonManager->startPanel, true);

    // 5.
    permData = gameObject()->getComponent<PermData>();
    permData->init();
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
    prepare(LevelMode::Normal, level, LevelEntry::BehindMenu);
    countdownManager->startCountdown();
    levelGenerator->init(level);
    show(gameButtonManager->startPanel, false);
    consentStep->startConsentFlow();
}

// --- after consent ---

void GlobalVariables::afterConsent() {
    Log::debug("***UMP passed, consent step done");
    remoteConfigStartup->initFB();
    fillSlider(prepareSlider.get(), 3.2f);
    // Without consent for ads the ad module stays off for this run.
    const bool ads = !consentStep || consentStep->adsAllowed;
    if (ads) {
        waitAndDo(0.5f, [this] { adPolicy->init(); });
        waitAndDo(2.0f, [this] {
            if (appOpenManager) appOpenManager->ShowAdIfReady();
        });
        adPolicy->init();
    }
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

void GlobalVariables::checkNick() {
    guarded("CheckMainRank Err", [&] {
        const std::string trimmed = trim(permData->nick);
        // A saved nick the score server refuses (full-width spaces only, a direction character,
        // too long: saved by an older version) would make every save fail: it counts as none.
        const text_rules::Verdict verdict = text_rules::check(permData->nick, text_rules::kMaxNickChars).verdict;
        if (verdict != text_rules::Verdict::Ok && !trimmed.empty() && verdict != text_rules::Verdict::Empty)
            Log::debug("***Saved nick is one the server refuses; Player instead");
        if (trimmed.empty() || verdict != text_rules::Verdict::Ok) {
            permData->setNick("Player");
            Log::debug("***Nick Yok. Player olarak isleniyor..");
        } else if (trimmed.find("Player") != std::string::npos) {
            Log::debug("***Nick player durumda. Degistirilebilir");
        } else {
            permData->setNickEntered();
            Log::debug("***Nick VAR ve Player icermiyor. Nick girildi olarak isaretleniyor");
        }
        rankManager->saveHiScore(permData->hiscore);
    });
}

void GlobalVariables::fitMenuToScreen() {
    // The ratio is divided in double precision: a float 0.58 widened to double lies just below
    // 0.58 and would send an exact 0.58 screen to the wrong branch.
    const double r = static_cast<double>(Input::screenWidth()) / static_cast<double>(Input::screenHeight());
    GameObject* tournament = tournamentManager ? tournamentManager->tournamentPanel.get() : nullptr;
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
    if (permData->sessionStart > 1) {
        startNormal();
        return;
    }
    adPolicy->hideBanner();
    guarded("***Level Log Err", [] { Analytics::logEvent("tutorial_started"); });
    startTutorial();
}

bool GlobalVariables::tutorialPending() const {
    if (!permData || permData->sessionStart > 1) return false;
    const TutorialManager* t = tutorialManager.get();
    return !(t && t->done);
}

void GlobalVariables::startNormal() {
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
    show(gameButtonManager->startPanel, true);
    show(preparing, false);
    show(environmentPanel, true);
    show(tutorialPanel, false);
    afterWaitProcesses();
    if (RDM::getData("noEnterance") == 1) {
        gameButtonManager->startWithInternetCheck();
    } else {
        show(startMenu, true);
    }
    if (tutorialManager) show(tutorialManager->tutorialBlock, false);
}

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

} // namespace zumbrel
