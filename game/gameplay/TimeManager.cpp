#include "game/gameplay/TimeManager.h"

#include "engine/Time.h"
#include "game/core/GlobalVariables.h"

namespace zumbrel {

void TimeManager::DoSLowMotion() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || hub->currentState != GlobalVariables::STATE_GAMING) return;
    Time::timeScale = slowdownFactor;
    Time::fixedDeltaTime = Time::timeScale * slowdownLength;
}

} // namespace zumbrel
