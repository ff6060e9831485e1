#pragma once
// The handlers behind the menu's and the level's buttons, and the panels they open. Buttons in
// the scene are bound to these by name ("GameButtonManager" / handler); the driver's `invoke`
// reaches the same table.
//
// The handlers are split over several files by what they serve: GameButtonManager.cpp (the
// menu: quit dialogs, settings, consent, rating, skins, spinner, golden path, purchases, small
// panels), GameButtonManagerPlay.cpp (starting a level, the level start bar, going back to the
// menu), GameButtonManagerLevelEnd.cpp (the retry, revive and level-complete panels) and
// GameButtonManagerFuel.cpp (the fuel buttons). Each file registers its own handlers.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace zumbrel {

class GameButtonManager : public Behaviour<GameButtonManager> {
public:
    // --- panels and widgets set in the scene ---
    Ref<GameObject> startPanel;  // the main menu page
    Ref<GameObject> infoCanvas;  // the in-level info overlay
    Ref<GameObject> levelCompletedPanel;
    Ref<GameObject> skinPanel;
    Ref<GameObject> newSkinPanel;
    Ref<GameObject> area1, area2, area3;              // the skin panel's tabs
    Ref<GameObject> buttonbg1, buttonbg2, buttonbg3;  // and their backgrounds
    Ref<GameObject> consent;
    Ref<GameObject> rateUsPanel;
    // Settings icons that show the off state.
    Ref<GameObject> vibrationOff;
    Ref<GameObject> soundsOff;
    Ref<GameObject> quitpanel;      // in-level quit dialog
    Ref<GameObject> quitpanelMain;  // main-menu quit dialog
    Ref<GameObject> upgradeArea;    // the upgrade screen
    Ref<GameObject> boosterArea;
    Ref<GameObject> runOutPanel;
    Ref<GameObject> settingsArea;
    Ref<GameObject> settingsNickAreaField;  // has an InputField
    Ref<GameObject> inGameboosterButton;
    bool inGameboosterButtonhidden = false;
    Ref<GameObject> fuelGButton;
    Ref<GameObject> fuelAlert;   // low-fuel mark on fuelGButton
    Ref<GameObject> fuelAdArea;  // fuelGButton's rewarded part
    Ref<GameObject> boosterBuyArea;
    Ref<GameObject> cursor;  // the level-end multiplier
    Ref<GameObject> goldenPathNotLoadedYet;
    Ref<GameObject> goldenPathPanel;
    Ref<GameObject> notenoughGold;      // not-enough-gold sign of the in-level purchase
    Ref<GameObject> notenoughGoldMenu;  // and of the menu's
    Ref<GameObject> notEnoughGoldPanel;
    Ref<GameObject> menuSkinNotLoadedYet;  // an "ad not ready" notice
    Ref<GameObject> inGamefuelButton;
    Ref<GameObject> inGamefuelAdButton2;
    Ref<GameObject> inGameSkinButton;
    Ref<GameObject> inGameSpinnerButton;
    Ref<GameObject> mainRewardGasButton;
    Ref<GameObject> mainRewardGasEffect;  // template of the main fuel button's effect
    Ref<GameObject> goldEffect;
    Ref<GameObject> goldEffect2;
    Ref<GameObject> mainSpinner;   // the main-menu spin wheel
    Ref<GameObject> mainTutorial;  // the hint overlay on level 1

    void awake() override;
    // Plugs the buttons' part of rewarded ads into the ad policy and the retry reward buttons,
    // which sit below the menu and cannot call it themselves.
    void start() override;

    // --- starting a level (GameButtonManagerPlay.cpp) ---
    void startWithInternetCheck();
    void startWithBooster();
    void startButton() { startButton(true); }
    // raceFollows: a tournament race takes over at once (it prepares and counts its own start).
    void startButton(bool startmusic, bool raceFollows = false);
    void backAndStart();
    void quitEnter();
    void backToMenu() { backToMenu(true); }
    void backToMenu(bool showAd);
    void backToMenuAndStopMusic();
    void showLevelStartBar();
    void hideLevelStartBar();
    void closeLevelStartBar();
    void closeLevelStartBarWithLevelUsage();
    void showBoosterAreaByInGameButton();
    // Which of the upgrade screen's start and close buttons show: from the menu or from a level.
    void setUpgradeScreenButtons(bool inLevel);
    void continueButtonInGameBoosterArea();

