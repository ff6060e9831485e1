/*
 * Checks what may move the camera and what must hold it: the camera lock, the gate above an area,
 * the checkpoint below, and the scenery that follows or spins. The hub carries the shared limits,
 * levelUpY above and checkpointY below, and the camera code compares its top and bottom markers
 * with them. Some tests let the runner play the scene, while others call a single component by
 * hand with limits of their own, so that no other movement blurs the result.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/CamBottomControl.h"
#include "game/gameplay/CamMover.h"
#include "game/gameplay/LockCam.h"
#include "game/gameplay/Parallax.h"
#include "game/gameplay/PlayFixture.h"
#include "game/gameplay/RotateManager.h"
#include "game/menu/BoosterShop.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {
class CameraTest : public PlayFixture {
protected:
    // The level is started before the camera is looked up, and both pointers are plain ones into
    // the current scene. A test that relaunched would have to fetch them again.
    void SetUp() override {
        PlayFixture::SetUp();
        startLevel(3);
        cam = Camera::main(scene.get())->gameObject();
        mover = cam->getComponent<CamMover>();
    }
    GameObject* cam = nullptr;
    CamMover* mover = nullptr;
};
} // namespace

TEST_F(CameraTest, CamlockFreezesTheCamera) {
    hub().camlock = true;
    const float y = cam->position().y;
    // Ten units up is far enough that a camera free to follow moves more than one unit in half a
    // second, as the second half shows.
    hub().player->setPosition({0, 10, 0});
    runner->runSeconds(0.5);
    EXPECT_FLOAT_EQ(cam->position().y, y);
    hub().camlock = false;
    runner->runSeconds(0.5);
    EXPECT_GT(cam->position().y, y + 1.0f);
}

TEST_F(CameraTest, TheCameraStopsAtTheAreaGateUntilTheAreaIsCleared) {
    drag({0, 300});
    runner->runSeconds(1.0);
    ASSERT_NE(hub().currentArea.get(), nullptr);
    EXPECT_EQ(hub().currentArea.get(), hub().levelGenerator->areas[1].get());
    const float gate = hub().levelUpY;
    EXPECT_NEAR(mover->camTop->position().y, gate, 0.6f) << "held at the gate";
    for (const auto& e : hub().currentArea->getComponent<AreaManager>()->enemies) GameObject::destroy(e.get());
    // The step lets the destroyed enemies go and the emptied area be noticed before the ball is
    // put at the gate.
    runner->step();
    hub().player->setPosition({0, gate, 0});
    runner->runSeconds(0.5);
    // 5000 is the value levelUpY takes once the way is open, far above the old gate.
    EXPECT_FLOAT_EQ(hub().levelUpY, 5000.0f);
    EXPECT_GT(mover->camTop->position().y, gate + 1.0f);
}

// A step that finds the top over the limit falls back on the previous height. On the first step
// there is none, so the camera must stay at 42 and record it, although its top at 50 is far over
// the limit of -1000.
TEST_F(CameraTest, TheFirstStepNeverLocks) {
    auto* fresh = scene->createObject("rig")->addComponent<CamMover>();
    EXPECT_FLOAT_EQ(fresh->previous, CamMover::kNoStep);
    hub().levelUpY = -1000; // any top is above it
    GameObject* top = scene->createObject("rigTop");
    top->setPosition({0, 50, 0});
    fresh->camTop = top;
    // Without a target nothing pulls the camera, so only the limit could change its height.
    fresh->target = nullptr;
    fresh->gameObject()->setPosition({0, 42, -10});
    fresh->fixedUpdate();
    EXPECT_FLOAT_EQ(fresh->gameObject()->position().y, 42);
    EXPECT_FLOAT_EQ(fresh->previous, 42);
}

TEST_F(CameraTest, ACheckpointSetsTheLowerLimitAndAboveMinusTwentyClearsTheButtons) {
    auto* control = cam->findDeep("camBottomTrigger")->getComponent<CamBottomControl>();
    GameObject* booster = hub().boosterShop->inGameboosterButton.get();
    struct Case {
        float y;
        bool buttonsLeft;
    };
    // The bound is strict: -20 itself keeps the button, and -19.5 takes it away.
    for (const Case c : {Case{-20.0f, true}, Case{-30.0f, true}, Case{-19.5f, false}}) {
        // Switched on again for each case, so no case depends on what the one before left behind.
        booster->setActive(true);
        GameObject* cp = scene->createObject("checkpoint-test");
        cp->setPosition({0, c.y, 0});
        auto* box = cp->addComponent<BoxCollider2D>();
        control->onTriggerEnter2D(box);
        EXPECT_FLOAT_EQ(hub().checkpointY, c.y);
        runner->runSeconds(0.4);  // the button shrinks away over 0.3 s
        EXPECT_EQ(booster->activeSelf(), c.buttonsLeft) << c.y;
        GameObject::destroy(cp);
    }
}

TEST_F(CameraTest, TheCameraNeverSinksBelowTheCheckpoint) {
    // Puts the checkpoint 8.01 below the camera and the ball 30 below it. A camera at 0 is pulled
    // towards -30, yet its bottom marker may not pass -8.06, tolerance included.
    hub().checkpointY = cam->position().y - 8.0f - 0.01f;
    hub().player->setPosition({0, cam->position().y - 30, 0});
    runner->runSeconds(0.5);
    EXPECT_GE(mover->camBottom->position().y, hub().checkpointY - 0.05f);
}

TEST_F(CameraTest, LockCamPinsXAndHoldsLikeTheMover) {
    GameObject* rig = scene->createObject("vcam");
    auto* lock = rig->addComponent<LockCam>();
    GameObject* top = scene->createObject("vtop");
    GameObject* bottom = scene->createObject("vbottom");
    lock->camTop = top;
    lock->camBottom = bottom;
    hub().levelUpY = 10;
    hub().checkpointY = -5;
    top->setPosition({0, 5, 0});
    // The Body stage pins x to 2.45 whatever comes in. The top at 5 is under the gate at 10, so
    // height 3 passes and becomes the one to fall back on.
    EXPECT_EQ(lock->PostPipelineStageCallback(LockCam::Stage::Body, {1, 3, -10}), Vec3(2.45f, 3, -10));
    top->setPosition({0, 12, 0});
    EXPECT_EQ(lock->PostPipelineStageCallback(LockCam::Stage::Body, {1, 4, -10}), Vec3(2.45f, 3, -10)) << "held at the top";
    bottom->setPosition({0, -6, 0});
    // The answer is still 3, so the 4 refused a moment ago was not remembered.
    EXPECT_EQ(lock->PostPipelineStageCallback(LockCam::Stage::Body, {1, 2, -10}), Vec3(2.45f, 3, -10)) << "held above the checkpoint";
    // Another stage passes the position through untouched, x included.
    EXPECT_EQ(lock->PostPipelineStageCallback(LockCam::Stage::Aim, {1, 2, -10}), Vec3(1, 2, -10));
    EXPECT_FLOAT_EQ(lock->previous, 2);
}

TEST_F(CameraTest, ParallaxAndSpinners) {
    GameObject* layer = scene->createObject("layerTest");
    layer->setPosition({1.5f, 0, 30});
    auto* p = layer->addComponent<Parallax>();
    p->cam = cam;
    p->parallaxEffect = 0.5f;
    runner->step(2);
    // With the camera at 10, for example, the layer belongs at 6.5.
    EXPECT_NEAR(layer->position().y, cam->position().y * 0.5f + 1.5f, 1e-3);
    GameObject* spinner = scene->createObject("spinnerTest");
    spinner->addComponent<RotateManager>();
    runner->step(6);
    // 600 degrees a second for six steps of a sixtieth of a second makes 60 degrees.
    EXPECT_NEAR(spinner->rotation(), 600.0f * 6 / 60.0f, 1.0f);
}
