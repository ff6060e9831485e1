#pragma once
// A backdrop layer that rides along with the camera at a fraction of its height, so far layers
// seem to move slower than near ones.

#include "engine/Component.h"

namespace zumbrel {

class Parallax : public Behaviour<Parallax> {
public:
    Ref<GameObject> cam;
    float parallaxEffect = 0.5f;
    float startpos = 0;
    float length = 0;

    void start() override;
    void fixedUpdate() override;
};

} // namespace zumbrel
