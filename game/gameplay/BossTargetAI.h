#pragma once
// The big target of a building: like TargetAI, but the last hit removes the building part it
// sits on (its parent), not just itself.

#include "game/gameplay/TargetAI.h"

namespace zumbrel {

class BossTargetAI : public Behaviour<BossTargetAI, TargetAI> {
protected:
    GameObject* pieceToRemove() override;
};

} // namespace zumbrel
