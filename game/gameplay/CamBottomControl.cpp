/*
 * Turns contact with a checkpoint into the floor height that CamMover reads from the hub as
 * checkpointY.
 */
#include "game/gameplay/CamBottomControl.h"

#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

void CamBottomControl::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    GlobalVariables& hub = theHub();
    // A substring match, so a numbered name such as "checkpoint2" counts too.
    if (!obj || obj->name().find("checkpoint") == std::string::npos) return;
    hub.checkpointY = obj->position().y;
    // At -20 or lower the floor is already stored, but the buttons stay.
    if (hub.checkpointY <= -20.0f) return;
    GameButtonManager& buttons = *hub.gameButtonManager;
    if (GameObject* b = buttons.inGameboosterButton.get(); b && b->activeSelf()) buttons.hideBoosterButton();
    if (GameObject* b = buttons.fuelGButton.get(); b && b->activeSelf()) buttons.hideFuelGButton();
    if (hub.permData->savedLevel == 1) buttons.disappearGOUP();
}

} // namespace zumbrel
