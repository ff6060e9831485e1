#pragma once
// Sits on a level-end panel that carries the level-group strip and fills the strip whenever
// the panel opens.

#include "engine/Component.h"

namespace zumbrel {

class MidTaskOnEnable : public Behaviour<MidTaskOnEnable> {
public:
    void onEnable() override;
};

} // namespace zumbrel
