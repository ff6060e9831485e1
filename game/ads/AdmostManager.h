#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class AdmostManager : public Behaviour<AdmostManager> {
public:
    int initCalls = 0;

    void init();
    void resetPermanent();
    void hideBanner();
    void showRewarded(int rewardType);
    int lastRewardRequest = 0;
};

} // namespace zumbrel
