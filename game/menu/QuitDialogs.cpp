/*
 * Handles leaving a level, leaving the game and the back key. The actions are registered as named
 * operations in awake, and the ones that leave a level close their panels before handing over to
 * the menu page's backToMenu. The back key works from what is showing: in a level it ends in
 * quitAction's toggle, on the menu it closes the top panel or toggles the main quit dialog.
 */
#include "game/menu/QuitDialogs.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/TopmostClose.h"
#include "game/online/TournamentManager.h"
#include "game/services/SoundManager.h"
#include "platform/PlatformServices.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void QuitDialogs::awake() {
    Operations<QuitDialogs> ops(kOwner, this);
    ops.add("quit", &QuitDialogs::quit);
    ops.add("quitYes", [this](const HandlerRegistry::Args& a) { quitYes(quitpanel.get(), argFlag(a, 0, true)); });
    ops.add("quitNo", [this] { quitNo(quitpanel.get()); });
    ops.add("quitYesMain", &QuitDialogs::quitYesMain);
    ops.add("quitNoMain", [this] { quitNoMain(quitpanelMain.get()); });
    ops.add("quitAction", &QuitDialogs::quitAction);
    ops.add("backKey", &QuitDialogs::backKey);
    // The main quit dialog's way in: the back key only ever closes it.
    ops.add("showQuitPanelMain", [this] {
        theHub().settingsScreen->closeSettingsPanel();
        show(quitpanelMain, true);
    });
    ops.add("restart", &QuitDialogs::restart);
    ops.add("quitEnter", &QuitDialogs::quitEnter);
}

// Leaves without the race reset, the music fade or the tournament and fuel panels that quitYes
// deals with.
void QuitDialogs::quit() {
    menuPage().hideLevelStartBar();
    show(quitpanel, false);
    show(menuPage().boosterArea, false);
    menuPage().closeUpgradeArea();
    menuPage().backToMenu(true);
}

// Undoes the race state first if there is one, then closes whatever may lie over the level, and
// only then returns to the menu. The music fades only when soundOff is set.
void QuitDialogs::quitYes(GameObject* panel, bool soundOff) {
    GlobalVariables& hub = theHub();
    if (hub.levelMode == LevelMode::TournamentRace) {
        guarded("quitYes tournament reset failed", [&] {
            PlayerControl* ball = hub.playerControl();
            // Leaves the guarded block early, skipping the race's resetProcess, while the panel
            // closing and the return to the menu below still run.
            if (!ball) throw std::runtime_error("no ball to reset");
            ball->movable = true;
            ball->reset();
            if (Rigidbody2D* body = ball->rgd.get()) body->setBodyType(BodyType2D::Dynamic);
            hub.tournamentRace->resetProcess();
        });
    }
    show(hub.tournamentManager->tournamentPanel, false);
    show(hub.fuelGamePanel, false);
    show(menuPage().mainTutorial, false);
    menuPage().closeMainSpinner();
    if (soundOff) hub.soundManager->fadeOutMusic();
    show(panel, false);
    show(menuPage().boosterArea, false);
    menuPage().closeUpgradeArea();
    menuPage().backToMenu(true);
    theHub().boosterShop->closeNotEnoughGoldPanel();
}

void QuitDialogs::quitNo(GameObject* panel) { show(panel, false); }

void QuitDialogs::quitYesMain() {
    Log::debug("***Quit");
    PlatformServices* p = GameServices::platform;
    // Without a platform or a device service the request is dropped and only the log line remains.
    if (p && p->device) p->device->requestQuit();
}

void QuitDialogs::quitNoMain(GameObject* panel) { show(panel, false); }

// On the menu this can only close the main quit dialog, never open it. In a level each call flips
// the level's quit panel. The tutorial panel counts as the menu.
void QuitDialogs::quitAction() {
    GlobalVariables& hub = theHub();
    const bool onMenu = showing(menuPage().startPanel) || showing(hub.tutorialPanel);
    if (onMenu) {
        if (showing(quitpanelMain)) show(quitpanelMain, false);
        return;
    }
    if (GameObject* panel = quitpanel.get()) panel->setActive(!panel->activeSelf());
}

void QuitDialogs::backKey() {
    GlobalVariables& hub = theHub();
    // Looked up before the branch because both cases need it: a level accepts only the ad's
    // button, the menu accepts whichever is on top.
    Button* close = topmostCloseButton(*scene());
    const bool onMenu = showing(menuPage().startPanel) || showing(hub.tutorialPanel);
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
    // Reached only when no close button was found, so a press opens the dialog and a further one
    // can close it.
    show(quitpanelMain, !showing(quitpanelMain));
}

// Goes back through the menu before starting, so the start runs with the level's panels already
// closed.
void QuitDialogs::quitEnter() {
    quit();
    menuPage().startWithInternetCheck();
}

void QuitDialogs::restart() {
    // Starts over from the loader scene; with no current scene manager nothing happens.
    if (SceneManager* scenes = SceneManager::current()) scenes->loadScene("loader");
}

} // namespace zumbrel
