/*
 * Slows game time, only during play, and shrinks the physics step with it.
 */
#include "game/gameplay/TimeManager.h"

#include "engine/Time.h"
#include "game/core/GlobalVariables.h"

namespace zumbrel {

void TimeManager::DoSLowMotion() {
    GlobalVariables& hub = theHub();
    if (hub.currentState != GlobalVariables::STATE_GAMING) return;
    Time::timeScale = slowdownFactor;
    // At scale 0.1 and length 0.02 the step is 0.002, keeping 50 steps per real second.
    Time::fixedDeltaTime = Time::timeScale * slowdownLength;
    Time::fixedDeltaTimeAtFullSpeed = slowdownLength;
    Time::fixedDeltaTimeScale = Time::timeScale;
}

} // namespace zumbrel
