#pragma once
// Sits on a dropped collection item. The drop's push is a force over one physics step, so its
// speed follows the step length (which slow motion shortens); the item keeps below a drifting
// speed whatever the step, so it floats off to one side and stays within the ball's reach.

#include "engine/Component.h"

namespace zumbrel {

class CollectableItem : public Behaviour<CollectableItem> {
public:
    // World units per second.
    float maxSpeed = 4.5f;

    void fixedUpdate() override;
};

} // namespace zumbrel
