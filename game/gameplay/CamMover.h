#pragma once
// Drives the main camera: follows the ball upward with a critically damped spring, stops at the
// current area's upper edge until the area is cleared, and never sinks below the last
// checkpoint. A held camera stays where it is and goes on following from there once released.

#include "engine/Component.h"

namespace zumbrel {

class Camera;

class CamMover : public Behaviour<CamMover> {
public:
    static constexpr float kNoStep = -1000.0f;

    Ref<GameObject> target;
    Vec3 offset;
    float dampTime = 0.15f;
    Vec3 velocity;
    Ref<GameObject> camTop, camBottom;
    float previous = kNoStep;
    bool climbing = false;
    bool falling = false;

    void start() override;
    void awake() override;
    void fixedUpdate() override;

private:
    Camera* camera_ = nullptr; // on the same object, found once
};

} // namespace zumbrel
