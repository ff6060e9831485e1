/*
 * Passes a vibration request on to GameServices only when the player's saved setting is exactly 1.
 */
#include "game/services/Vibrate.h"

#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"

namespace zumbrel {

void Vibrate::vibrate(int milliseconds) {
    if (theHub().permData->vibration != 1) return;
    GameServices::vibrate(milliseconds);
}

} // namespace zumbrel
