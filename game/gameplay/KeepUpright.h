#pragma once
// Keeps its object standing upright in the world whatever its parent turns to: the ball turns to
// its aim, but the look painted on it keeps its light from the top left.

#include "engine/Component.h"

namespace zumbrel {

class KeepUpright : public Behaviour<KeepUpright> {
public:
    void onEnable() override;
    void lateUpdate() override;
};

} // namespace zumbrel
