#pragma once
// Slow motion while the player aims: the time scale drops and the physics step with it, so the
// slowed flight stays as fine as a normal one. The step follows the time scale back: whoever puts
// the time scale back to 1 (the release, a shake, a panel) also gets the normal step back on the
// next frame. (Left at the fine step, normal play ran some seventeen physics steps a frame.)

#include "engine/Component.h"
#include "engine/Math.h"

namespace zumbrel {

class TimeManager : public Behaviour<TimeManager> {
public:
    float slowdownFactor = 0.05f;
    float slowdownLength = 0.02f;

    // The ball's pushes (the flick, the view's bounds, a dropped item, a rival's flick) were
    // tuned as forces acting for one slowed step (0.05 × 0.02 s). They are given as the impulse
    // that step gave, so they keep their strength whatever step the physics runs at.
    static constexpr float kPushStep = 0.05f * 0.02f;
    static Vec2 pushOf(Vec2 force) { return force * kPushStep; }

    // Only while a level is being played: menus and level ends keep normal time.
    void DoSLowMotion();
};

} // namespace zumbrel
