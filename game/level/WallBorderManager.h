#pragma once
// Keeps the two wall colliders just outside the screen's left and right edges, wherever the
// camera is and whatever the screen's shape.

#include "engine/Component.h"
#include "engine/Math.h"

namespace zumbrel {

class WallBorderManager : public Behaviour<WallBorderManager> {
public:
    Ref<GameObject> camera;
    Ref<GameObject> leftBorder;
    Ref<GameObject> rightBorder;
    Vec2 screenBounds;
    float leftColliderOffset = 0;
    float rightColliderOffset = 0;

    void start() override { arrange(); }
    void onEnable() override { arrange(); }
    void arrange();
    void arrangeLeft();
    void arrangeRight();
};

} // namespace zumbrel
