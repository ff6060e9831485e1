#include "game/gameplay/CamBottomControl.h"

#include "engine/physics/Collider2D.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/FuelButtons.h"
#include "game/menu/Pops.h"

namespace zumbrel {

void CamBottomControl::onTriggerEnter2D(Collider2D* other) {
    GameObject* obj = other ? other->gameObject() : nullptr;
    GlobalVariables& hub = theHub();
    if (!obj || obj->name().find("checkpoint") == std::string::npos) return;
    hub.checkpointY = obj->position().y;
    if (hub.checkpointY <= -20.0f) return;
    BoosterShop& shop = *hub.boosterShop;
    FuelButtons& fuel = *hub.fuelButtons;
    if (GameObject* b = shop.inGameboosterButton.get(); b && b->activeSelf()) shop.hideBoosterButton();
    if (GameObject* b = fuel.fuelGButton.get(); b && b->activeSelf()) fuel.hideFuelGButton();
    if (hub.permData->savedLevel == 1) pops::shrinkGoUpHint();
}

} // namespace zumbrel
