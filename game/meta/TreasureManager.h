#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class TreasureManager : public Behaviour<TreasureManager> {
public:
    int earnedVal = 0;

    void init();
    void initEarnedVal(int value);
    void checkCountdown();
    // LATER: the treasure chest: the doubled chest
    void collectx2AfterAd() {}
};

} // namespace zumbrel
