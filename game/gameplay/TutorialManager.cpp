/*
 * Takes the player through the practice drags and hands over to the menu once the tutorial is won.
 * Progress lives in flags set in a fixed order: initDone lets update count releases, end stops the
 * counting and lets checkTutorialEnd act, tutorialFinished keeps the finish to one run, and done
 * is set when the finish has gone through. The hub supplies the ball, the camera lock and the ad
 * and event services; leaveToMenu does the actual change of screen.
 */
#include "game/gameplay/TutorialManager.h"
#include "game/core/HubHelpers.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Hook.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/EventController.h"

namespace zumbrel {

namespace {
using hub_detail::show;

// Moves the ball to the marker's x and y but keeps its own z. If either object is gone, nothing
// moves.
void placeAt(GameObject* ball, const Ref<GameObject>& marker) {
    GameObject* m = marker.get();
    if (!ball || !m) return;
    const Vec3 p = ball->position();
    ball->setPosition({m->position().x, m->position().y, p.z});
}
} // namespace

void TutorialManager::initTutorial() {
    Log::debug("TUTORIAL INITING");
    started = true;
    show(holdAnim, true);
    show(holdText, true);
    GlobalVariables& hub = theHub();
    hub.camlock = true;
    show(tutorialBlock, true);
    placeAt(hub.player.get(), onTutorialBlockPoint);
    if (PlayerControl* ball = hub.playerControl()) ball->movable = true;
    initDone = true;
}

void TutorialManager::showCount() {
    // Shows the tries left, not the tries made: 3 before the first release, then 2, 1 and 0.
    if (GameObject* o = aimTextVal.get())
        if (auto* t = o->getComponent<Text>()) t->setText(std::to_string(kPracticeReleases - releaseCount));
}

void TutorialManager::update() {
    if (end || !initDone) return;
    // Presses on buttons are not practice.
    const bool onUI = UISystem::consumedThisFrame();
    if (Input::pointerHeld() && !onUI) {
        show(holdAnim, false);
        show(holdText, false);
        show(aimAnim, true);
        show(aimText, true);
        show(aimTextVal, true);
        showCount();
    }
    if (Input::pointerUp() && !onUI) {
        // Counts any release off the buttons, however short the drag before it.
        releaseCount += 1;
        showCount();
    }
    // endPractice sets end, so the early return above keeps this from running again on later
    // frames.
    if (releaseCount >= kPracticeReleases) endPractice();
}

void TutorialManager::endPractice() {
    GlobalVariables& hub = theHub();
    GameObject* ball = hub.player.get();
    PlayerControl* control = hub.playerControl();
    Rigidbody2D* body = ball ? ball->getComponent<Rigidbody2D>() : nullptr;
    // Kinematic while the ball is moved and its motion cleared, so forces do not push it in the
    // meantime; the delayed call below makes it dynamic again after 0.3 s.
    if (body) body->setBodyType(BodyType2D::Kinematic);
    placeAt(ball, onTutorialAfterBlockPoint);
    for (const Ref<GameObject>* o : {&holdAnim, &aimAnim, &holdText, &aimText, &tutorialBlock, &aimTextVal}) show(*o, false);
    show(hitTheEnemyText, true);
    show(enemyArea, true);
    // Practice can end in the middle of aiming, so the drag, the slow motion, the leftover speed
    // and the arrow are all reset by hand.
    if (control) control->dragging = false;
    Time::timeScale = 1.0f;
    if (body) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setFreezeRotation(false);
        body->setFreezePositionX(false);
        body->setFreezePositionY(false);
    }
    if (control)
        if (GameObject* arrow = control->arrow.get()) arrow->setActive(false);
    // Cleared after the move, or the trail would draw a streak from the old spot to the new one.
    if (ball)
        if (auto* trail = ball->getComponent<TrailRenderer>()) trail->clear();
    end = true;
    // The delayed call holds a Ref, not the raw pointer, so a body destroyed within the 0.3 s is
    // noticed and skipped.
    Ref<Rigidbody2D> held(body);
    waitAndDo(0.3f, [held] {
        if (Rigidbody2D* b = held.get()) b->setBodyType(BodyType2D::Dynamic);
    });
}

void TutorialManager::checkTutorialEnd() {
    if (initDone && end && !tutorialFinished) {
        // Set before the routine starts, because the routine waits a second and another call in
        // that time must not start a second one.
        tutorialFinished = true;
        startRoutine(finishTutorial());
    }
}

Routine TutorialManager::finishTutorial() {
    co_await WaitForSeconds(1.0f);
    GlobalVariables& hub = theHub();
    show(tutorialBlock, false);
    hub.camlock = false;
    show(hitTheEnemyText, false);
    show(enemyArea, false);
    callHook(leaveToMenu, "leaving the tutorial");
    hub.adPolicy->showBanner();
    // Guarded on its own, so trouble with these boxes does not keep the completion from being
    // tracked or done from being set.
    guarded("tutorial end boxes", [&] {
        GameObject* overlay = infoCanvas.get();
        if (GameObject* gameui = overlay ? overlay->findDeep("gameui") : nullptr) {
            if (GameObject* p = gameui->find("progressarea")) p->setActive(false);
            if (GameObject* b = gameui->find("boosterprogress")) b->setActive(false);
        }
    });
    hub.eventController->trackTutorialCompleted();
    done = true;
}

} // namespace zumbrel
