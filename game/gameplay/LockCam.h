#pragma once
// The second camera driver: a correction stage for a camera whose position something else
// computes (a follow rig). The rig hands each stage's result to correct(); after the body stage
// the same upper and lower locks as CamMover's apply, and the camera is pinned to one x.

#include "engine/Component.h"

namespace zumbrel {

class LockCam : public Behaviour<LockCam> {
public:
    enum class Stage { Body, Aim, Noise, Finalize };
    static constexpr float kNoStep = -1000.0f;

    float m_ZPosition = 2.45f;
    float previous = kNoStep;
    bool climbing = false;
    bool falling = false;
    Ref<GameObject> camTop, camBottom;

    // Returns the corrected position for a stage's computed camera position.
    Vec3 PostPipelineStageCallback(Stage stage, Vec3 computed);
};

} // namespace zumbrel
