#include "game/menu/GameButtonManager.h"
#include "game/core/HubHelpers.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/PanelBehaviours.h"
#include "game/menu/TopmostClose.h"
#include "game/menu/UpgradeManager.h"
#include "engine/ui/Button.h"
#include "game/core/PermData.h"
#include "platform/NickRules.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/SkinManager.h"
#include "game/online/NetworkManager.h"
#include "game/online/TournamentManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;

// What a booster bought with gold costs, in the level and from the menu alike.
constexpr int kBoosterGoldPrice = 6000;
// How long the grow and shrink of a popped-up notice take.
constexpr float kPopSeconds = 0.3f;

void setBallMovable(bool movable) {
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) ball->movable = movable;
}

bool rewardedReady() {
    GlobalVariables& hub = theHub();
    return hub.adPolicy->isRewardedReady();
}

void requestRewarded(RewardedPlacement placement, std::function<void()> onEarned) {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showRewarded(placement, std::move(onEarned));
}

// A reward that is one of the buttons' own steps.
std::function<void()> buttonsStep(void (GameButtonManager::*step)()) {
    return [step] { ((*theHub().gameButtonManager).*step)(); };
}

void menuAdCheck() {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showMenuAd();
}

void playReward() {
    GlobalVariables& hub = theHub();
    hub.soundManager->playReward();
}

// The web pages and the support address come with the build; without a platform (narrow tests)
// the compiled-in defaults stand.
const BuildSettings& buildSettings() {
    static const BuildSettings defaults;
    PlatformServices* p = GameServices::platform;
    return p ? p->settings : defaults;
}

void openUrl(const std::string& url) {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->device) {
        Log::debug("OpenURL: no device to open " + url);
        return;
    }
    AppOpenManager::handOffStarted();
    p->device->openUrl(url);
}

GameObject* gameuiChild(const char* name) {
    GlobalVariables& hub = theHub();
    GameObject* ui = hub.gameui.get();
    return ui ? ui->find(name) : nullptr;
}

bool argFlag(const HandlerRegistry::Args& args, size_t i, bool fallback) {
    if (args.size() <= i) return fallback;
    return args[i] == "true" || args[i] == "1";
}

GameObject* argObject(const HandlerRegistry::Args& args, size_t i, GameObject* owner) {
    if (args.size() <= i || !owner || !owner->scene()) return nullptr;
    return owner->scene()->find(args[i]);
}

} // namespace

void GameButtonManager::awake() {
    registerPlayHandlers();
    registerMenuHandlers();
    registerLevelEndHandlers();
    registerFuelHandlers();
}

void GameButtonManager::start() {
    Ref<GameButtonManager> self(this);
    if (AdPolicy* ads = gameObject()->getComponent<AdPolicy>())
        // Closing an ad over the retry panel, earned or not, plays the level again.
        ads->onRewardedClosed = [self] {
            GameObject* retry = theHub().retryPanel.get();
            GameButtonManager* buttons = self.get();
            if (buttons && retry && retry->activeInHierarchy()) buttons->retryWithNoAds();
        };
    if (RewardButtonManager* offers = gameObject()->getComponent<RewardButtonManager>())
        offers->retryPaid = [self](int booster) {
            if (GameButtonManager* buttons = self.get()) buttons->retry(booster);
        };
}

