#pragma once
// A weak point on a building that only the ball can break: every hit pays an enemy-kill score
// and a combo step, and the last of `health` hits counts the building as beaten and removes
// the target (BossTargetAI removes the building part it sits on instead).

#include "engine/Component.h"

namespace zumbrel {

class TargetAI : public Behaviour<TargetAI> {
public:
    int health = 4;
    int damage = 0;
    bool targetExists = true;
    Ref<GameObject> building;

    void onCollisionEnter2D(const Collision2D& collision) override;
    void shake(float duration, float magnitude);
    Routine ShakeNow(float duration, float magnitude);

protected:
    // What the last hit takes away.
    virtual GameObject* pieceToRemove();
};

} // namespace zumbrel
