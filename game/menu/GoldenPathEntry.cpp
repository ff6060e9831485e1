/*
 * Leads the player from the golden path panel into the golden level, free or for an ad. Both ways
 * meet in startGoldenPath, which prepares the level and holds the ball still behind an overlay;
 * startGoldenPathAfterAd then frees the ball and removes the overlay. The goldenPathFree flag on
 * the gold manager records which way was taken.
 */
#include "game/menu/GoldenPathEntry.h"

#include "engine/Clock.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/PanelBehaviours.h"
#include "game/services/Analytics.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void GoldenPathEntry::awake() {
    Operations<GoldenPathEntry> ops(kOwner, this);
    ops.add("openGoldenPathPanel", &GoldenPathEntry::openGoldenPathPanel);
    // With no argument given, the flags here and for startGoldenPath below fall back to the values
    // of the overloads without parameters: true for closing, false for starting.
    ops.add("closeGoldenPathPanel",
            [this](const HandlerRegistry::Args& a) { closeGoldenPathPanel(argFlag(a, 0, true)); });
    ops.add("enterGoldenPath", &GoldenPathEntry::enterGoldenPath);
    ops.add("startGoldenPath", [this](const HandlerRegistry::Args& a) { startGoldenPath(argFlag(a, 0, false)); });
    ops.add("enterGoldenPathAds", &GoldenPathEntry::enterGoldenPathAds);
    ops.add("startGoldenPathWithAd", &GoldenPathEntry::startGoldenPathWithAd);
    ops.add("startGoldenPathAfterAd", &GoldenPathEntry::startGoldenPathAfterAd);
    ops.add("startGoldenPathFree", &GoldenPathEntry::startGoldenPathFree);
}

void GoldenPathEntry::openGoldenPathPanel() {
    Analytics::logEventQuietly("golden_path_open");
    menuPage().hideLevelStartBar();
    show(theHub().player, false);
    show(goldenPathPanel, true);
}

void GoldenPathEntry::closeGoldenPathPanel(bool ad) {
    if (ad) menuAdCheck();
    // Undoes openGoldenPathPanel: the bar and the ball, hidden while the panel was up, come back.
    menuPage().showLevelStartBar();
    show(theHub().player, true);
    show(goldenPathPanel, false);
}

void GoldenPathEntry::enterGoldenPath() {
    Analytics::logEventQuietly("goldenpathenter");
    GoldManager& gold = *theHub().goldManager;
    // Only the free entry stamps the time; the ad entries leave it alone.
    gold.goldenPathTime = deviceClock().now();
    gold.goldenPathFree = true;
    startGoldenPath(true);
}

void GoldenPathEntry::startGoldenPath(bool showInt) {
    (void)showInt;
    Analytics::logEventQuietly("rewarded_goldenpathopened");
    closeGoldenPathPanel(false);
    // Closing the panel has just brought the start bar back, so it has to be hidden again, in this
    // order.
    menuPage().hideLevelStartBar();
    GlobalVariables& hub = theHub();
    hub.prepare(LevelMode::GoldenPath);
    // The ball stays held until startGoldenPathAfterAd runs; without that call the level is
    // visible but cannot be played.
    setBallMovable(false);
    hub.goldManager->showGoldenPathMainArea();
}

void GoldenPathEntry::enterGoldenPathAds() {
    // A missing ad shows the notice but does not stop the entry: the level is still built and the
    // ad still requested.
    if (rewardedReady())
        Analytics::logEventQuietly("rewarded_goldenpathenter");
    else
        popInAndOut(goldenPathNotLoadedYet.get(), 0.7f);
    theHub().goldManager->goldenPathFree = false;
    // The golden level is built behind the overlay first, so the ad's reward starts it; without
    // an ad the overlay stays with its own PLAY WITH AD and X.
    startGoldenPath(false);
    requestRewarded(RewardedPlacement::goldenPathEnter, [] { theHub().goldenPathEntry->startGoldenPathAfterAd(); });
}

void GoldenPathEntry::startGoldenPathWithAd() {
    // The overlay is already up here, so with no ad the notice is shown and nothing else changes;
    // the player can tap again.
    if (!rewardedReady()) {
        popInAndOut(goldenPathNotLoadedYet.get(), 0.7f);
        return;
    }
    Analytics::logEventQuietly("rewarded_goldenpathenter");
    theHub().goldManager->goldenPathFree = false;
    requestRewarded(RewardedPlacement::goldenPathEnter, [] { theHub().goldenPathEntry->startGoldenPathAfterAd(); });
}

void GoldenPathEntry::startGoldenPathAfterAd() {
    setBallMovable(true);
    theHub().goldManager->hideGoldenPathMainArea();
}

void GoldenPathEntry::startGoldenPathFree() {
    // A free entry plays at once: the same start as after the ad, with no ad.
    startGoldenPathAfterAd();
}

} // namespace zumbrel
