#pragma once
// Takes the low-fuel mark off the in-level fuel button as soon as the tank has enough again.

#include "engine/Component.h"

namespace zumbrel {

class FuelAlertChecker : public Behaviour<FuelAlertChecker> {
public:
    void update() override;
};

} // namespace zumbrel
