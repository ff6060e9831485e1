/*
 * Opens and closes the menu's overlays: the spinner, the tutorial and the upgrade and booster
 * areas. Buttons and scripts call in by operation name, which awake sets up before anything can be
 * reached that way. The spinner takes the place of the ball and the level start bar, so its open
 * and close steps must mirror each other. The upgrade area is reopened by hiding it first, which
 * makes its show step run again.
 */
#include "game/menu/GameButtonManager.h"

#include <string>

#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/menu/PanelBehaviours.h"
#include "game/menu/Pops.h"
#include "game/menu/ScreenSteps.h"
#include "game/menu/UpgradeManager.h"
#include "game/services/Analytics.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void GameButtonManager::awake() {
    registerPlayHandlers();
    registerMenuHandlers();
}

void GameButtonManager::registerMenuHandlers() {
    Operations<GameButtonManager> ops(kOwner, this);
    ops.add("menuEarnButton", &GameButtonManager::menuEarnButton);
    ops.add("openMainSpinner", &GameButtonManager::openMainSpinner);
    ops.add("closeMainSpinner", &GameButtonManager::closeMainSpinner);
    ops.add("openMainTutorial", &GameButtonManager::openMainTutorial);
    ops.add("closeMainTutorial", &GameButtonManager::closeMainTutorial);
    ops.add("showUpgradeArea", &GameButtonManager::showUpgradeArea);
    ops.add("showUpgradeAreaFromMenu", &GameButtonManager::showUpgradeAreaFromMenu);
    ops.add("closeUpgradeArea", &GameButtonManager::closeUpgradeArea);
    ops.add("showBoosterArea", &GameButtonManager::showBoosterArea);
    ops.add("closeBoosterseArea", &GameButtonManager::closeBoosterseArea);
    // The pops, for scripts: an object by name (and the hold, in seconds).
    ops.add("disappearGOUP", [] { pops::shrinkGoUpHint(); });
    // The first argument names the object, the second gives the hold: "0.7" holds for 0.7 s, and
    // without it the hold is 1 s. The text must be a number, since std::stof throws on anything
    // else.
    ops.add("appearAndDisappear", [this](const HandlerRegistry::Args& a) {
        float hold = 1.0f;
        if (a.size() > 1) hold = std::stof(a[1]);
        popInAndOut(argObject(a, 0, gameObject()), hold);
    });
    ops.add("appearFromZero", [this](const HandlerRegistry::Args& a) { pops::growIn(argObject(a, 0, gameObject())); });
    ops.add("disappear", [this](const HandlerRegistry::Args& a) { pops::shrinkAway(argObject(a, 0, gameObject())); });
}

// Logs the event and then opens the spinner; openMainSpinner is registered by itself too, for
// opening it without the event.
void GameButtonManager::menuEarnButton() {
    Analytics::logEventQuietly("rewarded_spinner_main_opened");
    openMainSpinner();
}

// Whatever is hidden here has to be shown again in closeMainSpinner, or the player returns to a
// menu without ball or start bar.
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

void GameButtonManager::showUpgradeArea() { show(upgradeArea, true); }

void GameButtonManager::closeUpgradeArea() { show(upgradeArea, false); }

void GameButtonManager::showUpgradeAreaFromMenu() {
    // Opened from the menu the screen has both ways out: START plays the level, X goes back.
    setUpgradeScreenButtons(false);
    // Hiding first matters when the area is already open: showing an active object again would not
    // rerun its show step.
    closeUpgradeArea();
    showUpgradeArea();
    // Switched on last, so that it holds over whatever the calls above did to the button.
    show(theHub().upgradeManager->closeButton, true);
}

void GameButtonManager::showBoosterArea() {
    // Hidden and shown again, so the upgrade screen runs its show step afresh.
    closeUpgradeArea();
    showUpgradeArea();
}

// The upgrade area goes too, because showBoosterArea is what opened it.
void GameButtonManager::closeBoosterseArea() {
    show(boosterArea, false);
    closeUpgradeArea();
}

} // namespace zumbrel
