// The hub's one way to start a level, of any kind: the steps every level start takes once, and
// what sets the normal level, the golden path and the tournament race apart as small branches.

#include <string>

#include "engine/Guard.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/LevelMode.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/LevelBackGroundManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/services/LevelEventReporter.h"
#include "game/menu/BoosterShop.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

using namespace hub_detail;

namespace {

// The progress bar's caption: the level's number, or the name of the bonus level.
std::string progressCaption(LevelMode mode, int targetLevel) {
    switch (mode) {
    case LevelMode::GoldenPath: return "GOLDEN PATH";
    case LevelMode::TournamentRace: return "TOURNAMENT";
    case LevelMode::Normal: break;
    }
    return "LEVEL " + std::to_string(targetLevel);
}

// What the level-start log names the level (the studio's funnel tells the kinds apart by it).
std::string startEventName(LevelMode mode, int targetLevel) {
    switch (mode) {
    case LevelMode::GoldenPath: return "goldenpath";
    case LevelMode::TournamentRace: return "tournament_started";
    case LevelMode::Normal: break;
    }
    return std::to_string(targetLevel);
}

} // namespace

void GlobalVariables::prepare(LevelMode mode, int targetLevel, LevelEntry entry) {
    const bool normal = mode == LevelMode::Normal;
    tournamentRace->resetProcess();
    // Only a race closes the bottom: racers that fall stay in the race.
    tournamentRace->setBottomColliderEnabled(mode == LevelMode::TournamentRace);
    // A level of another kind ends the old mode at once, the new one holds from its layout on:
    // the steps between (the ball's life above all) meet a normal level, or, when the same kind
    // starts again, its own.
    if (levelMode != mode) levelMode = LevelMode::Normal;
    PlayerControl* ball = playerControl();
    if (normal) {
        if (ball) ball->setNormalDestroyEffect();
    } else {
        goldManager->resetEarnedGold();
    }
    combManager->resetCombos();
    if (ball) ball->resetLife();
    currentState = STATE_GAMING;
    if (normal) {
        // A freshly prepared level has not ended yet, whichever way it was entered.
        levelEndShown = false;
        level = targetLevel;
    }
    show(victoryAnim, false);
    statueActivator(mode, targetLevel);
    hideLevelEndPanels();
    show(levelText, normal);
    if (normal) setText(levelText, std::to_string(targetLevel));
    setText(progressBarText, progressCaption(mode, targetLevel));
    if (normal) boosterManager->setBoosterProgressBarLevelText(targetLevel);
    levelGenerator->destroyAreas();
    resetPosition();
    levelMode = mode;
    levelGenerator->init(normal ? targetLevel : 0);
    scoreManager->refreshAndStartBonusTimer();
    // One start log per level the player starts: a level laid out behind the menu is not
    // started, and PLAY (which first returns to the menu, then starts) counts once.
    if (entry == LevelEntry::Play)
        guarded("FB Event err", [&] { levelEvents->LogLevelStartedEvent(startEventName(mode, targetLevel)); });
    camlock = false;
    if (normal) {
        boosterShop->showBoosterButton();
        upgradeManager->showFuelGButton();
    }
    placeBallAtTutorialStart();
    if (normal) {
        levelBackgroundManager->init();
    } else if (mode == LevelMode::GoldenPath) {
        if (PlayerControl* b = playerControl()) b->setGoldDestroyEffect();
    }
}

void GlobalVariables::statueActivator(LevelMode mode, int targetLevel) {
    if (mode != LevelMode::Normal) {
        // The golden path's statue is the 15th, the race's the 16th.
        const size_t own = mode == LevelMode::GoldenPath ? 14 : 15;
        for (auto& s : statues) show(s, false);
        if (statues.size() > own) show(statues[own], true);
        return;
    }
    int t = targetLevel;
    if (t == 3) t = 9;
    else if (t == 9) t = 3;
    for (size_t i = 0; i < statues.size(); ++i) show(statues[i], static_cast<int>(i) + 1 == t);
    if (statues.size() > 14) show(statues[14], false);
    if (statues.size() > 15) show(statues[15], false);
    if (t >= 14 && statues.size() > 13) show(statues[13], true);
}

} // namespace zumbrel
