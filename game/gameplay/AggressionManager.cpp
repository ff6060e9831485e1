/*
 * Keeps a score that grows with each hit and drops to zero when a countdown runs out. A hit
 * decides at once whether the score is full and picks the ball's destroy effect; the frame update
 * keeps the visuals in step, and the fixed update eases the slider toward the score. Hits count
 * only after startAggressionBar has found the remote switch on.
 */
#include "game/gameplay/AggressionManager.h"

#include <exception>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalVariables.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Smoothing.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

using namespace hub_detail;

void AggressionManager::startAggressionBar() {
    isStart = RemoteDataManager::getData("agressionbaron") == 1;
    show(aggressionSlider, isStart);
}

void AggressionManager::update() {
    if (isStart) checkAggression();
}

void AggressionManager::fixedUpdate() {
    if (!isStart) return;
    GameObject* bar = aggressionSlider.get();
    Slider* slider = bar ? bar->getComponent<Slider>() : nullptr;
    if (!slider) return;
    const float dt = Time::fixedDeltaTime;
    // The smoothing time is velocityFactor fixed steps, so 100 steps of 0.02 s make 2 s. The
    // slider trails the score and has no say in when aggression starts.
    slider->setValue(smoothDamp(slider->value, score / 100.0f, currentVelocity, dt * static_cast<float>(velocityFactor), dt));
}

void AggressionManager::addHit() {
    if (!isStart) return;
    guarded("AggressionManager.addHit", [&] {
        stopRoutine(cr);
        score += static_cast<float>(hitPower);
        // Checked here rather than left to update, so the filling hit already gets the effect: at
        // 30 a hit the score runs 30, 60, 90, 120, and the fourth passes 100.
        checkAggression();
        cr = startRoutine(timer());
        Log::debug(std::string("-->") + (aggressionOn ? "True" : "False"));
        GlobalVariables& hub = theHub();
        PlayerControl* ball = hub.playerControl();
        if (aggressionOn) {
            GameObject* effect = aggressionEffect.get();
            if (effect && ball && hub.levelGenerator) {
                const Vec3 at = ball->gameObject()->position();
                GameObject* fx = GameObject::instantiate(effect, {at.x, at.y, -2}, 0,
                                                         hub.levelGenerator->spawnAreaEnvironment.get());
                fx->setActive(true);
                Log::debug("--->" + fx->name());
            }
            if (ball) ball->setAggressionDestroyEffect();
        } else if (ball) {
            ball->setNormalDestroyEffect();
        }
    });
}

void AggressionManager::checkAggression() {
    if (!isStart) return;
    aggressionOn = score >= 100.0f;
    show(aggressionObject, aggressionOn);
    show(maxAnim, aggressionOn);
}

Routine AggressionManager::timer() {
    if (score > 0) {
        co_await WaitForSeconds(waitTime);
        // aggressionOn follows at the next update, which sees the zero score.
        score = 0;
        if (PlayerControl* ball = theHub().playerControl()) ball->setNormalDestroyEffect();
    }
}

void AggressionManager::resetData() {
    if (!isStart) return;
    score = 0;
}

// Freezes the score until a later hit starts a new countdown or resetData clears it.
void AggressionManager::stopCountdown() {
    if (!isStart) return;
    stopRoutine(cr);  // stopping a routine that is not running is harmless
}

} // namespace zumbrel