void GameButtonManager::registerMenuHandlers() {
    Operations<GameButtonManager> ops("GameButtonManager", this);

    ops.add("quit", &GameButtonManager::quit);
    ops.add("quitYes", [this](const HandlerRegistry::Args& a) { quitYes(quitpanel.get(), argFlag(a, 0, true)); });
    ops.add("quitNo", [this] { quitNo(quitpanel.get()); });
    ops.add("quitYesMain", &GameButtonManager::quitYesMain);
    ops.add("quitNoMain", [this] { quitNoMain(quitpanelMain.get()); });
    ops.add("quitAction", &GameButtonManager::quitAction);
    ops.add("backKey", &GameButtonManager::backKey);
    // The main quit dialog's way in: the back key only ever closes it.
    ops.add("showQuitPanelMain", [this] {
        closeSettingsPanel();
        show(quitpanelMain, true);
    });
    ops.add("restart", &GameButtonManager::restart);

    ops.add("showSettingsPanel", &GameButtonManager::showSettingsPanel);
    ops.add("closeSettingsPanel", &GameButtonManager::closeSettingsPanel);
    ops.add("settingsContinue", &GameButtonManager::settingsContinue);
    ops.add("vibrationOnOff", &GameButtonManager::vibrationOnOff);
    ops.add("soundOnOff", &GameButtonManager::soundOnOff);
    ops.add("checkSoundsIcon", &GameButtonManager::checkSoundsIcon);
    ops.add("initVibration", &GameButtonManager::initVibration);
    ops.add("releaseVibration", &GameButtonManager::releaseVibration);
    ops.add("consentShow", &GameButtonManager::consentShow);
    ops.add("consentYes", &GameButtonManager::consentYes);
    ops.add("consentNo", &GameButtonManager::consentNo);
    ops.add("showPrivacyPolicy", &GameButtonManager::showPrivacyPolicy);
    ops.add("rateUs", &GameButtonManager::rateUs);
    ops.add("closeRateUs", &GameButtonManager::closeRateUs);
    ops.add("SendEmail", &GameButtonManager::SendEmail);

    ops.add("openSkinMenu", &GameButtonManager::openSkinMenu);
    ops.add("openNewSkinPanel", &GameButtonManager::openNewSkinPanel);
    ops.add("closeNewSkinPanel", &GameButtonManager::closeNewSkinPanel);
    ops.add("skinPanelnoobClick", &GameButtonManager::skinPanelnoobClick);
    ops.add("skinPanelproClick", &GameButtonManager::skinPanelproClick);
    ops.add("skinPanelvipClick", &GameButtonManager::skinPanelvipClick);
    ops.add("backFromSkinMenu", &GameButtonManager::backFromSkinMenu);
    ops.add("skinMenuReward", &GameButtonManager::skinMenuReward);

    ops.add("menuEarnButton", &GameButtonManager::menuEarnButton);
    ops.add("openMainSpinner", &GameButtonManager::openMainSpinner);
    ops.add("closeMainSpinner", &GameButtonManager::closeMainSpinner);
    ops.add("openMainTutorial", &GameButtonManager::openMainTutorial);
    ops.add("closeMainTutorial", &GameButtonManager::closeMainTutorial);

    ops.add("openGoldenPathPanel", &GameButtonManager::openGoldenPathPanel);
    ops.add("closeGoldenPathPanel",
            [this](const HandlerRegistry::Args& a) { closeGoldenPathPanel(argFlag(a, 0, true)); });
    ops.add("enterGoldenPath", &GameButtonManager::enterGoldenPath);
    ops.add("startGoldenPath", [this](const HandlerRegistry::Args& a) { startGoldenPath(argFlag(a, 0, false)); });
    ops.add("enterGoldenPathAds", &GameButtonManager::enterGoldenPathAds);
    ops.add("startGoldenPathWithAd", &GameButtonManager::startGoldenPathWithAd);
    ops.add("startGoldenPathAfterAd", &GameButtonManager::startGoldenPathAfterAd);
    ops.add("startGoldenPathFree", &GameButtonManager::startGoldenPathFree);

    ops.add("showBoosterButton", &GameButtonManager::showBoosterButton);
    ops.add("hideBoosterButton", &GameButtonManager::hideBoosterButton);
    ops.add("inGameBoosterButton", &GameButtonManager::inGameBoosterButton);
    ops.add("openBoosterBuyPanel", &GameButtonManager::openBoosterBuyPanel);
    ops.add("closeBoosterBuyPanel", &GameButtonManager::closeBoosterBuyPanel);
    ops.add("buyMustaWithGold", &GameButtonManager::buyMalletWithGold);
    ops.add("buySpearWithGold", &GameButtonManager::buySpearWithGold);
    ops.add("buyMustaWithGoldFromMenu", &GameButtonManager::buyMalletWithGoldFromMenu);
    ops.add("buySpearWithGoldFromMenu", &GameButtonManager::buySpearWithGoldFromMenu);
    ops.add("closeNoMoreBoosters",
            [this](const HandlerRegistry::Args& a) { closeNoMoreBoosters(argObject(a, 0, gameObject())); });

    ops.add("showUpgradeArea", &GameButtonManager::showUpgradeArea);
    ops.add("showUpgradeAreaFromMenu", &GameButtonManager::showUpgradeAreaFromMenu);
    ops.add("closeUpgradeArea", &GameButtonManager::closeUpgradeArea);
    ops.add("showBoosterArea", &GameButtonManager::showBoosterArea);
    ops.add("closeBoosterseArea", &GameButtonManager::closeBoosterseArea);
    ops.add("showRunOutPanel", &GameButtonManager::showRunOutPanel);
    ops.add("closeRunOutPanel", &GameButtonManager::closeRunOutPanel);
    ops.add("showNotEnoughGoldPanel", &GameButtonManager::showNotEnoughGoldPanel);
    ops.add("closeNotEnoughGoldPanel", &GameButtonManager::closeNotEnoughGoldPanel);
    ops.add("notEnoughGoldReward", &GameButtonManager::notEnoughGoldReward);
    ops.add("notEnoughGoldRewardAfterAd", &GameButtonManager::notEnoughGoldRewardAfterAd);
    ops.add("disappearGOUP", &GameButtonManager::disappearGOUP);
    ops.add("appearAndDisappear", [this](const HandlerRegistry::Args& a) {
        float hold = 1.0f;
        if (a.size() > 1) hold = std::stof(a[1]);
        appearAndDisappear(argObject(a, 0, gameObject()), hold);
    });
    ops.add("appearFromZero",
            [this](const HandlerRegistry::Args& a) { appearFromZero(argObject(a, 0, gameObject())); });
    ops.add("disappear", [this](const HandlerRegistry::Args& a) { disappear(argObject(a, 0, gameObject())); });
}

