#pragma once
// Spins its object about the view axis (600 degrees a second at the default).

#include "engine/Component.h"

namespace zumbrel {

class RotateManager : public Behaviour<RotateManager> {
public:
    float rotationsPerMinute = 100;

    void update() override;
};

} // namespace zumbrel
