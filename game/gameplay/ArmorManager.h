#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include <vector>
#include "engine/Component.h"

namespace zumbrel {

class ArmorManager : public Behaviour<ArmorManager> {
public:
    std::vector<int> armorPrices = std::vector<int>(13, 0);

    void setArmorPrice(int index, int price);
    // The reminder to upgrade comes with the protectors.
    void checkUpgradeReminder() {}
};

} // namespace zumbrel