// --- quitting ---

void GameButtonManager::quit() {
    hideLevelStartBar();
    show(quitpanel, false);
    show(boosterArea, false);
    closeUpgradeArea();
    backToMenu(true);
}

void GameButtonManager::quitYes(GameObject* panel, bool soundOff) {
    GlobalVariables& hub = theHub();
    if (hub.levelMode == LevelMode::TournamentRace) {
        guarded("quitYes tournament reset failed", [&] {
            PlayerControl* ball = hub.playerControl();
            if (!ball) throw std::runtime_error("no ball to reset");
            ball->movable = true;
            ball->reset();
            if (Rigidbody2D* body = ball->rgd.get()) body->setBodyType(BodyType2D::Dynamic);
            hub.tournamentManager->resetProcess();
        });
    }
    show(hub.tournamentManager->tournamentPanel, false);
    show(hub.fuelGamePanel, false);
    show(mainTutorial, false);
    closeMainSpinner();
    if (soundOff) hub.soundManager->fadeOutMusic();
    show(panel, false);
    show(boosterArea, false);
    closeUpgradeArea();
    backToMenu(true);
    closeNotEnoughGoldPanel();
}

void GameButtonManager::quitNo(GameObject* panel) { show(panel, false); }

void GameButtonManager::quitYesMain() {
    Log::debug("***Quit");
    PlatformServices* p = GameServices::platform;
    if (p && p->device) p->device->requestQuit();
}

void GameButtonManager::quitNoMain(GameObject* panel) { show(panel, false); }

void GameButtonManager::quitAction() {
    GlobalVariables& hub = theHub();
    const bool onMenu = showing(startPanel) || showing(hub.tutorialPanel);
    if (onMenu) {
        if (showing(quitpanelMain)) show(quitpanelMain, false);
        return;
    }
    if (GameObject* panel = quitpanel.get()) panel->setActive(!panel->activeSelf());
}

void GameButtonManager::backKey() {
    GlobalVariables& hub = theHub();
    Button* close = topmostCloseButton(*scene());
    const bool onMenu = showing(startPanel) || showing(hub.tutorialPanel);
    if (!onMenu) {
        // In a level the key keeps its QUIT LEVEL? toggle; an ad on screen is closed first, as
        // its X would (not before it may be).
        if (close && close->gameObject()->name() == "adClose") close->click();
        else quitAction();
        return;
    }
    // On the menu, as on any phone: the open panel on top goes first, then the game asks
    // whether to quit, and back again keeps playing.
    if (close) {
        close->click();
        return;
    }
    show(quitpanelMain, !showing(quitpanelMain));
}

void GameButtonManager::restart() {
    if (SceneManager* scenes = SceneManager::current()) scenes->loadScene("loader");
}

// --- settings ---

