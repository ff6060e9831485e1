/*
 * Runs one turn of the fuel mini-game from the panel's showing to the payout. FuelGamePanel starts
 * the turn; update then tracks which target the pointer touches until shotbutton freezes that
 * choice. The ball flies to the target, a rewarded ad follows, and the turn ends in afterAdProcess
 * with fuel or in leaveUnpaid without. Two fields tie the steps together: shotted stops the
 * pointer and target loops, and currentHittable carries the chosen target through the delayed
 * callbacks to the payout.
 */
#include "game/menu/FuelGameManager.h"
#include "game/menu/PanelBehaviours.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Operations.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MissionManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Analytics.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
// The top prize: the one the fuel-game missions count.
constexpr int kTopReward = 5;

// Gives null for an empty reference as well as for an object without a RectTransform, so callers
// need one test before moving anything.
RectTransform* rectOf(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o ? o->getComponent<RectTransform>() : nullptr;
}
} // namespace

void FuelGameManager::awake() {
    Operations<FuelGameManager> ops("FuelGameManager", this);
    ops.add("shotbutton", &FuelGameManager::shotbutton);
    ops.add("close", &FuelGameManager::close);
}

// Both edges count: a target at 90 with half width 10 is touched from 80 to 100. The loop does not
// stop at the first match, so with a second target at 108 a pointer at 99 touches both and gets
// the later one.
int FuelGameManager::touchedTarget(float angle, const std::vector<Hittable>& targets) {
    int touched = -1;
    for (size_t i = 0; i < targets.size(); ++i)
        if (std::fabs(angle - targets[i].angle) <= targets[i].halfWidth) touched = static_cast<int>(i);
    return touched;
}

// --- a turn ---

void FuelGameManager::startTurn() {
    turnRunning_ = true;
    if (PlayerControl* player = theHub().playerControl()) player->movable = false;
    stopRoutine(arrowCR);
    // appear must come before startArrow: it clears shotted, and arrowMove's loop would end at
    // once if the flag were still set from the last turn's shot.
    appear();
    startArrow();
}

void FuelGameManager::endTurn() {
    turnRunning_ = false;
    stopArrowMove();
    stopRoutine(hittableAnimCR);
}

void FuelGameManager::appear() {
    Analytics::logEventQuietly("rewarded_fuelgame_appear");
    GlobalVariables& hub = theHub();
    show(hub.player, false);
    show(ball, true);
    show(arrow, true);
    show(buttonProtector, false);
    show(closeButton, true);
    show(hitEffect, false);
    // The last shot left the ball on its target, so it goes back to its starting place.
    if (RectTransform* rt = rectOf(ball)) rt->anchoredPosition = ballPos;
    shotted = false;
    currentHittable = -1;
    if (GameObject* a = arrow.get()) a->setRotation(kStartAngle);
    for (const Hittable& h : hittableObjects) {
        if (GameObject* o = h.hittableObject.get()) {
            // The target hit last turn was hidden by the shot. It has to be active again before
            // hittableAnim, which skips inactive targets, and starts at zero scale so that it pops
            // in.
            o->setActive(true);
            o->setLocalScale({0, 0, 1});
        }
    }
    hittableAnim();
    stopRoutine(hittableAnimCR);
    hittableAnimCR = startRoutine(hittableAnimProcess());
}

