#pragma once
// The business end of a weapon booster worn around the ball: a trigger that hits every enemy it
// sweeps into (as a "spear", which enemies take as a hit) and knocks away bullets it meets. An
// object with `spinDegreesPerSecond` turns about itself, which makes its child blades orbit; an
// `upright` one keeps level while the ball it hangs on turns to aim.

#include "engine/Component.h"

namespace zumbrel {

class BoosterBlade : public Behaviour<BoosterBlade> {
public:
    float spinDegreesPerSecond = 0;
    bool hits = true;
    bool upright = false;

    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(Collider2D* other) override;
};

} // namespace zumbrel
