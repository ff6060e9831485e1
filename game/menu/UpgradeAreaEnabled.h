#pragma once
// On the upgrade screen: refreshes it each time it opens and keeps the ball still while it is up.

#include "engine/Component.h"

namespace zumbrel {

class UpgradeAreaEnabled : public Behaviour<UpgradeAreaEnabled> {
public:
    Ref<GameObject> fuelupBlock;
    // The booster picker rides along with the screen (it may have been closed on its own).
    Ref<GameObject> boosterArea;

    void onEnable() override;
    void onDisable() override;
};

} // namespace zumbrel
