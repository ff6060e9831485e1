#pragma once
// The menu page and the way into and out of a level: START and its checks, the level start bar,
// going back to the menu, the upgrade screen's opening, the main spin wheel and the first
// level's hint, and the pop-in and pop-out of notices. Buttons in the scene are bound to these
// by name ("GameButtonManager" / operation); the driver's `invoke` reaches the same table.
//
// The other screens of the menu are components of their own beside it on the hub's object, and
// register their operations under the same owner name, so bindings and scripts do not change:
// QuitDialogs, SettingsScreen, ConsentRateDialogs, SkinScreen, GoldenPathEntry, BoosterShop,
// LevelEndPanels and FuelButtons. GameButtonManagerPlay.cpp holds the level's start and the
// return to the menu.

#include <functional>
#include <string>

#include "engine/Component.h"

namespace zumbrel {

class GameButtonManager : public Behaviour<GameButtonManager> {
public:
    // --- panels and widgets set in the scene ---
    Ref<GameObject> startPanel;  // the main menu page
    Ref<GameObject> infoCanvas;  // the in-level info overlay
    Ref<GameObject> upgradeArea;    // the upgrade screen
    Ref<GameObject> boosterArea;
    Ref<GameObject> inGameSkinButton;
    Ref<GameObject> inGameSpinnerButton;
    Ref<GameObject> mainSpinner;   // the main-menu spin wheel
    Ref<GameObject> mainTutorial;  // the hint overlay on level 1

    void awake() override;

    // --- starting a level (GameButtonManagerPlay.cpp) ---
    void startWithInternetCheck();
    void startWithBooster();
    void startButton() { startButton(true); }
    // raceFollows: a tournament race takes over at once (it prepares and counts its own start).
    void startButton(bool startmusic, bool raceFollows = false);
    void backAndStart();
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

    // --- the menu page (GameButtonManager.cpp) ---
    void menuEarnButton();
    void openMainSpinner();
    void closeMainSpinner();
    void openMainTutorial();
    void closeMainTutorial();
    void showUpgradeArea();
    // The upgrade screen opened from the menu, with START and its X.
    void showUpgradeAreaFromMenu();
    void closeUpgradeArea();
    void showBoosterArea();
    void closeBoosterseArea();

private:
    void registerMenuHandlers();
    void registerPlayHandlers();
};

} // namespace zumbrel
