/*
 * Corrects the camera height a rig computes by holding it at the previous step's height while a
 * lock applies. Direction flags come from comparing the new height with the remembered one, so
 * each call must leave its height in `previous`, including calls that change nothing.
 */
#include "game/gameplay/LockCam.h"

#include <stdexcept>

#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/Smoothing.h"

namespace zumbrel {

Vec3 LockCam::PostPipelineStageCallback(Stage stage, Vec3 computed) {
    if (!enabled() || stage != Stage::Body) {
        previous = computed.y;
        return computed;
    }
    float y = computed.y;
    try {
        trackDirection(y, previous, climbing, falling);
        GlobalVariables& hub = theHub();
        
        // On the first step there is no earlier height to hold, and holding would send the camera
        // to kNoStep, -1000.
        if (previous != kNoStep && climbing && camTop->position().y > hub.levelUpY) {
            hub.checkUpperLockForCurrentArea();
            y = previous;
        }
        if (falling && camBottom->position().y < hub.checkpointY) y = previous;
    } catch (const std::exception& e) {
        // What was reached so far is written back; the camera goes on.
        Log::debug(std::string("LockCam: ") + e.what());
    }
    previous = y;
    return {m_ZPosition, y, computed.z};
}

} // namespace zumbrel
