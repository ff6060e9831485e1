#include "game/menu/PanelBehaviours.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"

namespace zumbrel {

namespace {
// Panels are also hidden while the game scene is torn down, after the hub has gone; there is
// no ball to let go then.
PlayerControl* ball() { return hubPresent() ? theHub().playerControl() : nullptr; }
} // namespace

void OpenAnim::onEnable() {
    GameObject* obj = gameObject();
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
    auto seq = Tweens::sequence();
    seq->append(Tweens::scaleTo(obj, {scalex + 0.1f, scaley + 0.1f, scalez + 0.1f}, speed));
    seq->append(Tweens::scaleTo(obj, {scalex, scaley, scalez}, speed));
}

void PlayerMoveController::onEnable() {
    guarded("PlayerMoveController", [&] {
        if (PlayerControl* b = ball()) b->movable = false;
        if (gameObject()->name().find("LevelStartBar") != std::string::npos) {
            GlobalVariables& hub = theHub();
            hub.upgradeManager->refreshFuel();
            if (PlayerControl* b = ball()) b->movable = false;
            hub.gameButtonManager->checkInGameGasButton();
        }
    });
}

void GolenPathPanel::onEnable() {
    try {
        // Shown once while the scene is set up, before the hub has collected its managers.
        if (!hubPresent() || !theHub().goldManager) return;
        GoldManager& gold = *theHub().goldManager;
        if (GameObject* b = freeButton.get()) b->setActive(gold.goldenPathFreeDue());
        gold.checkGPTime();
    } catch (const std::exception& e) {
        Log::debug(std::string("GolenPathPanel: ") + e.what());
    }
}

void PlayerMoveController::onDisable() {
    if (!letMoveOnDisable) return;
    try {
        // Another panel still holding the ball (the rate offer over the start bar, or the other
        // way round) keeps it held: the level must not run under a panel.
        if (Scene* s = scene())
            for (PlayerMoveController* other : s->findComponents<PlayerMoveController>(false))
                if (other != this && other->isActiveAndEnabled()) return;
        if (PlayerControl* b = ball()) b->movable = true;
    } catch (const std::exception& e) {
        Log::debug(std::string("PlayerMoveController: ") + e.what());
    }
}

} // namespace zumbrel