void FuelGameManager::hittableAnim() {
    // Each target pops in its own slot of a random order, 0.08 s apart.
    std::vector<int> slots(hittableObjects.size());
    std::iota(slots.begin(), slots.end(), 0);
    Random& random = Random::global();
    // Shuffles from the end, swapping each slot with one at or before it. It relies on range
    // leaving out its upper bound: with five slots the first draw must be 0 to 4.
    for (size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[static_cast<size_t>(random.range(0, static_cast<int>(i)))]);
    for (size_t i = 0; i < hittableObjects.size(); ++i) {
        GameObject* o = hittableObjects[i].hittableObject.get();
        if (!o || !o->activeSelf()) continue;
        // Slot 3 waits 0.24 s, then takes 0.13 s to overshoot to 1.1 and settle at 1. With five
        // targets the last is done after 0.45 s, well inside the 1.5 s between repeats.
        Tweens::killTweensOf(o);
        Tweens::sequence()
            ->appendInterval(static_cast<float>(slots[i]) * 0.08f)
            ->append(Tweens::scaleTo(o, {1.1f, 1.1f, 1}, 0.08f))
            ->append(Tweens::scaleTo(o, {1, 1, 1}, 0.05f));
    }
}

Routine FuelGameManager::hittableAnimProcess() {
    while (!shotted) {
        co_await WaitForSeconds(1.5f);
        // The shot may fall within the wait, so the flag is tested again before the targets pop
        // once more.
        if (!shotted) hittableAnim();
    }
}

void FuelGameManager::startArrow() { arrowCR = startRoutine(arrowMove()); }

Routine FuelGameManager::arrowMove() {
    while (!shotted) {
        GameObject* a = arrow.get();
        if (!a) co_return;
        // Quickest over the middle, where the top prize sits.
        arrowSeq = Tweens::sequence()
                       ->append(Tweens::rotateTo(a, kEndAngle, 0.4f)->setEase(Ease::InOutSine))
                       ->append(Tweens::rotateTo(a, kStartAngle, 0.4f)->setEase(Ease::InOutSine));
        // The wait equals the two 0.4 s swings above, so the next sequence starts as this one
        // ends. Change the times together, or swings will overlap or pause.
        co_await WaitForSeconds(0.8f);
    }
}

// Both parts have to stop: the sequence turns the pointer by itself, so ending just the routine
// would let the current swing run on.
void FuelGameManager::stopArrowMove() {
    guarded("fuel game pointer", [&] {
        if (arrowSeq) arrowSeq->kill();
    });
    stopRoutine(arrowCR);
}

void FuelGameManager::update() {
    if (turnRunning_) checkCollider();
}

void FuelGameManager::checkCollider() {
    // After the shot the choice must hold still, because the flight, the hit and the payout each
    // read currentHittable later.
    if (shotted) return;
    GameObject* a = arrow.get();
    if (!a) return;
    // The pointer keeps its last target after it moves off it, until it touches another.
    const int touched = touchedTarget(a->rotation(), hittableObjects);
    if (touched >= 0) currentHittable = touched;
}

// --- the shot ---

void FuelGameManager::shotbutton() {
    GlobalVariables& hub = theHub();
    // Without a ready ad the press only shows the sign; shotted stays false, so the pointer swings
    // on and the player can try again.
    if (!hub.adPolicy->isRewardedReady()) {
        appearAndDisappear(notLoadedYet.get(), 0.7f);
        return;
    }
    Analytics::logEventQuietly("rewarded_fuelgame");
    shotted = true;
    stopArrowMove();
    shotAction();
}

