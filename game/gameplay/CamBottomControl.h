#pragma once
// The camera's lower trigger: a checkpoint it passes becomes the lowest height the camera's
// lower edge may sink to. The first checkpoint above the start also clears the in-level
// buttons that only make sense before the climb.

#include "engine/Component.h"

namespace zumbrel {

class CamBottomControl : public Behaviour<CamBottomControl> {
public:
    void onTriggerEnter2D(Collider2D* other) override;
};

} // namespace zumbrel
