#include "game/gameplay/FlickHint.h"

#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/gameplay/PlayerControl.h"

namespace zumbrel {

void FlickHint::onEnable() { baselineTaken_ = false; }

void FlickHint::update() {
    // The card lives in the game scene; with no game running there is nothing to teach.
    if (!hubPresent()) return;
    GlobalVariables& hub = theHub();
    PlayerControl* ball = hub.playerControl();
    const int flicks = ball ? ball->climbingFlicks : 0;
    // Flicks made before the card showed (the tutorial's practice, say) do not count.
    if (!baselineTaken_) {
        flicksAtShow_ = flicks;
        baselineTaken_ = true;
    }
    if (flicks > flicksAtShow_) learned_ = true;
    const bool firstLevel = hub.permData->savedLevel == 1;
    if (learned_ || !firstLevel) gameObject()->setActive(false);
}

} // namespace zumbrel
