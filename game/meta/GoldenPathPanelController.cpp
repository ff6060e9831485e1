/*
 * Fills the golden level's end panel when it opens and, a second after the continue tap, pays the
 * gathered gold and hands over to backToNextLevel.
 */
#include "game/meta/GoldenPathPanelController.h"

#include <string>

#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"

namespace zumbrel {

namespace {
using namespace hub_detail;
} // namespace

void GoldenPathPanelController::onEnable() {
    // Shown while the scene is set up too, before there is a hub to read.
    if (!hubPresent()) return;
    GlobalVariables& hub = theHub();
    if (PlayerControl* ball = hub.playerControl()) ball->stopBall();
    show(goldArea, false);
    const int earned = hub.goldManager->earnedGold;
    // With 25 gathered, this text reads 100 and the earned text +25.
    setText(x2Text, std::to_string(4 * earned));
    setText(earnedText, "+" + std::to_string(earned));
}

void GoldenPathPanelController::continueButton(GameObject* button) {
    if (button) button->setActive(false);
    show(goldArea, true);
    waitAndDo(1.0f, [this] {
        GlobalVariables& hub = theHub();
        gameObject()->setActive(false);
        GoldManager& gold = *hub.goldManager;
        gold.increaseGold(gold.earnedGold);
        callHook(backToNextLevel, "GoldenPathPanelController.backToNextLevel");
        // Cleared last: the payment reads earnedGold, and backToNextLevel runs before this panel
        // resets it.
        gold.resetEarnedGold();
    });
}

} // namespace zumbrel