void GameButtonManager::showSettingsPanel() {
    PermData& p = *theHub().permData;
    const std::string nick = p.nick;
    Log::debug("---_>" + nick);
    guarded("showSettingsPanel", [&] {
        GameObject* fieldObj = settingsNickAreaField.get();
        InputField* field = fieldObj ? fieldObj->getComponent<InputField>() : nullptr;
        if (!field) throw std::runtime_error("no nick field");
        // "Player" is the stand-in name, not one the player chose: offer an empty field.
        field->setText(nick == "Player" ? std::string() : nick);
    });
    checkSoundsIcon();
    show(vibrationOff, p.vibration != 1);
    show(settingsArea, true);
}

void GameButtonManager::closeSettingsPanel() { show(settingsArea, false); }

void GameButtonManager::settingsContinue() {
    guarded("settingsContinue", [&] {
        GameObject* fieldObj = settingsNickAreaField.get();
        InputField* field = fieldObj ? fieldObj->getComponent<InputField>() : nullptr;
        if (!field) throw std::runtime_error("no nick field");
        const std::string text = field->text;
        if (!text.empty()) {
            PermData& p = *theHub().permData;
            // The score server's rules: spaces (any of Unicode's) trim to nothing, which the next
            // start turns into "Player"; a nick it would refuse keeps the one the player had.
            text_rules::Checked checked = text_rules::check(text, text_rules::kMaxNickChars);
            if (checked.verdict != text_rules::Verdict::Ok && checked.verdict != text_rules::Verdict::Empty) {
                Log::debug("**Nick not taken: it is too long or holds characters that cannot be shown");
                return;
            }
            const std::string trimmed = std::move(checked.kept);
            p.setNick(trimmed);
            p.setNickEntered();
            theHub().networkManager->updateNick();
            Log::debug("**NEW Nick: " + trimmed);
        }
    });
    closeSettingsPanel();
}

void GameButtonManager::vibrationOnOff() {
    PermData& p = *theHub().permData;
    if (p.vibration == 1) {
        p.vibrationOff();
        show(vibrationOff, true);
    } else {
        p.vibrationOn();
        show(vibrationOff, false);
    }
}

void GameButtonManager::soundOnOff() {
    PermData& p = *theHub().permData;
    if (p.sound == 1) {
        p.soundsOff();
        show(soundsOff, true);
    } else {
        p.soundsOn();
        show(soundsOff, false);
    }
    theHub().soundManager->playMusicWithControl();
}

void GameButtonManager::checkSoundsIcon() {
    PermData& p = *theHub().permData;
    if (p.sound == 1) {
        p.soundsOn();
        show(soundsOff, false);
    } else {
        p.soundsOff();
        show(soundsOff, true);
    }
}

void GameButtonManager::initVibration() { Log::debug("initVibration"); }

void GameButtonManager::releaseVibration() { Log::debug("releaseVibration"); }

// --- consent, rating, contact ---

void GameButtonManager::consentShow() { show(consent, true); }

void GameButtonManager::consentYes() {
    show(consent, false);
    theHub().permData->setConsent(1);
    theHub().adPolicy->init();
    Analytics::logEventQuietly("consent_yes");
}

void GameButtonManager::consentNo() {
    show(consent, false);
    theHub().permData->setConsent(2);
    theHub().adPolicy->init();
    Analytics::logEventQuietly("consent_no");
}

void GameButtonManager::showPrivacyPolicy() { openUrl(buildSettings().privacyPage); }

void GameButtonManager::rateUs() {
    Analytics::logEventQuietly("rateus_clicked");
    show(rateUsPanel, false);
    PermData& p = *theHub().permData;
    p.setRatedUs();
    p.rateUsClicked = true;
    openUrl(buildSettings().storeLink);
}

void GameButtonManager::closeRateUs() {
    Analytics::logEventQuietly("rateus_closed");
    theHub().permData->rateUsClicked = true;
    show(rateUsPanel, false);
}

void GameButtonManager::SendEmail() {
    const std::string url = "mailto:" + buildSettings().supportMail + "?subject=" + MyEscapeURL("Contact - Zumbrel") +
                            "&body=" + MyEscapeURL("");
    openUrl(url);
}

