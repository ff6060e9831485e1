/*
 * Records the height of a checkpoint entering this trigger in the hub, and reports it through a
 * hook when it lies high enough.
 */
#include "game/gameplay/CamBottomControl.h"

#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayEvents.h"

namespace zumbrel {

void CamBottomControl::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    GlobalVariables& hub = theHub();
    if (!obj || obj->name().find("checkpoint") == std::string::npos) return;
    hub.checkpointY = obj->position().y;
    // A checkpoint at exactly -20 still sets checkpointY but fires no hook.
    if (hub.checkpointY <= -20.0f) return;
    callHook(playEvents().checkpointPassed, "PlayEvents.checkpointPassed");
}

} // namespace zumbrel
