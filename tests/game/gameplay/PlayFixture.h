#pragma once
// A game past start-up with a level in play: the hub has applied its remote values, the ball
// and the in-level overlay show, and the level was prepared through the hub as the menu's start
// button will do it. Helpers inject pointer drags in window pixels.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/GameFixture.h"
#include "platform/LocalAdNetwork.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/gameplay/EnemyAI.h"
#include "game/level/AreaManager.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel::test {

class PlayFixture : public GameFixture {
protected:
    // No ad ever fills, so no full-screen ad covers the play.
    void beforeScene() override { services->ads->setFill(false); }

    // Past the first launch (which runs the tutorial), into the menu, then level `level`.
    void startLevel(int level) {
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(5);
        enterLevel(level);
    }
    void enterLevel(int level) {
        hub().player->setActive(true);
        if (GameObject* info = hub().gameButtonManager->infoCanvas.get()) info->setActive(true);
        if (GameObject* menu = hub().gameButtonManager->startPanel.get()) menu->setActive(false);
        if (GameObject* startMenu = hub().startMenu.get()) startMenu->setActive(false);
        hub().prepare(LevelMode::Normal, level);
        runner->step(2);
    }
    PlayerControl& ball() { return *hub().playerControl(); }
    Rigidbody2D& body() { return *hub().player->getComponent<Rigidbody2D>(); }
    Vec2 ballScreen() { return Camera::main(scene.get())->worldToScreen(hub().player->position()); }

    // Press on the ball, drag by (dx, dy) window pixels over `frames` frames, release.
    void drag(Vec2 by, int frames = 3) {
        const Vec2 from = ballScreen();
        Input::pressAt(from);
        runner->step();
        for (int i = 1; i <= frames; ++i) {
            Input::moveTo(from + by * (static_cast<float>(i) / frames));
            runner->step();
        }
        Input::releaseAt(from + by);
        runner->step();
    }
};

} // namespace zumbrel::test