void FuelGameManager::shotAction() {
    show(buttonProtector, true);
    show(closeButton, false);
    Ref<GameObject> closeRef = closeButton;
    // Scheduled before the early returns below, so the close button comes back after 3 s even when
    // the shot has no target and no ad follows.
    waitAndDo(3.0f, [closeRef] { show(closeRef, true); });
    show(arrow, false);
    if (currentHittable < 0 || currentHittable >= static_cast<int>(hittableObjects.size())) {
        Log::debug("fuel game: the pointer touched no target");
        return;
    }
    RectTransform* from = rectOf(ball);
    const RectTransform* to = rectOf(hittableObjects[static_cast<size_t>(currentHittable)].hittableObject);
    if (!from || !to) return;
    const Vec2 start = from->anchoredPosition, end = to->anchoredPosition;
    // The flight, the pause and the ad all finish in later callbacks. Each gets the manager anew
    // from this Ref and stops if it is gone.
    Ref<FuelGameManager> self(this);
    Ref<GameObject> ballRef = ball;
    // Moves the ball by the share t of the way: from (0, 0) to (100, 200) it stands at (50, 100)
    // when t is 0.5.
    Tweens::valueTo(0, 1, 0.2f, [ballRef, start, end](float t) {
        if (RectTransform* rt = rectOf(ballRef)) rt->anchoredPosition = start + (end - start) * t;
    }, ball.get())->onComplete([self] {
        FuelGameManager* m = self.get();
        if (!m || m->currentHittable < 0) return;
        const Hittable& h = m->hittableObjects[static_cast<size_t>(m->currentHittable)];
        if (GameObject* fx = m->hitEffect.get()) {
            if (RectTransform* rt = fx->getComponent<RectTransform>())
                if (const RectTransform* at = rectOf(h.hittableObject)) rt->anchoredPosition = at->anchoredPosition;
            m->appearAndDisappear(fx, 0.4f);
        }
        show(h.hittableObject, false);
        m->waitAndDo(1.0f, [self] {
            FuelGameManager* mm = self.get();
            if (!mm) return;
            AdPolicy& ads = *theHub().adPolicy;
            ads.showRewarded(
                RewardedPlacement::fuelGame,
                [self] {
                    if (FuelGameManager* m3 = self.get()) m3->afterAdProcess();
                },
                // The game hid the ball and the start bar for its turn: they come back with it,
                // or only the home button would lead on.
                [self] {
                    // The close button may have ended the turn already; leaving again would bring
                    // the start bar up in a screen where it does not belong.
                    FuelGameManager* m3 = self.get();
                    GameObject* fuelPanel = theHub().fuelGamePanel.get();
                    if (m3 && fuelPanel && fuelPanel->activeInHierarchy()) m3->leaveUnpaid();
                });
        });
    });
}

// Pays ten fuel per reward point, so a reward of 3 gives 30 and the top reward of 5 gives 50,
// which also counts for a running mission. The target is checked before anything is paid. An
// exception later on is logged, and the steps done before it stay done.
void FuelGameManager::afterAdProcess() {
    try {
        if (currentHittable < 0 || currentHittable >= static_cast<int>(hittableObjects.size()))
            throw std::logic_error("no target was hit");
        const int reward = hittableObjects[static_cast<size_t>(currentHittable)].reward;
        GlobalVariables& hub = theHub();
        if (reward == kTopReward && hub.missionManager && hub.missionManager->hasCurrentMission())
            hub.missionManager->increasecurrentCompleteFuelGame();
        hub.upgradeManager->fillFuelByAdLevel(static_cast<float>(reward * 10));
        hub.soundManager->playReward();
        close();
        hub.fuelCanAnim();
        hub.upgradeManager->init();
    } catch (const std::exception& e) {
        Log::debug(std::string("fuel game payout: ") + e.what());
    }
}

// Serves the close button and the paid ending alike. Hiding the panel leads to
// FuelGamePanel::onDisable and so to endTurn, which stops the pointer and the target routine.
void FuelGameManager::close() {
    GlobalVariables& hub = theHub();
    hub.adPolicy->showMenuAd();
    hub.gameButtonManager->showLevelStartBar();
    show(hub.player, true);
    show(panel, false);
}

void FuelGameManager::leaveUnpaid() {
    GlobalVariables& hub = theHub();
    hub.gameButtonManager->showLevelStartBar();
    show(hub.player, true);
    show(panel, false);
}

void FuelGameManager::appearAndDisappear(GameObject* obj, float time) { popInAndOut(obj, time); }

void FuelGamePanel::onEnable() {
    guarded("fuel game", [&] { manager->startTurn(); });
}

void FuelGamePanel::onDisable() {
    // The scene may be going away with the panel.
    if (FuelGameManager* m = manager.get()) m->endTurn();
}

} // namespace zumbrel
