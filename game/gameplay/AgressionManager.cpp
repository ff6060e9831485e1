/*
 * Keeps a score that hits raise and a pause wipes out. addHit() adds to it and restarts the
 * timer() routine, which zeroes it if no further hit comes in time. update() derives agressionOn
 * and the full-bar visuals from the score each frame, while fixedUpdate() eases the slider toward
 * it. Everything hangs on isStart, set by startAgressionBar().
 */
#include "game/gameplay/AgressionManager.h"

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

void AgressionManager::startAgressionBar() {
    isStart = RemoteDataManager::getData("agressionbaron") == 1;
    show(agressionSlider, isStart);
}

void AgressionManager::update() {
    if (isStart) checkAgression();
}

void AgressionManager::fixedUpdate() {
    if (!isStart) return;
    GameObject* bar = agressionSlider.get();
    Slider* slider = bar ? bar->getComponent<Slider>() : nullptr;
    if (!slider) return;
    const float dt = Time::fixedDeltaTime;
    // The slider runs on a 0 to 1 scale, so a score of 60 aims for 0.6. currentVelocity carries
    // the easing from one step to the next and must not be reset in between.
    slider->setValue(smoothDamp(slider->value, score / 100.0f, currentVelocity, dt * static_cast<float>(velocityFactor), dt));
}

void AgressionManager::addHit() {
    if (!isStart) return;
    guarded("AgressionManager.addHit", [&] {
        // The old countdown has to stop first, or it would wipe the score in the middle of a new
        // streak.
        stopRoutine(cr);
        score += static_cast<float>(hitPower);
        // Refreshes agressionOn before it is read below, so the hit that fills the bar already
        // gets the effect: 30 a hit gives 90 after three and 120 after four.
        checkAgression();
        cr = startRoutine(timer());
        Log::debug(std::string("-->") + (agressionOn ? "True" : "False"));
        GlobalVariables& hub = theHub();
        PlayerControl* ball = hub.playerControl();
        if (agressionOn) {
            GameObject* effect = agressionEffect.get();
            if (effect && ball && hub.levelGenerator) {
                const Vec3 at = ball->gameObject()->position();
                GameObject* fx = GameObject::instantiate(effect, {at.x, at.y, -2}, 0,
                                                         hub.levelGenerator->spawnAreaEnvironment.get());
                fx->setActive(true);
                Log::debug("--->" + fx->name());
            }
            if (ball) ball->setAgressionDestroyEffect();
        } else if (ball) {
            ball->setNormalDestroyEffect();
        }
    });
}

void AgressionManager::checkAgression() {
    if (!isStart) return;
    agressionOn = score >= 100.0f;
    show(agressionObject, agressionOn);
    show(maxAnim, agressionOn);
}

Routine AgressionManager::timer() {
    if (score > 0) {
        co_await WaitForSeconds(waitTime);
        // The full-bar visuals go off at the next update(), which sees the zero score.
        score = 0;
        if (PlayerControl* ball = theHub().playerControl()) ball->setNormalDestroyEffect();
    }
}

void AgressionManager::resetData() {
    if (!isStart) return;
    score = 0;
}

// The score stays as it is, so a full bar remains full until another hit restarts the countdown or
// resetData() clears it.
void AgressionManager::stopCountdown() {
    if (!isStart) return;
    stopRoutine(cr);  // stopping a routine that is not running is harmless
}

} // namespace zumbrel