    // --- the menu (GameButtonManager.cpp) ---
    void quit();
    void quitYes(GameObject* panel) { quitYes(panel, true); }
    void quitYes(GameObject* panel, bool soundOff);
    void quitNo(GameObject* panel);
    void quitYesMain();
    void quitNoMain(GameObject* panel);
    void quitAction();
    // The device's back key (the browser's back too): on the menu it closes the topmost open
    // panel, else asks to quit (and closes that question); in a level it toggles QUIT LEVEL?.
    void backKey();
    void restart();
    void showSettingsPanel();
    void closeSettingsPanel();
    void settingsContinue();
    void vibrationOnOff();
    void soundOnOff();
    void checkSoundsIcon();
    void initVibration();
    void releaseVibration();
    void consentShow();
    void consentYes();
    void consentNo();
    void showPrivacyPolicy();
    void rateUs();
    void closeRateUs();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
    void openSkinMenu();
    void openNewSkinPanel();
    void closeNewSkinPanel();
    void skinPanelnoobClick();
    void skinPanelproClick();
    void skinPanelvipClick();
    void backFromSkinMenu();
    void skinMenuReward();
    void menuEarnButton();
    void openMainSpinner();
    void closeMainSpinner();
    void openMainTutorial();
    void closeMainTutorial();
    void openGoldenPathPanel();
    void closeGoldenPathPanel() { closeGoldenPathPanel(true); }
    void closeGoldenPathPanel(bool ad);
    void enterGoldenPath();
    void startGoldenPath() { startGoldenPath(false); }
    void startGoldenPath(bool showInt);
    void enterGoldenPathAds();
    void startGoldenPathWithAd();
    void startGoldenPathAfterAd();
    void startGoldenPathFree();
    void showBoosterButton();
    void hideBoosterButton();
    void inGameBoosterButton();
    void openBoosterBuyPanel();
    void closeBoosterBuyPanel();
    void buyMalletWithGold();
    void buySpearWithGold();
    void buyMalletWithGoldFromMenu();
    void buySpearWithGoldFromMenu();
    void closeNoMoreBoosters(GameObject* obj);
    void showUpgradeArea();
    // The upgrade screen opened from the menu, with START and its X.
    void showUpgradeAreaFromMenu();
    void closeUpgradeArea();
    void showBoosterArea();
    void closeBoosterseArea();
    void showRunOutPanel();
    void closeRunOutPanel();
    void showNotEnoughGoldPanel();
    void closeNotEnoughGoldPanel();
    void notEnoughGoldReward();
    void notEnoughGoldRewardAfterAd();
    void disappearGOUP();
    // Grows `obj` to full size over 0.3 s, holds it for `time` s, shrinks it over 0.3 s.
    void appearAndDisappear(GameObject* obj, float time);
    void appearFromZero(GameObject* obj);
    void disappear(GameObject* obj);
    // Runs `call` after `time` s of game time.
    void WaitAndDo(float time, std::function<void()> call);

    // --- the level's end (GameButtonManagerLevelEnd.cpp) ---
    // Plays the level again; `paidBooster` (a BoosterManager kind, 0 for none) is the booster an
    // ad was watched for, worn on the ball for this try.
    void retry(int paidBooster = 0);
    void retryWithNoAds();
    void revive();
    void reviveAds();
    void showRewardedRetry();
    void showShieldRetry();
    void nextLevel(int rewardCode = 0);
    void nextLevelWithNoAds();
    void showShieldNextLevel();
    void showRewardedDouble();
    void showRewardedDoubleAfterAd();
    void showRewardedDoubleGoldenPath();
    void showRewardedDoubleGoldenPathAfterAd();
    void showlevelEndGold();

    // --- fuel (GameButtonManagerFuel.cpp) ---
    void setGasPrice();
    void inGameRewardedGasButton();
    void inGameRewardedGasButtonSingle();
    void inGameGasButtonAds();
    void checkInGameGasButton();
    void mainRewardedGasButton();
    void showFuelGButton();
    void hideFuelGButton();

private:
    void registerMenuHandlers();
    void registerPlayHandlers();
    void registerLevelEndHandlers();
    void registerFuelHandlers();
};

} // namespace zumbrel
