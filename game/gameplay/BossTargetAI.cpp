/*
 * Widens the removal from the target to its parent, when it has one.
 */
#include "game/gameplay/BossTargetAI.h"

namespace zumbrel {

GameObject* BossTargetAI::pieceToRemove() {
    GameObject* part = gameObject()->parent();
    return part ? part : gameObject();
}

} // namespace zumbrel
