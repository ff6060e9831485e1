#pragma once
// The aggression bar: every hit adds `hitPower`; four hits within `waitTime` of each other fill
// it, and while it is full the ball's hits throw the aggression effect. The bar empties
// `waitTime` seconds after the last hit. Off unless remote configuration switches it on.

#include "engine/Component.h"

namespace zumbrel {

class AggressionManager : public Behaviour<AggressionManager> {
public:
    Ref<GameObject> aggressionSlider;
    // Shown beside the ball while the bar is full.
    Ref<GameObject> aggressionObject;
    // Spawned at the ball on hits while the bar is full; its child "dragon" carries a trail.
    Ref<GameObject> aggressionEffect;
    Ref<GameObject> maxAnim;
    bool isStart = false;
    float score = 0;
    int hitPower = 30;
    float waitTime = 3;
    int velocityFactor = 100;
    float currentVelocity = 0;
    bool aggressionOn = false;
    RoutineHandle cr;

    void update() override;
    void fixedUpdate() override;

    void startAggressionBar();
    void addHit();
    void checkAggression();
    void resetData();
    void stopCountdown();

    Routine timer();
};

} // namespace zumbrel
