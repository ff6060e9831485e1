#pragma once
// A probe of the screen's shape: when enabled it logs the screen's size and its width-to-height
// ratio, which is how a tablet (a wide screen) shows up in a device's log. It changes nothing.

#include "engine/Component.h"

namespace zumbrel {

class IsTablet : public Behaviour<IsTablet> {
public:
    void onEnable() override;
};

} // namespace zumbrel
