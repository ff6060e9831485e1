/*
 * Opens and closes the skin panel, switches its three tabs and asks for the rewarded ad that pays
 * gold. Whether the menu's start panel is showing tells a visit from the menu from one made in a
 * level, and that decides if the ball is held and freed again. The tabs are plain show and hide
 * calls, with no record kept of the chosen one.
 */
#include "game/menu/SkinScreen.h"

#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/PanelBehaviours.h"
#include "game/meta/SkinManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Analytics.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void SkinScreen::awake() {
    Operations<SkinScreen> ops(kOwner, this);
    ops.add("openSkinMenu", &SkinScreen::openSkinMenu);
    ops.add("openNewSkinPanel", &SkinScreen::openNewSkinPanel);
    ops.add("closeNewSkinPanel", &SkinScreen::closeNewSkinPanel);
    ops.add("skinPanelnoobClick", &SkinScreen::skinPanelnoobClick);
    ops.add("skinPanelproClick", &SkinScreen::skinPanelproClick);
    ops.add("skinPanelvipClick", &SkinScreen::skinPanelvipClick);
    ops.add("backFromSkinMenu", &SkinScreen::backFromSkinMenu);
    ops.add("skinMenuReward", &SkinScreen::skinMenuReward);
}

void SkinScreen::openSkinMenu() {
    theHub().skinManager->initSkin();
    openNewSkinPanel();
}

void SkinScreen::openNewSkinPanel() {
    Analytics::logEventQuietly("skin_open");
    menuPage().hideLevelStartBar();
    // On the menu the ball is hidden and nothing would free it again before the next level.
    if (!showing(menuPage().startPanel)) setBallMovable(false);
    // Picks the first tab before the panel appears, so each opening starts there whichever tab was
    // left last.
    skinPanelnoobClick();
    show(newSkinPanel, true);
}

void SkinScreen::closeNewSkinPanel() {
    // Undoes what opening did in a level. The start panel is tested afresh rather than remembered,
    // so on the menu the level's start bar stays away and the ball is not freed.
    if (!showing(menuPage().startPanel)) {
        menuPage().showLevelStartBar();
        setBallMovable(true);
    }
    show(newSkinPanel, false);
    menuAdCheck();
}

void SkinScreen::skinPanelnoobClick() {
    // Each tab handler sets all six objects, so it works from any earlier state.
    show(area1, true);
    show(area2, false);
    show(area3, false);
    show(buttonbg1, true);
    show(buttonbg2, false);
    show(buttonbg3, false);
}

void SkinScreen::skinPanelproClick() {
    show(area1, false);
    show(area2, true);
    show(area3, false);
    show(buttonbg1, false);
    show(buttonbg2, true);
    show(buttonbg3, false);
}

void SkinScreen::skinPanelvipClick() {
    show(area1, false);
    show(area2, false);
    show(area3, true);
    show(buttonbg1, false);
    show(buttonbg2, false);
    show(buttonbg3, true);
}

void SkinScreen::backFromSkinMenu() {
    show(theHub().scorePanel, true);
    show(menuPage().startPanel, true);
    show(skinPanel, false);
    show(newSkinPanel, false);
}

void SkinScreen::skinMenuReward() {
    // Readiness decides between the analytics event and the notice; the request below goes out in
    // both cases.
    if (rewardedReady())
        Analytics::logEventQuietly("rewarded_skin_menu");
    else
        popInAndOut(menuSkinNotLoadedYet.get(), 0.7f);
    // Captures nothing and looks up the hub when the reward is earned, so no pointer to this
    // screen is held while the ad runs.
    requestRewarded(RewardedPlacement::skinMenuGold, [] {
        GlobalVariables& hub = theHub();
        hub.soundManager->playReward();
        hub.goldManager->increaseGold(hub.skinManager->skinMenuGoldReward);
        hub.showGoldEffect();
    });
}

} // namespace zumbrel
