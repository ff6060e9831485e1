#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class GoldManager : public Behaviour<GoldManager> {
public:
    void refreshGoldText();
    void checkOfflineEarnings();
    void resetEarnedGold();
    void increaseEarnedGold();
};

} // namespace zumbrel