std::string GameButtonManager::MyEscapeURL(const std::string& url) {
    // Form-style escaping (a space becomes "+", every byte outside the unreserved set becomes
    // %XX), then the "+" of the spaces becomes %20: mail programs read "+" literally.
    std::string escaped;
    escaped.reserve(url.size() * 3);
    for (unsigned char ch : url) {
        const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                                ch == '-' || ch == '_' || ch == '.' || ch == '~';
        if (unreserved) {
            escaped += static_cast<char>(ch);
        } else if (ch == ' ') {
            escaped += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            escaped += hex;
        }
    }
    std::string out;
    out.reserve(escaped.size() + 8);
    for (char ch : escaped) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

// --- the skin panel ---

void GameButtonManager::openSkinMenu() {
    theHub().skinManager->initSkin();
    openNewSkinPanel();
}

void GameButtonManager::openNewSkinPanel() {
    Analytics::logEventQuietly("skin_open");
    hideLevelStartBar();
    // On the menu the ball is hidden and nothing would free it again before the next level.
    if (!showing(startPanel)) setBallMovable(false);
    skinPanelnoobClick();
    show(newSkinPanel, true);
}

void GameButtonManager::closeNewSkinPanel() {
    if (!showing(startPanel)) {
        showLevelStartBar();
        setBallMovable(true);
    }
    show(newSkinPanel, false);
    menuAdCheck();
}

void GameButtonManager::skinPanelnoobClick() {
    show(area1, true);
    show(area2, false);
    show(area3, false);
    show(buttonbg1, true);
    show(buttonbg2, false);
    show(buttonbg3, false);
}

void GameButtonManager::skinPanelproClick() {
    show(area1, false);
    show(area2, true);
    show(area3, false);
    show(buttonbg1, false);
    show(buttonbg2, true);
    show(buttonbg3, false);
}

void GameButtonManager::skinPanelvipClick() {
    show(area1, false);
    show(area2, false);
    show(area3, true);
    show(buttonbg1, false);
    show(buttonbg2, false);
    show(buttonbg3, true);
}

void GameButtonManager::backFromSkinMenu() {
    show(theHub().scorePanel, true);
    show(startPanel, true);
    show(skinPanel, false);
    show(newSkinPanel, false);
}

void GameButtonManager::skinMenuReward() {
    if (rewardedReady())
        Analytics::logEventQuietly("rewarded_skin_menu");
    else
        appearAndDisappear(menuSkinNotLoadedYet.get(), 0.7f);
    requestRewarded(RewardedPlacement::skinMenuGold, [] {
        GlobalVariables& hub = theHub();
        hub.soundManager->playReward();
        hub.goldManager->increaseGold(hub.skinManager->skinMenuGoldReward);
        hub.showGoldEffect();
    });
}

// --- the main spin wheel and the hint ---

void GameButtonManager::menuEarnButton() {
    Analytics::logEventQuietly("rewarded_spinner_main_opened");
    openMainSpinner();
}

void GameButtonManager::openMainSpinner() {
    hideLevelStartBar();
    show(theHub().player, false);
    show(mainSpinner, true);
}

void GameButtonManager::closeMainSpinner() {
    menuAdCheck();
    showLevelStartBar();
    show(theHub().player, true);
    show(mainSpinner, false);
}

void GameButtonManager::openMainTutorial() { show(mainTutorial, true); }

void GameButtonManager::closeMainTutorial() { show(mainTutorial, false); }

// --- the golden path's entry ---

void GameButtonManager::openGoldenPathPanel() {
    Analytics::logEventQuietly("golden_path_open");
    hideLevelStartBar();
    show(theHub().player, false);
    show(goldenPathPanel, true);
}

void GameButtonManager::closeGoldenPathPanel(bool ad) {
    if (ad) menuAdCheck();
    showLevelStartBar();
    show(theHub().player, true);
    show(goldenPathPanel, false);
}

void GameButtonManager::enterGoldenPath() {
    Analytics::logEventQuietly("goldenpathenter");
    GoldManager& gold = *theHub().goldManager;
    gold.goldenPathTime = deviceClock().now();
    gold.goldenPathFree = true;
    startGoldenPath(true);
}

void GameButtonManager::startGoldenPath(bool showInt) {
    (void)showInt;
    Analytics::logEventQuietly("rewarded_goldenpathopened");
    closeGoldenPathPanel(false);
    hideLevelStartBar();
    GlobalVariables& hub = theHub();
    hub.prepare(LevelMode::GoldenPath);
    setBallMovable(false);
    hub.goldManager->showGoldenPathMainArea();
}

void GameButtonManager::enterGoldenPathAds() {
    if (rewardedReady())
        Analytics::logEventQuietly("rewarded_goldenpathenter");
    else
        appearAndDisappear(goldenPathNotLoadedYet.get(), 0.7f);
    theHub().goldManager->goldenPathFree = false;
    // The golden level is built behind the overlay first, so the ad's reward starts it; without
    // an ad the overlay stays with its own PLAY WITH AD and X.
    startGoldenPath(false);
    requestRewarded(RewardedPlacement::goldenPathEnter, buttonsStep(&GameButtonManager::startGoldenPathAfterAd));
}

void GameButtonManager::startGoldenPathWithAd() {
    if (!rewardedReady()) {
        appearAndDisappear(goldenPathNotLoadedYet.get(), 0.7f);
        return;
    }
    Analytics::logEventQuietly("rewarded_goldenpathenter");
    theHub().goldManager->goldenPathFree = false;
    requestRewarded(RewardedPlacement::goldenPathEnter, buttonsStep(&GameButtonManager::startGoldenPathAfterAd));
}

void GameButtonManager::startGoldenPathAfterAd() {
    setBallMovable(true);
    theHub().goldManager->hideGoldenPathMainArea();
}

void GameButtonManager::startGoldenPathFree() {
    // A free entry plays at once: the same start as after the ad, with no ad.
    startGoldenPathAfterAd();
}

// --- the in-level booster button and boosters bought with gold ---

void GameButtonManager::showBoosterButton() {
    try {
        GlobalVariables& hub = theHub();
        PermData& p = *theHub().permData;
        GameObject* button = inGameboosterButton.get();
        if (!button) return;
        if (RemoteDataManager::getData("goldedPurchases") != 1 || !showing(hub.player) || p.savedLevel <= 2) return;
        appearFromZero(button);
    } catch (const std::exception& e) {
        Log::debug(std::string("in-level booster button: ") + e.what());
    }
}

void GameButtonManager::hideBoosterButton() {
    if (showing(inGameboosterButton)) disappear(inGameboosterButton.get());
}

void GameButtonManager::inGameBoosterButton() {
    requestRewarded(RewardedPlacement::inGameBooster, [] {
        guarded("***Level Log Err", [] { Analytics::logEvent("ingame_booster_btn"); });
        GlobalVariables& hub = theHub();
        hub.gameButtonManager->hideLevelStartBar();
        hub.boosterManager->activateOnceOfMallet();
    });
}

void GameButtonManager::openBoosterBuyPanel() {
    guarded("openAdsPanel Err", [&] {
        show(notenoughGold, false);
        show(notenoughGoldMenu, false);
        // The same offers charge alike, but one set grants for this level and the other for the
        // levels to come.
        if (GameObject* area = boosterBuyArea.get()) {
            const bool onMenu = showing(startPanel);
            show(area->find("card/inLevelOffers"), !onMenu);
            show(area->find("card/menuOffers"), onMenu);
        }
        show(boosterBuyArea, true);
    });
}

void GameButtonManager::closeBoosterBuyPanel() {
    show(notenoughGold, false);
    show(notenoughGoldMenu, false);
    show(boosterBuyArea, false);
}

namespace {

// Pays the booster's price when the gold covers it; otherwise pops the sign and pays nothing.
bool payBoosterPrice(GameButtonManager& self, const Ref<GameObject>& sign) {
    GlobalVariables& hub = theHub();
    PermData& p = *theHub().permData;
    if (p.gold < kBoosterGoldPrice) {
        Log::debug("NOT ENOUGH");
        show(sign, true);
        self.appearAndDisappear(sign.get(), 1.0f);
        return false;
    }
    playReward();
    if (hub.goldManager)
        hub.goldManager->decreaseGold(kBoosterGoldPrice);
    else
        p.increaseAndSaveGold(-kBoosterGoldPrice);
    return true;
}

} // namespace

void GameButtonManager::buyMalletWithGold() {
    if (!payBoosterPrice(*this, notenoughGold)) return;
    theHub().boosterManager->activateInGameMallet(20);
    Log::debug("***musta bought for the level");
    closeBoosterBuyPanel();
}

void GameButtonManager::buySpearWithGold() {
    if (!payBoosterPrice(*this, notenoughGold)) return;
    theHub().boosterManager->activateInGameSpear(20);
    Log::debug("***spear bought for the level");
    closeBoosterBuyPanel();
}

void GameButtonManager::buyMalletWithGoldFromMenu() {
    if (!payBoosterPrice(*this, notenoughGoldMenu)) return;
    theHub().boosterManager->activateMallet(20);
    Log::debug("***musta bought for the levels to come");
    closeBoosterBuyPanel();
}

void GameButtonManager::buySpearWithGoldFromMenu() {
    if (!payBoosterPrice(*this, notenoughGoldMenu)) return;
    BoosterManager& boosters = *theHub().boosterManager;
    boosters.activatesingleSpear(20);
    // Bought to be worn: the next level's pick.
    boosters.select(boosters.getABooster(BoosterManager::SPEAR));
    Log::debug("***spear bought for the levels to come");
    closeBoosterBuyPanel();
}

void GameButtonManager::closeNoMoreBoosters(GameObject* obj) { show(obj, false); }

// --- other panels ---

void GameButtonManager::showUpgradeArea() { show(upgradeArea, true); }

void GameButtonManager::closeUpgradeArea() { show(upgradeArea, false); }

void GameButtonManager::showUpgradeAreaFromMenu() {
    // Opened from the menu the screen has both ways out: START plays the level, X goes back.
    setUpgradeScreenButtons(false);
    closeUpgradeArea();
    showUpgradeArea();
    show(theHub().upgradeManager->closeButton, true);
}

void GameButtonManager::showBoosterArea() {
    // Hidden and shown again, so the upgrade screen runs its show step afresh.
    closeUpgradeArea();
    showUpgradeArea();
}

void GameButtonManager::closeBoosterseArea() {
    show(boosterArea, false);
    closeUpgradeArea();
}

void GameButtonManager::showRunOutPanel() { show(runOutPanel, true); }

void GameButtonManager::closeRunOutPanel() { show(runOutPanel, false); }

void GameButtonManager::showNotEnoughGoldPanel() {
    if (!showing(startPanel)) show(gameuiChild("progressarea"), false);
    show(notEnoughGoldPanel, true);
}

void GameButtonManager::closeNotEnoughGoldPanel() {
    GlobalVariables& hub = theHub();
    if (!showing(hub.startMenu)) show(gameuiChild("progressarea"), true);
    show(notEnoughGoldPanel, false);
}

void GameButtonManager::notEnoughGoldReward() {
    if (rewardedReady()) Analytics::logEventQuietly("rewarded_notenoughgold");
    requestRewarded(RewardedPlacement::notEnoughGold, buttonsStep(&GameButtonManager::notEnoughGoldRewardAfterAd));
}

void GameButtonManager::notEnoughGoldRewardAfterAd() {
    playReward();
    GlobalVariables& hub = theHub();
    hub.goldManager->increaseGold(200);
    hub.showGoldEffect();
}

void GameButtonManager::disappearGOUP() {
    GlobalVariables& hub = theHub();
    GameObject* text = hub.goUpText.get();
    if (!text) return;
    Ref<GameObject> ref(text);
    Tweens::scaleTo(text, {0, 0, 0}, kPopSeconds)->onComplete([ref] { show(ref, false); });
}

void GameButtonManager::appearAndDisappear(GameObject* obj, float time) { popInAndOut(obj, time); }

void GameButtonManager::appearFromZero(GameObject* obj) {
    if (!obj) return;
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
    obj->setActive(true);
    Tweens::scaleTo(obj, {1, 1, 1}, kPopSeconds);
}

void GameButtonManager::disappear(GameObject* obj) {
    if (!obj) return;
    Tweens::killTweensOf(obj);
    Ref<GameObject> ref(obj);
    Tweens::scaleTo(obj, {0, 0, 0}, kPopSeconds)->onComplete([ref] {
        if (GameObject* o = ref.get()) {
            o->setActive(false);
            o->setLocalScale({1, 1, 1});
        }
    });
}

void GameButtonManager::WaitAndDo(float time, std::function<void()> call) { waitAndDo(time, std::move(call)); }

} // namespace zumbrel
